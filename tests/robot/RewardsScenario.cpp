// A run through everything that earns or costs coins.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Progress.h"
#include "Classes/hall/AvatarRender.h"
#include "Classes/hall/HallForm.h"
#include "Classes/hall/RepeatSprite.h"
#include "Classes/ui/GameScene.h"
#include "host/desktop/UserFolders.h"
#include "tests/robot/Ledger.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

constexpr int kWindfall = 400;
/// What the dressing room's offer sells, and what the skin shop's script buys first.
constexpr auto kBoughtSuit = "Avatar_suit_6";
constexpr auto kBoughtFloor = "Skin_floor_3";
/// The slot of a free wallpaper other than the first.
constexpr auto kChosenWallpaper = "Img_Btn_2";

bool isOpen(WINDOW_ID id) { return UIManager::getInstance()->findForm(id) != nullptr; }

/// Waits for the pop-up, and leaves it to its script.
void playPopUp(Robot& robot, WINDOW_ID id) {
    robot.waitUntil([&] { return isOpen(id); }, format("window %d did not open", id));
    robot.playUntil([&] { return !isOpen(id); }, format("window %d did not close", id));
}

/// What the hall shows of what the player owns and wears, as a child sees it: the pictures on the floor, the wall
/// and the assistant, the locks on the departments, and the coin board.
struct HallView {
    std::string floor;
    std::multiset<std::string> wall;
    std::multiset<std::string> assistant;
    std::set<int> locked;
    std::string coins;
    bool operator==(const HallView&) const = default;
};

void collectPictures(const Node& node, std::multiset<std::string>& pictures) {
    if (!node.isVisible()) return;
    if (const auto* image = dynamic_cast<const ImageView*>(&node); image && image->picture()) {
        pictures.insert(image->picture().name());
    } else if (const auto* sprite = dynamic_cast<const Sprite*>(&node); sprite && sprite->picture()) {
        pictures.insert(sprite->picture().name());
    }
    for (const auto& child : node.children()) collectPictures(*child, pictures);
}

/// The pictures of what the assistant wears, without its face, whose eyes and mouth move as it talks.
std::multiset<std::string> clothesShown(const Node& assistant) {
    std::multiset<std::string> pictures;
    collectPictures(assistant, pictures);
    std::erase_if(pictures, [](const std::string& picture) { return !picture.starts_with("imgs/avatar/"); });
    return pictures;
}

template <class Kind> const Kind* firstOf(const Node& node) {
    if (const auto* found = dynamic_cast<const Kind*>(&node)) return found;
    for (const auto& child : node.children()) {
        if (const Kind* found = firstOf<Kind>(*child)) return found;
    }
    return nullptr;
}

void enterFromHall(Robot& robot, int moduleId, WINDOW_ID awaited) {
    const Widget* area = findForm<HallForm>(WINDOW_ID_HALL)->areaOfModule(moduleId);
    robot.waitUntil([&] { return robot.tap(area); }, format("the area of department %d was out of reach", moduleId));
    robot.waitUntil([&] { return isOpen(awaited); }, format("window %d did not open", awaited));
    robot.wait(1);
}

void runShortOfCoins(Robot& robot) {
    robot.waitAndTap("Img_Item_6");
    robot.waitAndTap("Img_Unlock_Item");
    robot.shot("short-of-coins", 0.5f);
    robot.waitAndTap("Btn_OK");
    robot.waitAndTap("Btn_Video");
    playPopUp(robot, WINDOW_ID_BUY_SUCCESS);
    robot.require(robot.ledger().coins == pays::kForShopVideo && boardShows(robot, pays::kForShopVideo),
                  "the coin shop's video has not paid");
    playPopUp(robot, WINDOW_ID_REWARD);
}

/// Returns the pictures of what the assistant wears as it leaves.
std::multiset<std::string> dressUp(Robot& robot) {
    enterFromHall(robot, MODULE_DRESS_UP, WINDOW_ID_ACTOR_AVATAR);
    robot.waitAndTap("Img_Item_1");
    robot.wait(0.5f);
    runShortOfCoins(robot);
    finishgift(kWindfall);
    playPopUp(robot, WINDOW_ID_BUY_SUCCESS);

    robot.waitAndTap("Img_Item_6");
    playPopUp(robot, WINDOW_ID_UNLOCK_ITEM);
    robot.waitAndTap("Img_Item_6");
    robot.waitAndTap("Btn_Close");
    robot.wait(0.6f);
    robot.waitAndTap("Btn_Capture");
    playPopUp(robot, WINDOW_ID_PHOTO);
    const std::filesystem::directory_iterator photo(desktop::photoFolder());
    robot.require(photo != end(photo) && !Image::load(photo->path()).empty(), "there is no photo");
    std::multiset<std::string> worn = clothesShown(*firstOf<AvatarRender>(robot.scene()));
    robot.waitAndTap("Btn_Next");
    return worn;
}

void pickGift(Robot& robot) {
    const long long before = robot.ledger().coins;
    const Node* adButton = robot.scene().find("Panel_AdBlock");
    // It takes turns with a mini-game, so the wait can be longer than the robot's patience.
    for (int turn = 0; turn < 2 && (!adButton->isVisible() || adButton->tag() != 0); ++turn) {
        const int kind = adButton->isVisible() ? adButton->tag() : kNoTag;
        robot.waitUntil([&] { return adButton->isVisible() && adButton->tag() != kind; });
        robot.madeProgress();
    }
    robot.shot("ad-panel", 1);
    robot.waitAndTap("Panel_AdBlock");
    playPopUp(robot, WINDOW_ID_VIDEO_REWARD);
    playPopUp(robot, WINDOW_ID_VIDEO_GET_GIFT);
    robot.require(robot.ledger().coins > before, "the gift box has not paid");
}

HallView viewOfHall(Robot& robot) {
    auto* hall = findForm<HallForm>(WINDOW_ID_HALL);
    robot.require(hall, "the hall is not there to look at");
    HallView view;
    const auto* floor = firstOf<RepeatSprite>(*hall->find("Img_Hall_Floor"));
    view.floor = floor ? floor->picture().name() : "";
    collectPictures(*hall->find("Img_Hall_Bg1"), view.wall);
    if (const auto* assistant = firstOf<AvatarRender>(*hall)) view.assistant = clothesShown(*assistant);
    view.locked = locksShown(*hall);
    if (const Label* board = robot.scene().seek<Label>("Label_Coin")) view.coins = board->string();
    return view;
}

void playRewards(Robot& robot, int) {
    const TemporaryFolder saves;
    KeyValueStore::instance().open(saves.path / "save");
    robot.launchIntoHall();
    robot.playUntil([] { return findForm<HallForm>(WINDOW_ID_HALL)->getGameStatus() == STATUS_OPEN; });

    const std::multiset<std::string> worn = dressUp(robot);
    robot.waitAndTap("Btn_Skin");
    playPopUp(robot, WINDOW_ID_SKIN);
    pickGift(robot);
    enterFromHall(robot, MODULE_FIRE_CONTROL, WINDOW_ID_LOCK_MODULE);
    playPopUp(robot, WINDOW_ID_LOCK_MODULE);
    robot.waitUntil([&] { return robot.window() == WINDOW_ID_FIRE_CONTROL; });
    robot.waitAndTap("Btn_Back");
    robot.waitAndTap("Btn_Yes");
    robot.waitUntil([&] { return robot.window() == WINDOW_ID_HALL; });
    // A free wallpaper too, which the shop puts up at once, so that the hall wears nothing of the first day's.
    robot.waitAndTap("Btn_Skin");
    robot.waitUntil([] { return isOpen(WINDOW_ID_SKIN); }, "the skin shop did not open");
    robot.wait(1);
    robot.waitAndTap(kChosenWallpaper);
    robot.waitUntil([] { return !isOpen(WINDOW_ID_SKIN); }, "the skin shop stays after a wallpaper was chosen");
    robot.wait(1.5f); // The hall puts on a new floor and wallpaper a moment after they were chosen.

    // What was bought shows, and after a restart the hall shows just the same.
    const HallView before = viewOfHall(robot);
    const auto floors = ItemList::getInstance()->getGameSkinByClass(SKIN_FLOOR);
    const auto floor = std::ranges::find(floors, kBoughtFloor, &GameSkin::ItemKey);
    robot.require(floor != floors.end(), format("there is no %s", kBoughtFloor));
    robot.expect(before.floor == (*floor)->File1, "buying a floor", "the hall shows another floor");
    const GameSkin* first = ItemList::getInstance()->getGameSkinByClass(SKIN_WALLPAPER).front();
    robot.expect(!before.wall.contains(first->File1), "choosing a wallpaper", "the hall shows the first wallpaper");
    const auto suits = ItemList::getInstance()->getAvatarClass(DRESS_SUIT);
    const auto suit = std::ranges::find(suits, kBoughtSuit, &Avatar::ItemKey);
    robot.require(suit != suits.end(), format("there is no %s", kBoughtSuit));
    robot.expect(worn.contains((*suit)->AniIcon), "buying a suit and putting it on", "the assistant does not wear it");
    robot.expect(before.assistant == worn, "going back to the hall", "the assistant in the hall wears something else");
    robot.expect(!before.locked.contains(MODULE_FIRE_CONTROL) && !before.locked.empty(), "buying the fire safety",
                 "its lock still shows in the hall, or no department shows a lock");
    KeyValueStore::instance().close();
    KeyValueStore::instance().open(saves.path / "save");
    robot.launchIntoHall();
    robot.wait(1.5f);
    robot.shot("hall-restarted");
    const HallView after = viewOfHall(robot);
    robot.expect(after.floor == before.floor && after.wall == before.wall, "starting again",
                 "the hall's floor or wall is not the one chosen before");
    robot.expect(after.assistant == before.assistant, "starting again", "the assistant wears something else");
    robot.expect(after.locked == before.locked, "starting again", "the departments' locks are not as they were");
    robot.expect(after.coins == before.coins, "starting again",
                 format("the coin board shows %s, not %s", after.coins.c_str(), before.coins.c_str()));
    // The floors page, whose row holds each lock to what the books saw bought, so that a floor not kept shows locked.
    robot.waitAndTap("Btn_Skin");
    robot.waitUntil([] { return isOpen(WINDOW_ID_SKIN); }, "the skin shop did not open");
    robot.wait(1);
    robot.waitAndTap("Img_Tab_Floor_2");
    robot.wait(1.5f);
    robot.waitAndTap("Btn_Close");
    robot.waitUntil([] { return !isOpen(WINDOW_ID_SKIN); }, "the skin shop did not close");
}

const bool registered = Scenario::add(
    {"rewards", "rewards     earns coins, spends them and takes a photo", playRewards, [] { return std::vector{0}; }});

} // namespace
} // namespace game
