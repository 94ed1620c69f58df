// A run through everything that earns or costs coins.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Progress.h"
#include "Classes/hall/HallForm.h"
#include "Classes/ui/GameScene.h"
#include "host/desktop/UserFolders.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

constexpr int kWindfall = 400;

bool isOpen(WINDOW_ID id) { return UIManager::getInstance()->findForm(id) != nullptr; }

/// Waits for the pop-up, and leaves it to its script.
void playPopUp(Robot& robot, WINDOW_ID id) {
    robot.waitUntil([&] { return isOpen(id); }, format("window %d did not open", id));
    robot.playUntil([&] { return !isOpen(id); }, format("window %d did not close", id));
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
    robot.require(coinBalance() == 10, "the coin shop's video has not paid");
    playPopUp(robot, WINDOW_ID_REWARD);
}

void dressUp(Robot& robot) {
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
    robot.waitAndTap("Btn_Next");
}

void pickGift(Robot& robot) {
    const int before = coinBalance();
    const Node* adButton = robot.scene().find("Panel_AdBlock");
    // It takes turns with a mini-game, so the wait can be longer than the robot's patience.
    for (int turn = 0; turn < 2 && !(adButton->isVisible() && adButton->tag() == 0); ++turn) {
        const int kind = adButton->isVisible() ? adButton->tag() : kNoTag;
        robot.waitUntil([&] { return adButton->isVisible() && adButton->tag() != kind; });
        robot.madeProgress();
    }
    robot.shot("ad-panel", 1);
    robot.waitAndTap("Panel_AdBlock");
    playPopUp(robot, WINDOW_ID_VIDEO_REWARD);
    playPopUp(robot, WINDOW_ID_VIDEO_GET_GIFT);
    robot.require(coinBalance() > before, "the gift box has not paid");
}

void playRewards(Robot& robot, int) {
    const TemporaryFolder saves;
    KeyValueStore::instance().open(saves.path / "save");
    robot.launchIntoHall();
    robot.playUntil([] { return findForm<HallForm>(WINDOW_ID_HALL)->getGameStatus() == STATUS_OPEN; });

    dressUp(robot);
    robot.waitAndTap("Btn_Skin");
    playPopUp(robot, WINDOW_ID_SKIN);
    pickGift(robot);
    enterFromHall(robot, MODULE_FIRE_CONTROL, WINDOW_ID_LOCK_MODULE);
    playPopUp(robot, WINDOW_ID_LOCK_MODULE);

    KeyValueStore::instance().close();
    KeyValueStore afterRestart;
    afterRestart.open(saves.path / "save");
    for (const char* key : {"Avatar_suit_6", "Skin_floor_3", "Module_fire_safety"}) {
        robot.require(afterRestart.getBool(key), format("%s is lost after a restart", key));
    }
}

const bool registered = Scenario::add(
    {"rewards", "rewards     earns coins, spends them and takes a photo", playRewards, [] { return std::vector{0}; }});

} // namespace
} // namespace game
