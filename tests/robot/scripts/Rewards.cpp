// The lock, the shops, the gifts, the photo and the dressing room. The robot buys what it can afford.
#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Progress.h"
#include "Classes/hall/ActorAvatarForm.h"
#include "Classes/hall/LockModuleForm.h"
#include "Classes/hall/PhotoForm.h"
#include "Classes/hall/RewardForm.h"
#include "Classes/hall/SkinForm.h"
#include "Classes/hall/UnlockItemForm.h"
#include "Classes/hall/VideoGetGiftForm.h"
#include "Classes/hall/VideoRewardForm.h"
#include "Classes/ui/ForceGuideForm.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

bool canPayPriceOn(Node& node) { return coinBalance() >= std::stoi(node.find<Label>("Label_Price")->string()); }

const Script<LockModuleForm> lockScript([](Robot& robot, LockModuleForm&) {
    robot.shot("lock", 1.2f);
    if (coinBalance() >= ItemList::getInstance()->getModuleByWindowID(robot.window())->Price) {
        robot.tap("Img_Lock");
    } else if (robot.tap("Btn_Back")) {
        robot.waitAndTap("Btn_Yes");
        robot.waitUntil([&] { return robot.window() == WINDOW_ID_HALL; });
    }
});

const Script<UnlockItemForm> unlockScript([](Robot& robot, UnlockItemForm& form) {
    robot.shot(robot.window() == WINDOW_ID_ACTOR_AVATAR ? "unlock-dress" : "unlock-department", 1.5f);
    robot.tap(canPayPriceOn(form) ? "Img_Unlock_Item" : "Btn_Close");
});

const Script<SkinForm> skinScript([](Robot& robot, SkinForm& form) {
    if (ForceGuideForm::isBlocking()) {
        robot.shot("tutorial-wallpaper", 1.3f);
        robot.tap("Img_Btn_2");
        return;
    }
    robot.shot("skins-walls", 1.3f);
    if (!robot.reachable("Btn_Close") || !robot.tap("Img_Tab_Floor_2")) return;
    robot.shot("skins-floors");
    for (const auto& slot : form.find("Panel_Floor")->children()) {
        const bool isForSale = slot->find("Img_Lock")->isVisible() && canPayPriceOn(*slot);
        if (isForSale && robot.tap(dynamic_cast<Widget*>(slot.get()))) return;
    }
    robot.tap("Btn_Close");
});

const Script<RewardForm> coinShopScript([](Robot& robot, RewardForm&) {
    if (robot.window() != WINDOW_ID_REWARD) robot.shot("coin-shop", 1);
    if (!robot.tap("Btn_Close") || robot.window() != WINDOW_ID_REWARD) return;
    robot.waitAndTap("Btn_Back");
    robot.waitAndTap("Btn_Yes");
    robot.waitUntil([&] { return robot.window() == WINDOW_ID_HALL; });
});

const Script<VideoRewardForm> videoOfferScript([](Robot& robot, VideoRewardForm&) {
    robot.shot("video-offer", 1.1f);
    robot.tap("Btn_Video");
});

const Script<VideoGetGiftForm> giftBoxesScript([](Robot& robot, VideoGetGiftForm&) {
    robot.shot("video-gifts", 1.2f);
    if (robot.tap(format("Block_%u", robot.seed % 4 + 1))) robot.shot("video-gifts-open", 3.8f);
});

const Script<PhotoForm> photoScript([](Robot& robot, PhotoForm&) {
    robot.shot("photo", 0.5f);
    if (!robot.tap("Btn_Photos")) return;
    robot.waitAndTap("Btn_OK");
    robot.wait(0.5f);
    robot.waitAndTap("Btn_Close");
});

/// Tries on something free of every class, then throws the die and leaves.
const Script<ActorAvatarForm> dressingScript([](Robot& robot, ActorAvatarForm& form) {
    if (!robot.reachable("Btn_Next")) return;
    robot.shot("dress-up", 0.9f);
    /// False once the screen has gone or is covered, on a back key or a gift that came a moment before say.
    const auto tapIn = [&](const char* panel, unsigned number) {
        robot.wait(0.6f);
        if (robot.topScreen() != &form) return false;
        const auto* item = form.find(panel)->find<Widget>(format("Img_Item_%u", number));
        robot.require(robot.tap(item), format("cannot reach item %u of %s", number, panel));
        return true;
    };
    for (unsigned tab = 1; tab <= 5; ++tab) {
        if (!tapIn("Img_Tools_Bg", tab) || !tapIn("Img_Item_Bg", (robot.seed + tab) % 3 + 1)) return;
        robot.shot(format("dress-up-class-%u", tab), 0.4f);
    }
    robot.waitAndTap("Btn_Close");
    robot.waitAndTap("Btn_Random");
    robot.waitAndTap("Btn_Next");
    robot.waitUntil([&] { return robot.window() == WINDOW_ID_HALL; });
});

} // namespace
} // namespace game
