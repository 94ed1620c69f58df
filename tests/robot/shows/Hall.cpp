// What the hall and the menu over it show.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Progress.h"
#include "Classes/WindowTable.h"
#include "Classes/hall/BuySuccessForm.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/RepeatSprite.h"
#include "Classes/hall/RewardForm.h"
#include "Classes/ui/NavMenuForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"
#include "tests/robot/scripts/Effects.h"
#include "tests/robot/shows/PerScreen.h"

namespace game {
namespace {

/// The hall lays a skin a second after the shop has closed.
constexpr double kSecondsToLaySkin = 1.5;
/// The board and the calendar stop counting at the largest figure that fits them.
constexpr int kLargestBalanceShown = 99999;
constexpr int kLargestDayShown = 99;

/// The robot books the day's pay as the gift box is tapped, half a second before it opens and pays.
constexpr double kSecondsToPay = 1;

/// Whether a pay may be under way that the robot books only when it is announced: a coin shop stands, whose pays are
/// announced a second after they are made and before it can close, or an announcement does.
bool mayBePaying() { return findForm<RewardForm>(WINDOW_ID_REWARD) || shownOnTop<BuySuccessForm>(); }

/// The departments that the child has not bought, by the robot's books; which are sold is the game's data.
std::set<int> lockedDepartments(const Robot& robot) {
    std::set<int> locked;
    for (const Module* department : ItemList::getInstance()->getModules()) {
        if (!robot.ledger().owns(*department)) locked.insert(department->ID);
    }
    return locked;
}

/// The departments that the hall marks with the "!" of a work still to be done.
std::set<int> marksShown(HallForm& hall) {
    std::set<int> marked;
    for (const auto& mark : hall.seek("Panel_Tips")->children()) {
        if (dynamic_cast<const Skeleton*>(mark.get()) && isSeen(*mark)) marked.insert(mark->tag());
    }
    return marked;
}

/// The day's works as the hall first marked them, less those that the child has done since.
struct DayWorks {
    bool chosen = false;
    std::set<int> due;
    std::map<WINDOW_ID, int> finishedBefore;
};

/// While the store gets ready, the day's works not yet done; nothing at other times of the day.
std::optional<std::set<int>> worksDue(Robot& robot, HallForm& hall) {
    auto& works = memoryOf<DayWorks>(hall, hall.getGameStatus() == STATUS_CLEANING);
    if (hall.getGameStatus() != STATUS_PREPARING) return {};
    if (!works.chosen) works = {true, {hall.getTodayWorks().begin(), hall.getTodayWorks().end()}, robot.timesFinished};
    std::set<int> due;
    for (const int work : works.due) {
        const auto window = static_cast<WINDOW_ID>(ItemList::getInstance()->getModuleByID(work)->WindowID.front());
        if (robot.timesFinished[window] == works.finishedBefore[window]) due.insert(work);
    }
    return due;
}

/// Whether the hall is what the child looks at: no window, pop-up or card stands over it.
bool isInView(Robot& robot, HallForm& hall) { return robot.topScreen() == &hall && !hall.seek("Panel_Board"); }

/// The clock's time as a time card shows it, hours and minutes.
std::string clockTime() {
    const std::time_t now = wallClock();
    std::tm parts{};
    localtime_r(&now, &parts);
    return format("%02d/%02d", parts.tm_hour, parts.tm_min);
}

/// The day's two time cards, the morning's and the evening's: the times that the clock told while each stood, and
/// the times that the robot saw stamped on them.
struct TimeCards {
    NodeSet cards;
    int count = 0;
    std::set<std::string> clockTold;
    std::string morning, evening;
};

/// The card that stands over the hall, the time card or the door sign, or null.
Node* cardOver(Robot& robot, HallForm& hall) {
    for (const auto& layout : partOf(robot, hall, "Panel_Pop").children()) {
        if (Node* card = layout->seek("Img_Center")) return card;
    }
    return nullptr;
}

/// The time clock stamps a card pulled this far down into it.
constexpr float kCardInTheSlot = 200;
constexpr auto kClockIdles = "daiji";
constexpr auto kClockStamps = "animation";

/// One time card as the robot saw it go down into the clock and come back up, and whether the clock stamped it.
struct CardInTheClock {
    Vec2 home;
    bool homeSeen = false, wentDown = false, stamped = false;
};

Difference clockDiffers(Robot& robot, HallForm& hall) {
    // The room has a time clock of its own; this is the one on the card.
    Node* card = cardOver(robot, hall);
    Node* clockPlace = card ? partIfAny(*card, "Img_CheckIn") : nullptr;
    Node* page = card ? partIfAny(*card, "Img_CheckIn_Page") : nullptr;
    if (!clockPlace || !page || !isSeen(*page)) return {};
    const Skeleton* clock = firstOfKind<Skeleton>(*clockPlace);
    if (!clock || !isSeen(*clock)) return {};
    auto& stamping = memoryPer<CardInTheClock>(*clock);
    if (!stamping.homeSeen) stamping = {page->position(), true};
    const float below = stamping.home.y - page->position().y;
    // The card stays in its sequence from the pull until the card closes; where it stands tells the step.
    const bool down = std::abs(below - kCardInTheSlot) < 1;
    const bool backUp = stamping.wentDown && std::abs(below) < 1;
    stamping.wentDown = stamping.wentDown || down;
    const std::string clip = clock->currentAnimation();
    if (clip == kClockStamps) {
        if (!stamping.wentDown) return "stamps before the card is pulled down into it";
        stamping.stamped = true;
    } else if (clip != kClockIdles) {
        return format("plays %s", clip.c_str());
    }
    if (backUp && !stamping.stamped) return "stood idle while the card was in it";
    return {};
}

/// By the store's rules a customer walks 150 points a second; it is drawn facing left, and mirrored to face right.
constexpr float kWalkingSpeed = 150;
/// How far a walk between two glances may go beyond its speed, for the rounding of its steps; and a move too small
/// to be a stride.
constexpr float kStrideSlack = 2;
constexpr float kNoStride = 0.01f;
/// Every customer comes in from the street and goes home to it: the robot learns where it is from one that it sees
/// come, give or take its strides between glances. One first seen on coming back to the hall may be anywhere.
constexpr float kNearTheStreet = 30;
/// A customer served or sent away first cheers or sulks, for a second.
constexpr double kSecondsToReact = 1;
/// A customer that stands this long in the shop has come to its department.
constexpr double kSecondsToStop = 0.3;
constexpr auto kCheers = "accept";
constexpr auto kSulks = "refuse";

bool isWalk(const std::string& clip) { return clip.starts_with("walk"); }

/// One customer as the robot follows it from glance to glance, while the hall runs.
struct Figure {
    Vec2 at, stride;
    double glance = -1, sceneRan = -1;
    /// Whether it was seen at the glance before, and went no farther than a walk goes since.
    bool followed = false;
    bool walks = false, walked = false;
    /// It stood still at the glance before, and walks now.
    bool setsOff = false;
    /// When it came to stand where it stands, in the time that the scene ran.
    double stoodSince = 0;
    /// When the books first had it served or sent away.
    double countedSince = -1;
    /// It has stood at its department, neither served nor sent away.
    bool waited = false;
    /// It cheered, or sulked, where it stands or last stood.
    bool cheered = false, sulked = false;
    /// It has set off home after its job, which it may do in stretches, stopping at a gate on the way.
    bool leftForHome = false;
    /// What it did wrong as it set off, which the child saw, though it is over by the next glance.
    std::string fault;
};

/// By the books, whether the child served the customer or sent it away today; nothing before either. Reads the game's
/// data: the animal of the figure, by which the books name each job.
std::optional<bool> servedByBooks(const Robot& robot, const RoleArmature& figure) {
    for (const Job& job : robot.ledger().jobs) {
        if (job.animal == figure.role->ID) return job.served;
    }
    return {};
}

/// What the robot knows of the hall from glance to glance: when it saw it, and the street.
struct HallSeen {
    double glance = -1, before = -1;
    std::optional<Vec2> street;
};

/// The customer as it is at this glance: where it walks, how long it has stood, what it did there.
Figure& follow(const Robot& robot, HallSeen& hall, const RoleArmature& figure) {
    auto& seen = memoryPer<Figure>(figure);
    const double now = robot.gameSeconds(), ran = robot.sceneRunSeconds();
    if (seen.glance == now) return seen;
    const Vec2 at = figure.position();
    const bool glancedBefore = seen.glance >= 0 && now - seen.glance <= kLongestGlance;
    const double ranSince = ran - seen.sceneRan;
    // A jump, to the till or to the end of a way that the hall cuts short as it comes back, is no walk.
    const bool jumped = distance(seen.at, at) > kWalkingSpeed * static_cast<float>(ranSince) + kStrideSlack;
    // A customer that appears while the hall stands has come from the street.
    if (seen.glance < 0 && hall.before >= 0 && now - hall.before <= kLongestGlance) hall.street = at;
    const bool stood = seen.followed && !seen.walks;
    // What it did where it stood is kept while the game stood still with it there.
    const bool stayed = distance(seen.at, at) <= kNoStride;
    seen.walked = seen.walks;
    seen.followed = glancedBefore && ranSince > 0 && !jumped;
    seen.walks = seen.followed && distance(seen.at, at) > kNoStride;
    seen.setsOff = stood && seen.walks;
    seen.stride = at - seen.at;
    seen.glance = now;
    seen.sceneRan = ran;
    seen.at = at;
    if ((!seen.followed && !stayed) || (seen.walked && !seen.walks)) seen.cheered = seen.sulked = false;
    if (!seen.followed || seen.walks) seen.stoodSince = ran;
    const std::optional<bool> served = servedByBooks(robot, figure);
    if (served && seen.countedSince < 0) seen.countedSince = ran;
    // One served goes to the till for its bag; one sent away goes straight home from where it waited.
    if (served == false && glancedBefore && ranSince > 0 && jumped)
        seen.fault = "went home from elsewhere than it waited";
    const bool inTheShop = !hall.street || distance(at, *hall.street) > kNearTheStreet;
    if (!served && !seen.walks && inTheShop && ran - seen.stoodSince >= kSecondsToStop) seen.waited = true;
    seen.cheered = seen.cheered || figure.currentAnimation() == kCheers;
    seen.sulked = seen.sulked || figure.currentAnimation() == kSulks;
    return seen;
}

/// The customers in the hall that the child can see, each as the robot follows it.
std::vector<std::pair<const RoleArmature*, Figure*>> customersSeen(Robot& robot, HallForm& hall,
                                                                   HallSeen** seenHall = nullptr) {
    auto& hallSeen = memoryOf<HallSeen>(hall);
    if (const double now = robot.gameSeconds(); hallSeen.glance != now) {
        hallSeen.before = hallSeen.glance;
        hallSeen.glance = now;
    }
    if (seenHall) *seenHall = &hallSeen;
    std::vector<std::pair<const RoleArmature*, Figure*>> seen;
    for (const auto& child : partOf(robot, hall, "Panel_Game").children()) {
        const auto* figure = dynamic_cast<const RoleArmature*>(child.get());
        if (!figure || !isSeen(*figure)) continue;
        Figure& followed = follow(robot, hallSeen, *figure);
        if (followed.followed) seen.emplace_back(figure, &followed);
    }
    return seen;
}

Difference walkDiffers(Robot& robot, HallForm& hall) {
    for (const auto& [figure, seen] : customersSeen(robot, hall)) {
        const std::string clip = figure->currentAnimation();
        if (!seen->walks) {
            if (!seen->walked && isWalk(clip)) return format("walks on the spot with %s", clip.c_str());
            continue;
        }
        const Vec2 stride = seen->stride;
        const std::optional<bool> served = servedByBooks(robot, *figure);
        const bool goesUp = stride.y > std::abs(stride.x);
        const char* wanted = goesUp ? "walk_away" : !served ? "walk" : *served ? "walk_with_bag" : "walk_sadly";
        if (clip != wanted) return format("walks %s with %s, not %s", goesUp ? "up" : "on", clip.c_str(), wanted);
        const bool facesRight = figure->scale().x < 0;
        if (std::abs(stride.x) > std::abs(stride.y) && facesRight != (stride.x > 0))
            return format("walks %s facing %s", stride.x > 0 ? "right" : "left", facesRight ? "right" : "left");
    }
    return {};
}

Difference visitDiffers(Robot& robot, HallForm& hall) {
    HallSeen* hallSeen = nullptr;
    for (const auto& [figure, seen] : customersSeen(robot, hall, &hallSeen)) {
        const std::optional<bool> served = servedByBooks(robot, *figure);
        if (figure->currentAnimation() == kSulks && served != false) return "sulks, though it was not sent away";
        if (!served) {
            if (seen->waited && seen->walks) return "walks off before it was served or sent away";
            continue;
        }
        if (seen->setsOff && !seen->leftForHome && !(*served ? seen->cheered : seen->sulked))
            seen->fault = *served ? "went home without cheering" : "went home without sulking";
        seen->leftForHome = seen->leftForHome || seen->setsOff;
        if (!seen->fault.empty()) return seen->fault;
        const double stood = robot.sceneRunSeconds() - std::max(seen->stoodSince, seen->countedSince);
        if (!seen->walks && stood > kSecondsToReact + kLongestGlance && hallSeen->street &&
            distance(seen->at, *hallSeen->street) > kNearTheStreet)
            return *served ? "stays in the shop, though served" : "stays in the shop, though sent away";
    }
    return {};
}

const Shows<HallForm> hallShows({
    {"the time card", "the time of the clock as it is stamped, and on the evening's card the morning's time as well",
     [](Robot& robot, HallForm& hall) -> Difference {
         Node* page = partIfAny(hall, "Img_CheckIn_Page");
         if (!page || !isSeen(*page)) return {};
         auto& cards = memoryPer<TimeCards>(hall);
         if (cards.cards.insert(*page)) {
             ++cards.count;
             cards.clockTold.clear();
         }
         cards.clockTold.insert(clockTime());
         const bool isEvening = cards.count > 1;
         const auto& morning = partOf<Label>(robot, *page, "Label_CheckIn_Time");
         const auto& evening = partOf<Label>(robot, *page, "Label_CheckOut_Time");
         const Label& stamped = isEvening ? evening : morning;
         std::string& stamp = isEvening ? cards.evening : cards.morning;
         // The stamp is a time that the clock told while the card stood, and it stays.
         if (isSeen(stamped) && stamp.empty()) {
             if (!cards.clockTold.contains(stamped.string()))
                 return format("shows %s, a time that the clock did not tell while it stood", stamped.string().c_str());
             stamp = stamped.string();
         }
         if (!stamp.empty() && isSeen(stamped) && stamped.string() != stamp)
             return format("shows %s, stamped at %s", stamped.string().c_str(), stamp.c_str());
         if (!isEvening)
             return isSeen(evening) ? Difference{"shows an evening's time on the morning's card"} : Difference{};
         if (cards.morning.empty()) return {};
         if (!isSeen(morning)) return "leaves out the morning's time";
         return unlessEqual(morning.string(), cards.morning);
     }},
    {"the store's sign", "turning to open after the morning's time card, and to closed after the evening's",
     [](Robot& robot, HallForm& hall) -> Difference {
         const Node* card = partIfAny(hall, "ui/UI_Hall_NewDay.csb");
         if (!card || !isSeen(*card)) return {};
         const auto* sign = firstOfKind<Skeleton>(partOf(robot, *card, "Img_Title"));
         if (!sign) return "shows no sign";
         // As the time card's row counts them: the second card in a hall is the evening's.
         const bool isEvening = memoryPer<TimeCards>(hall).count > 1;
         const std::string clip = sign->currentAnimation();
         if (!isEvening) return unlessEqual(clip, std::string("animation_open"));
         if (clip == "animation_close" || clip == "animation_close2") return {};
         return format("shows %s after the evening's card", clip.c_str());
     }},
    {"the layer of cards",
     "over the hall while a card stands on it, or while the hall is cleaned, and at no other time",
     [](Robot& robot, HallForm& hall) -> Difference {
         const bool wanted = cardOver(robot, hall) || isSeen(partOf(robot, hall, "Panel_Clearing"));
         return unlessEqual(isSeen(partOf(robot, hall, "Panel_Pop")), wanted);
     }},
    {"the time clock", "idle until the card is pulled down into it, then stamping it, then idle again", clockDiffers},
    // A department bought loses its lock when its announcement is tapped away.
    {"the locks", "a lock on every department that is sold and not yet bought",
     [](Robot& robot, HallForm& hall) -> Difference {
         if (!isInView(robot, hall)) return {};
         return unlessEqual(locksShown(hall).size(), lockedDepartments(robot).size());
     }},
    {"the locked departments", "the lock of each department on that department",
     [](Robot& robot, HallForm& hall) -> Difference {
         if (!isInView(robot, hall) || locksShown(hall) == lockedDepartments(robot)) return {};
         return "shows its locks on other departments than those not bought";
     }},
    {"the marks of the day's works", "while the store gets ready, a \"!\" on each of the day's works until it is done",
     [](Robot& robot, HallForm& hall) -> Difference {
         const std::set<int> shown = marksShown(hall);
         const std::optional<std::set<int>> due = worksDue(robot, hall);
         if (!due) return unlessEqual(shown.empty(), true);
         if (shown == *due) return {};
         return format("marks %zu departments, not the %zu works left", shown.size(), due->size());
     }},
    {"the carts", "the baskets and carts in a muddle while tidying them is one of the day's works left, else in rows",
     [](Robot& robot, HallForm& hall) -> Difference {
         const std::optional<std::set<int>> due = worksDue(robot, hall);
         const bool muddled = due && due->contains(MODULE_CARTS);
         int shown = 0;
         for (const auto& child : partOf(robot, hall, "Panel_Game").children()) {
             const auto* carts = dynamic_cast<const Skeleton*>(child.get());
             const std::string clip = carts ? carts->currentAnimation() : "";
             if (!clip.ends_with("_lanzi") && !clip.ends_with("_gouwuche")) continue;
             ++shown;
             if (clip.starts_with("luan_") != muddled || !isSeen(*carts))
                 return format("shows %s, %s", clip.c_str(), muddled ? "though they wait to be tidied" : "though tidy");
         }
         return unlessEqual(shown, 2);
     }},
    {"the litter or the puddles",
     "while the hall is cleaned, one kind only, and every spot until the child has rubbed it away; all of them gone "
     "as the last is rubbed away, and not before",
     [](Robot& robot, HallForm& hall) -> Difference {
         if (hall.getGameStatus() != STATUS_CLEANING) return {};
         Node& clearing = partOf(robot, hall, "Panel_Clearing");
         const bool isShown = isSeen(clearing);
         int kindsShown = 0;
         for (const char* kind : {"Panel_Dirty", "Panel_Water"}) {
             Node& panel = partOf(robot, clearing, kind);
             // The books see the spots go by the tool's head, whatever the hall counts.
             const auto& spots = panel.children();
             const auto rubbed =
                 std::ranges::count_if(spots, [&](const auto& spot) { return robot.ledger().hasRubbed(*spot); });
             if (!isShown && rubbed > 0 && rubbed < std::ssize(spots))
                 return format("takes the spots away with %zd of %zu rubbed away", rubbed, spots.size());
             if (!isSeen(panel)) continue;
             ++kindsShown;
             if (rubbed == std::ssize(spots)) return "shows the spots after the last was rubbed away";
             for (const auto& spot : spots) {
                 if (!isStill(*spot, hall)) continue;
                 const bool left = !robot.ledger().hasRubbed(*spot);
                 if (isSeen(*spot) != left)
                     return format("%s %s", left ? "hides" : "shows",
                                   left ? "a spot still to clean" : "a spot rubbed away");
             }
         }
         return kindsShown > 1 ? Difference{"shows litter and puddles at once"} : Difference{};
     }},
    {"the wallpaper", "the wallpaper chosen last",
     [](Robot& robot, HallForm& hall) -> Difference {
         const GameSkin* chosen = robot.ledger().chosenSkin(SKIN_WALLPAPER);
         if (!chosen || !isInView(robot, hall)) return {};
         // The wall is drawn in two halves.
         if (Difference first =
                 unlessEqual(partOf<ImageView>(robot, hall, "Img_Hall_Bg1").picture().name(), chosen->File1))
             return first;
         return unlessEqual(partOf<ImageView>(robot, hall, "Img_Hall_Bg2").picture().name(), chosen->File2);
     },
     kSecondsToLaySkin},
    {"the floor", "the floor chosen last",
     [](Robot& robot, HallForm& hall) -> Difference {
         const GameSkin* chosen = robot.ledger().chosenSkin(SKIN_FLOOR);
         const RepeatSprite* floor = firstOfKind<RepeatSprite>(partOf(robot, hall, "Img_Hall_Floor"));
         if (!chosen || !floor || !isInView(robot, hall)) return {};
         return unlessEqual(floor->picture().name(), chosen->File1);
     },
     kSecondsToLaySkin},
    {"a customer's walk",
     "walking, facing the way it goes: from behind up the hall, else with its bag once served, sadly once sent away, "
     "and plainly before; standing, no walk",
     walkDiffers},
    {"a customer served or sent away",
     "waiting at its department until the child serves it or sends it away; then cheering if served, sulking if sent "
     "away, and a second later walking home to the street, from the till if served and from where it waited if sent "
     "away; sulking at no other time",
     visitDiffers},
    {"a customer's wish", "over each waiting customer, the picture of the department wished for",
     [](Robot& robot, HallForm& hall) -> Difference {
         for (const RoleArmature* customer : hall.getCustomers()) {
             const auto& item = partOf<ImageView>(robot, *customer, "Image_Item");
             const Module* wish = ItemList::getInstance()->getModuleByID(customer->getModuleID());
             if (!customer->isWaiting() || !wish || !isSeen(partOf(robot, *customer, "Image_Dialog"))) continue;
             if (item.picture().name() != wish->Icon && item.picture().name() != "ui_lianxiangkuang_bag.png")
                 return format("shows %s, not %s", item.picture().name().c_str(), wish->Icon.c_str());
         }
         return {};
     }},
});

/// What the current window shows of the menu, by its row in the window table.
MenuKind menuOf(Robot& robot) {
    const WindowRow* row = findWindow(robot.window());
    return row ? row->menu : MenuKind::None;
}

const Shows<NavMenuForm> menuShows({
    {"the coin board", "the coins earned less the coins spent, up to 99999, once the pays under way are announced",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         if (!isSeen(partOf(robot, menu, "Img_Coin_Bg")) || mayBePaying()) return {};
         return unlessEqual(partOf<Label>(robot, menu, "Label_Coin").string(),
                            format("%lld", std::min<long long>(robot.ledger().coins, kLargestBalanceShown)));
     },
     kSecondsToPay},
    {"the coin board's place", "in the hall, in the dress-up and in the coin shop; not on a celebration",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         const MenuKind kind = menuOf(robot);
         if (kind != MenuKind::Hall && kind != MenuKind::None) return {};
         if (robot.window() == WINDOW_ID_HALL && robot.topScreen() != findForm<HallForm>(WINDOW_ID_HALL)) return {};
         return unlessEqual(isSeen(partOf(robot, menu, "Img_Coin_Bg")), kind == MenuKind::Hall);
     }},
    {"the calendar",
     "the day that the store opened last, counted from 1, up to 99; once it has closed, that day or the next",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         if (!isSeen(partOf(robot, menu, "Img_Calendar"))) return {};
         // The day goes on when the shop closes, and the calendar takes it at its next refresh, as for a coin.
         const auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
         const bool closed = hall && hall->getGameStatus() == STATUS_FINISHED;
         const std::string shown = partOf<Label>(robot, menu, "Label_Day").string();
         const auto dayShown = [](int day) { return format("%d", std::clamp(day, 1, kLargestDayShown)); };
         const int day = robot.ledger().day;
         if (closed && shown == dayShown(day - 1)) return {};
         return unlessEqual(shown, dayShown(day));
     }},
    {"the sound button", "a loudspeaker while the sound is on, a crossed one while it is off",
     [](Robot& robot, NavMenuForm& menu) -> Difference {
         // The switch as the child set it, by the robot's books; a tap that has yet to act may or may not turn it.
         const SoundSwitch& booked = robot.ledger().sound;
         if (booked.isTurning()) return {};
         const bool on = booked.isOn();
         const Node* shown = menu.seek(on ? "Btn_SoundOn" : "Btn_SoundOff");
         const Node* hidden = menu.seek(on ? "Btn_SoundOff" : "Btn_SoundOn");
         if (!shown || !hidden || !isStill(*shown, menu) || !isStill(*hidden, menu)) return {};
         if (isSeen(*hidden)) return on ? "shows the sound off while it is on" : "shows the sound on while it is off";
         return {};
     }},
});

} // namespace
} // namespace game
