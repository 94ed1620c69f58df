// What the day's statistics, the skin shop and the offer to buy show.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Progress.h"
#include "Classes/Entity/RoleList.h"
#include "Classes/hall/SkinForm.h"
#include "Classes/hall/StasticForm.h"
#include "Classes/hall/UnlockItemForm.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/Shows.h"

namespace game {
namespace {

// Judges three screens against the robot's books and the game's own lists, as tables of named
// checks. Each check takes the robot and the form and returns a `Difference`: empty where the two
// agree or where the form cannot be judged yet, otherwise a text that tells what is off. The
// statistics are held against the day's jobs and the skin shop against what is owned and chosen,
// while the offer needs only the game's prices. Nothing is remembered between calls, so a check
// that meets a moving part gives no verdict on it and relies on being asked again.
constexpr int kStarsPerCustomer = 3;
/// The gift box's clips, as its rig names them: it comes, bobs while it waits, and opens.
constexpr const char* kBoxComes = "baohe01";
constexpr const char* kBoxBobs = "baohe04";
constexpr const char* kBoxOpens = "baohe03";

/// The day's job of that number, from 1, by the robot's books; none for a job not done.
std::optional<Job> jobOfDay(const Robot& robot, int job) {
    const std::vector<Job>& jobs = robot.ledger().jobs;
    // Jobs count from 1 and the vector from 0: with two jobs done, job 2 is `jobs[1]` and job 3
    // gives nothing. Callers must not pass less than 1, for only the upper end is checked.
    return job <= std::ssize(jobs) ? std::optional(jobs[job - 1]) : std::nullopt;
}

const Shows<StasticForm> statisticsShows({
    {"the customers", "a portrait of the animal of each of the day's jobs, and none for a job not done",
     [](Robot& robot, StasticForm& form) -> Difference {
         // Runs over every place of the day and not only over the jobs done, so that a portrait
         // shown too many is found as well.
         for (int job = 1; job <= pays::kMostCustomersInADay; ++job) {
             Node* portrait = form.seek(format("Img_Hero_%d", job));
             // A portrait that is absent or still moving is passed over alone; the others are
             // judged all the same.
             if (!portrait || !isStill(*portrait, form)) continue;
             const std::optional<Job> done = jobOfDay(robot, job);
             if (isSeen(*portrait) != done.has_value())
                 return format("%s the portrait of job %d", done ? "hides" : "shows", job);
             // Reads the game's data: the portrait of each animal.
             const Role* role = done ? RoleList::getInstance()->getRoleByID(done->animal) : nullptr;
             // Null for a job not done, which has no picture to compare, and for an animal that
             // the list does not know.
             if (!role) continue;
             const std::string& icon = partOf<ImageView>(robot, *portrait, "Img_Icon").picture().name();
             if (icon != role->Icon)
                 return format("shows %s for job %d, not %s", icon.c_str(), job, role->Icon.c_str());
         }
         return {};
     }},
    {"the row of customers", "the day's jobs in their order from the left, the row in the middle of its card",
     [](Robot& robot, StasticForm& form) -> Difference {
         std::vector<const Node*> row;
         for (int job = 1; job <= std::ssize(robot.ledger().jobs); ++job) {
             const Node* portrait = form.seek(format("Img_Hero_%d", job));
             // One portrait that is not ready puts off the whole check, since the middle of the
             // row can be told only from both of its ends.
             if (!portrait || !isSeen(*portrait) || !isStill(*portrait, form)) return {};
             row.push_back(portrait);
         }
         // A day without jobs has no row, and `front()` and `back()` below need at least one
         // portrait.
         if (row.empty()) return {};
         // Here `job` is an index from 0: at 1 the second portrait is held against the first, and
         // the text names them as jobs 2 and 1. Edges that just touch pass.
         for (std::size_t job = 1; job < row.size(); ++job) {
             if (row[job]->worldBox().left() < row[job - 1]->worldBox().right())
                 return format("shows job %zu left of job %zu, or over it", job + 1, job);
         }
         const Rect card = row.front()->parent()->worldBox();
         const float middle = (row.front()->worldBox().left() + row.back()->worldBox().right()) / 2;
         // A hundredth of the card's width, for the rounding of its places.
         const float off = (middle - card.center().x) / card.size.width;
         // With a row from 100 to 500 its middle is 300; on a card 800 wide centred at 310 that is
         // -10 / 800 = -0.0125, more than a hundredth, and so reported. The sign tells the side:
         // negative is left.
         if (std::abs(off) > 0.01f) return format("shows the row %.0f%% of its card off its middle", 100 * off);
         return {};
     }},
    {"the stars", "three stars under each customer served, and none under one sent away",
     [](Robot& robot, StasticForm& form) -> Difference {
         for (int job = 1; job <= pays::kMostCustomersInADay; ++job) {
             Node* portrait = form.seek(format("Img_Hero_%d", job));
             const std::optional<Job> done = jobOfDay(robot, job);
             if (!portrait || !done || !isSeen(*portrait)) continue;
             int stars = 0;
             for (int number = 1; number <= kStarsPerCustomer; ++number) {
                 Node& star = partOf(robot, partOf(robot, *portrait, format("Img_Star_%d", number)), "Img_Star");
                 // A star in motion ends the check for all jobs for now, as a count taken halfway
                 // would be wrong.
                 if (!isStill(star, form)) return {};
                 stars += isSeen(star);
             }
             // All or nothing: two stars under a customer served differ just as one star under a
             // customer sent away does.
             if (stars != (done->served ? kStarsPerCustomer : 0))
                 return format("shows %d stars for job %d, served %s", stars, job, done->served ? "yes" : "no");
         }
         return {};
     }},
    {"the gift box",
     "shut and bobbing until it is tapped, then opening, with a picture of coins rising from it once "
     "open and not before",
     [](Robot& robot, StasticForm& form) -> Difference {
         const Widget& panel = partOf<Widget>(robot, form, "Panel_Spine");
         const Skeleton* box = firstOfKind<Skeleton>(panel);
         if (!box) return {};
         const std::string clip = box->currentAnimation();
         // The tap is read from the panel, which counts as tapped once it no longer takes touches.
         const bool tapped = !panel.isTouchEnabled();
         // Holds both ways: the opening clip must play after the tap and must not play before it.
         if (tapped != (clip == kBoxOpens))
             return tapped ? format("plays %s, though it was tapped", clip.c_str()) : "opens untapped";
         if (!tapped && clip != kBoxComes && clip != kBoxBobs) return format("plays %s", clip.c_str());
         // Only pictures that are direct children of the form count as coins. Any other picture
         // placed there and seen before the tap would be reported too.
         for (const auto& child : form.children()) {
             if (dynamic_cast<const ImageView*>(child.get()) && isSeen(*child) && !tapped)
                 return "shows coins rising before the box is open";
         }
         return {};
     }},
});

/// The slots of one page of the skin shop, in order, beside the skins they offer.
Difference judgeSkinPage(Robot& robot, SkinForm& form, const char* page, SkinClass skinClass) {
    // Both pages are judged by entries of their own, so the page that is not on show gives no
    // difference.
    Node& panel = partOf(robot, form, page);
    // A skin bought shows as bought once its announcement is tapped away.
    if (!isSeen(panel) || robot.topScreen() != &form) return {};
    // Reads the game's data: the skins of the class in their order, their pictures and their prices.
    const auto skins = ItemList::getInstance()->getGameSkinByClass(skinClass);
    const Ledger& books = robot.ledger();
    for (int index = 0; index < std::ssize(skins); ++index) {
        // Slots are named from 1, so the skin at index 0 belongs in `Img_Btn_1`.
        Node* slot = panel.seek(format("Img_Btn_%d", index + 1));
        if (!slot) break; // The page has room for so many.
        if (!isSeen(*slot) || !isStill(*slot, form)) continue;
        const GameSkin& skin = *skins[index];
        const std::string& icon = partOf<ImageView>(robot, *slot, "Img_Icon").picture().name();
        if (icon != skin.Icon) return format("shows %s in slot %d, not %s", icon.c_str(), index + 1, skin.Icon.c_str());
        // Compared by address: the books must point at the very objects that the item list holds,
        // for a copy of the same skin would not count as chosen.
        if (isSeen(partOf(robot, *slot, "Img_OK")) != (&skin == books.chosenSkin(skinClass)))
            return format("ticks slot %d wrongly: the skin chosen last is %s", index + 1,
                          books.chosenSkin(skinClass)->Name.c_str());
        const bool isLocked = !books.owns(skin);
        if (isSeen(partOf(robot, *slot, "Img_Lock")) != isLocked)
            return format("%s a lock on slot %d", isLocked ? "does not show" : "shows", index + 1);
        // The price is read only on a locked slot; what the label says under a skin already owned
        // does not matter.
        if (isLocked && partOf<Label>(robot, *slot, "Label_Price").string() != format("%d", skin.Price))
            return format("prices slot %d at %s, not %d", index + 1,
                          partOf<Label>(robot, *slot, "Label_Price").string().c_str(), skin.Price);
    }
    return {};
}

const Shows<SkinForm> skinShows({
    {"the wallpapers",
     "each wallpaper in its slot, a tick on the one chosen last, a lock and a price on each not bought",
     [](Robot& robot, SkinForm& form) { return judgeSkinPage(robot, form, "Panel_WallPage", SKIN_WALLPAPER); }},
    {"the floors", "each floor in its slot, a tick on the one chosen last, a lock and a price on each not bought",
     [](Robot& robot, SkinForm& form) { return judgeSkinPage(robot, form, "Panel_Floor", SKIN_FLOOR); }},
    {"the tabs", "the tab of the page that shows lit, and the other dark",
     [](Robot& robot, SkinForm& form) -> Difference {
         const bool floors = isSeen(partOf(robot, form, "Panel_Floor"));
         // With both pages seen, or neither, there is no single page that the tabs could be held
         // against.
         if (floors == isSeen(partOf(robot, form, "Panel_WallPage"))) return {};
         const bool floorsLit = isSeen(partOf(robot, form, "Img_Tab_Floor_2"));
         const bool wallpapersLit = isSeen(partOf(robot, form, "Img_Tab_Wallpage_2"));
         // With the floors on show, the floors' tab must be lit and the wallpapers' dark; with the
         // wallpapers on show, the reverse. Both lit or both dark fails either way, and is
         // reported as "tabs alike".
         if (floorsLit == floors && wallpapersLit != floors) return {};
         return format("lights the %s over the %s",
                       floorsLit == wallpapersLit ? "tabs alike"
                       : floorsLit                ? "floors' tab"
                                                  : "wallpapers' tab",
                       floors ? "floors" : "wallpapers");
     }},
});

/// The price of the department or the clothes whose picture the offer shows, or nothing for another picture.
std::optional<int> priceOfPicture(const std::string& picture) {
    const ItemList& items = *ItemList::getInstance();
    for (const Module* department : items.getModules()) {
        // A department without `IsUnlock` is passed over even if its picture matches, so it never
        // lends its price to an offer.
        if (department->IsUnlock && department->UnlockItemIcon == picture) return department->Price;
    }
    // Counts through the kinds as numbers, both ends included, and so needs every kind of clothes
    // to lie between these two values.
    for (int kind = DRESS_SUIT; kind <= DRESS_ITEM; ++kind) {
        for (const Avatar* dress : items.getAvatarClass(kind)) {
            if (dress->UIIcon == picture) return dress->Price;
        }
    }
    return {};
}

// PopUps.cpp has a table of the same name for the same form; the unnamed namespaces keep the two
// apart.
const Shows<UnlockItemForm> offerShows({
    {"the price", "the price of the department or the clothes in its picture",
     [](Robot& robot, UnlockItemForm& form) -> Difference {
         const std::string& picture = partOf<ImageView>(robot, form, "Img_Icon").picture().name();
         const std::optional<int> price = priceOfPicture(picture);
         if (!price) return format("shows %s, which is for sale nowhere", picture.c_str());
         // Compared as text, so the label must hold the bare digits, with no sign or unit around
         // them.
         return unlessEqual(partOf<Label>(robot, form, "Label_Price").string(), format("%d", *price));
     }},
});

} // namespace
} // namespace game
