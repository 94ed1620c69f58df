// The lock, the shops, the gifts, the photo and the dressing room. The robot buys what it can afford.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Progress.h"
#include "Classes/hall/ActorAvatarForm.h"
#include "Classes/hall/AvatarRender.h"
#include "Classes/hall/BuySuccessForm.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/LockModuleForm.h"
#include "Classes/hall/PhotoForm.h"
#include "Classes/hall/RepeatSprite.h"
#include "Classes/hall/RewardForm.h"
#include "Classes/hall/SkinForm.h"
#include "Classes/hall/UnlockItemForm.h"
#include "Classes/hall/VideoGetGiftForm.h"
#include "Classes/hall/VideoRewardForm.h"
#include "Classes/services/ZanUtils.h"
#include "Classes/ui/AlertDialog.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/GameScene.h"
#include "host/desktop/UserFolders.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/scripts/Effects.h"
#include "tests/robot/scripts/Lingers.h"

namespace game {
namespace {

constexpr int kThrowsToChange = 5;

int priceOn(Node& node) { return std::stoi(node.find<Label>("Label_Price")->string()); }
/// Whether the child has the coins for the price, by the robot's books.
bool canPayPriceOn(const Robot& robot, Node& node) { return robot.ledger().coins >= priceOn(node); }

/// Waits for the pop-up that shows what was bought.
void expectAnnounced(Robot& robot, const std::string& move) {
    expectSoon(
        robot, [] { return shownOnTop<BuySuccessForm>() != nullptr; }, move, "nothing shows what was bought", 3);
}

/// Taps away the pop-up that shows what was bought, as the child does before seeing it in use. False when
/// something else has come over it.
bool takeAnnouncement(Robot& robot) {
    const RefPtr<BuySuccessForm> announcement = shownOnTop<BuySuccessForm>();
    if (!announcement || announcement->children().empty()) return false;
    if (!robot.tap(&robot.as<Widget>(announcement->children().front().get(), "taking the announcement away")))
        return false;
    robot.waitUntil([&] { return !announcement->isRunning(); });
    return true;
}

/// The floor that the hall lays, as a picture.
std::string hallFloor() {
    auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
    const Node* floor = hall ? hall->find("Img_Hall_Floor") : nullptr;
    for (const auto& child : floor ? floor->children() : std::vector<RefPtr<Node>>{}) {
        if (const auto* tiles = dynamic_cast<const RepeatSprite*>(child.get())) return tiles->picture().name();
    }
    return {};
}

/// A department bought opens: its window shows in place of the lock, or the hall shows it without its lock.
void expectOpen(Robot& robot, const Module& department, const std::string& move) {
    const auto window = static_cast<WINDOW_ID>(department.WindowID.front());
    expectSoon(
        robot,
        [&] {
            const auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
            return !shownOnTop<LockModuleForm>() &&
                   (robot.window() == window ||
                    (robot.window() == WINDOW_ID_HALL && hall && !locksShown(*hall).contains(department.ID)));
        },
        move, "the department does not open: its lock still shows", 3);
}

/// Waits for the screen to go, after a move that closes it.
void expectGone(Robot& robot, const Node& screen, const std::string& move) {
    expectSoon(
        robot, [&] { return !screen.isRunning(); }, move, "it stays open", 4);
}

AvatarRender* assistantIn(Node& node) {
    if (auto* found = dynamic_cast<AvatarRender*>(&node)) return found;
    for (const auto& child : node.children()) {
        if (AvatarRender* found = assistantIn(*child)) return found;
    }
    return nullptr;
}

/// The assistant wears what the robot's books saw put on, and nothing else.
bool wearsWhatWasChosen(Robot& robot, const AvatarRender& assistant) {
    return clothesOn(assistant) == robot.ledger().outfit();
}

const Script<LockModuleForm> lockScript([](Robot& robot, LockModuleForm& form) {
    robot.shot("lock", 1.2f);
    lookAWhile(robot, form);
    if (robot.ledger().coins >= ItemList::getInstance()->getModuleByWindowID(robot.window())->Price) {
        if (!robot.tap("Img_Lock")) return;
        expectSoon(
            robot, [] { return shownOnTop<UnlockItemForm>() != nullptr; }, "tapping the lock", "no offer came up", 3);
    } else if (robot.tap("Btn_Back")) {
        const auto question = [] { return shownOnTop<AlertDialog>(); };
        robot.waitUntil([&] { return question() != nullptr; }, "nothing asks whether to leave");
        lookAWhile(robot, *question(), 1);
        robot.waitAndTap("Btn_Yes");
        robot.waitUntil([&] { return robot.window() == WINDOW_ID_HALL; });
    }
});

/// The department whose name the offer shows, or none for an offer of a dress item. An offer opened in a lock may
/// stand over the hall by now: the lock's back button asks first, and the offer waits for its own answer.
const Module* departmentOffered(UnlockItemForm& form) {
    const std::string& name = form.find<ImageView>("Img_Label")->picture().name();
    for (const Module* department : ItemList::getInstance()->getModules()) {
        if (department->UnlockItemName == name) return department;
    }
    return nullptr;
}

/// Buys what it can afford, and closes the offer of what it cannot.
const Script<UnlockItemForm> unlockScript([](Robot& robot, UnlockItemForm& form) {
    const RefPtr<Node> screen = &form;
    const Module* department = departmentOffered(form);
    const bool isDepartment = department != nullptr;
    robot.shot(isDepartment ? "unlock-department" : "unlock-dress", 1.5f);
    lookAWhile(robot, form);
    if (!canPayPriceOn(robot, form)) {
        if (robot.tap("Btn_Close")) expectGone(robot, form, "closing an offer");
        return;
    }
    const long long coins = robot.ledger().coins;
    const int price = priceOn(form);
    if (!robot.tap("Img_Unlock_Item")) return;
    const std::string move = format("buying for %d coins", price);
    expectSoon(
        robot, [&] { return boardShows(robot, coins - price); }, move, "the price was not paid once");
    expectAnnounced(robot, move);
    if (isDepartment) robot.shot("bought-department", 1);
    if (isDepartment && takeAnnouncement(robot)) expectOpen(robot, *department, move);
});

const Script<SkinForm> skinScript([](Robot& robot, SkinForm& form) {
    if (ForceGuideForm::isBlocking()) {
        robot.shot("tutorial-wallpaper", 1.3f);
        lookAWhile(robot, form);
        robot.tap("Img_Btn_2");
        return;
    }
    robot.shot("skins-walls", 1.3f);
    if (!robot.reachable("Btn_Close") || !robot.tap("Img_Tab_Floor_2")) return;
    robot.shot("skins-floors");
    const RefPtr<Node> screen = &form;
    for (const auto& slot : form.find("Panel_Floor")->children()) {
        const bool isForSale = slot->find("Img_Lock")->isVisible() && canPayPriceOn(robot, *slot);
        const long long coins = robot.ledger().coins;
        const int price = isForSale ? priceOn(*slot) : 0;
        if (!isForSale || !robot.tap(dynamic_cast<Widget*>(slot.get()))) continue;
        const std::string move = format("buying a floor for %d coins", price);
        expectSoon(
            robot, [&] { return boardShows(robot, coins - price); }, move, "the price was not paid once");
        expectAnnounced(robot, move);
        robot.shot("bought-floor", 1);
        const GameSkin* floor = ItemList::getInstance()->getGameSkinByID(slot->tag());
        robot.require(floor != nullptr, format("the shop sells floor %d, which is not in the data", slot->tag()));
        // The shop may stand over a department that was tapped just before it opened; the hall lays the floor
        // when it is back.
        if (!takeAnnouncement(robot) || robot.window() != WINDOW_ID_HALL) return;
        expectSoon(
            robot, [&] { return hallFloor() == floor->File1; }, move, "the hall does not lay the floor bought", 3);
        return;
    }
    if (robot.tap("Btn_Close")) expectGone(robot, form, "closing the skin shop");
});

const Script<RewardForm> coinShopScript([](Robot& robot, RewardForm& form) {
    const RefPtr<Node> screen = &form;
    if (robot.window() != WINDOW_ID_REWARD) robot.shot("coin-shop", 1);
    lookAWhile(robot, form);
    // Some children watch the video for its coins before they close the shop.
    struct Visit {
        bool chosen = false;
    };
    if (auto& visit = memoryOf<Visit>(form); !visit.chosen && robot.reachable("Btn_Video")) {
        visit.chosen = true;
        const long long coins = robot.ledger().coins;
        if (robot.inSomeOrder(std::vector{0, 1}).front() == 1 && robot.tap("Btn_Video")) {
            // Pays tapped just before, such as a mini-game's win, may still be waiting for their announcements.
            expectSoon(
                robot,
                [&] {
                    const long long books = robot.ledger().coins;
                    return books >= coins + pays::kForShopVideo && boardShows(robot, books);
                },
                "watching the coin shop's video", format("it did not pay %d coins", pays::kForShopVideo), 10);
            return;
        }
    }
    if (!robot.tap("Btn_Close")) return;
    expectGone(robot, form, "closing the coin shop");
    if (robot.window() != WINDOW_ID_REWARD) return;
    robot.waitAndTap("Btn_Back");
    robot.waitAndTap("Btn_Yes");
    robot.waitUntil([&] { return robot.window() == WINDOW_ID_HALL; });
});

/// The coin shop's window once its shop has been closed, by a child say: only the way back to the hall is left.
const Script<GameScene> closedShopScript([](Robot& robot, GameScene&) {
    const auto* shop = findForm<RewardForm>(WINDOW_ID_REWARD);
    if (robot.window() != WINDOW_ID_REWARD || (shop && shop->isRunning())) return;
    if (!robot.tap("Btn_Back")) return;
    robot.waitAndTap("Btn_Yes");
    expectSoon(
        robot, [&] { return robot.window() == WINDOW_ID_HALL; }, "leaving the closed coin shop", "the hall is not back",
        5);
});

/// The video comes a moment after the tap, over whatever has come up meanwhile.
const Script<VideoRewardForm> videoOfferScript([](Robot& robot, VideoRewardForm& offer) {
    const RefPtr<Node> screen = &offer;
    robot.shot("video-offer", 1.1f);
    lookAWhile(robot, offer);
    if (!robot.tap("Btn_Video")) return;
    expectSoon(
        robot, [] { return Director::instance().overlay() != nullptr; }, "asking for the video of the gift boxes",
        "no video came", 2);
});

const Script<VideoGetGiftForm> giftBoxesScript([](Robot& robot, VideoGetGiftForm& form) {
    const RefPtr<Node> screen = &form;
    robot.shot("video-gifts", 1.2f);
    const long long coins = robot.ledger().coins;
    Widget* box = robot.reachable(format("Block_%u", robot.seed % 4 + 1));
    if (!robot.tap(box)) return;
    const auto gift = [&] {
        const Label* number = box->seek<Label>("Text_Number");
        return number ? std::stoi(number->string()) : 0;
    };
    expectSoon(
        robot, [&] { return gift() > 0 && boardShows(robot, coins + gift()); }, "opening a gift box",
        "its coins are not on the coin board", 3);
    robot.shot("video-gifts-open", 2.8f);
});

std::size_t photosTaken() {
    std::error_code noFolder;
    const std::filesystem::directory_iterator photos(desktop::photoFolder(), noFolder);
    return noFolder ? 0 : static_cast<std::size_t>(std::distance(begin(photos), end(photos)));
}

const Script<PhotoForm> photoScript([](Robot& robot, PhotoForm& form) {
    const RefPtr<Node> screen = &form;
    robot.shot("photo", 0.5f);
    lookAWhile(robot, form);
    const std::size_t photos = photosTaken();
    if (!robot.tap("Btn_Photos")) return;
    expectSoon(
        robot, [&] { return photosTaken() == photos + 1; }, "keeping the photo", "no photo was saved");
    robot.shot("photo-kept", 0.8f);
    robot.waitAndTap("Btn_OK");
    robot.wait(0.5f);
    robot.waitAndTap("Btn_Close");
    expectGone(robot, form, "closing the photo");
});

/// Tries on something of every class, then closes the board, throws the die and leaves. The assistant wears what
/// was chosen, here, in the save and in the hall.
const Script<ActorAvatarForm> dressingScript([](Robot& robot, ActorAvatarForm& form) {
    if (!robot.reachable("Btn_Next")) return;
    const RefPtr<Node> screen = &form;
    robot.shot("dress-up", 0.9f);
    AvatarRender* assistant = assistantIn(form);
    /// False once the screen has gone or is covered, on a back key or a gift that came a moment before say.
    const auto tapIn = [&](const char* panel, unsigned number) -> Widget* {
        robot.wait(0.6f);
        if (robot.topScreen() != &form) return nullptr;
        auto* item = form.find(panel)->find<Widget>(format("Img_Item_%u", number));
        robot.require(robot.tap(item), format("cannot reach item %u of %s", number, panel));
        return item;
    };
    for (unsigned tab = 1; tab <= 5; ++tab) {
        if (!tapIn("Img_Tools_Bg", tab)) return;
        robot.wait(0.6f);
        if (robot.topScreen() != &form) return;
        auto* item = form.find("Img_Item_Bg")->find<ImageView>(format("Img_Item_%u", (robot.seed + tab) % 3 + 1));
        const bool isLocked = item->find("Img_Lock")->isVisible();
        const std::string picture = item->picture().name();
        robot.require(robot.tap(item), format("cannot reach item %d", item->tag()));
        const std::string move = format("trying on item %d", item->tag());
        if (isLocked) {
            expectSoon(
                robot, [] { return shownOnTop<UnlockItemForm>() != nullptr; }, move,
                "a locked item was put on without an offer", 2);
            return; // The offer's script takes over.
        }
        const auto worn = robot.ledger().clothes.find(static_cast<int>(tab) - 1);
        robot.expect(worn != robot.ledger().clothes.end() && worn->second->UIIcon == picture &&
                         wearsWhatWasChosen(robot, *assistant),
                     move, "the assistant does not wear it");
        robot.shot(format("dress-up-class-%u", tab), 0.4f);
    }
    robot.waitAndTap("Btn_Close");
    const Node* board = form.find("Img_Item_Bg");
    expectSoon(
        robot, [&] { return standsAt(board, homeOf(board)); }, "closing the board of items", "the board stays", 2);
    // The die draws from the free items, and may draw what is worn: a few throws change the outfit.
    const std::set<std::string> chosen = robot.ledger().outfit();
    for (int throws = 0; throws < kThrowsToChange && robot.ledger().outfit() == chosen; ++throws) {
        robot.waitAndTap("Btn_Random");
        robot.wait(0.2f);
    }
    robot.expect(robot.ledger().outfit() != chosen && wearsWhatWasChosen(robot, *assistant), "throwing the die",
                 "the assistant does not wear anything else");
    // A dog made afresh, as the next screen or the next start makes it, wears the same.
    robot.expect(wearsWhatWasChosen(robot, *make<AvatarRender>()), "throwing the die",
                 "the save does not hold the outfit");
    robot.waitAndTap("Btn_Next");
    robot.waitUntil([&] { return robot.window() == WINDOW_ID_HALL; });
    AvatarRender* inHall = assistantIn(robot.scene());
    robot.expect(inHall && wearsWhatWasChosen(robot, *inHall), "going back to the hall",
                 "the assistant in the hall wears something else");
});

} // namespace
} // namespace game
