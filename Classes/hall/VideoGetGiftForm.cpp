/*
 * Lets the player open one of four gift boxes and pays what is in it. Each box is a touchable
 * block with a skeleton inside, and the two lists keep them under the same index. A pick locks all
 * blocks and starts one timeline per box: the chosen one opens and pays at once, the others show
 * later what they would have held. The chosen box's timeline also ends the form.
 */
#include "Classes/hall/VideoGetGiftForm.h"

#include "Classes/Entity/Progress.h"

namespace game {
namespace {

// The number of skins is the number of boxes, and the layout needs a Block_1, Block_2 and so on
// for each.
constexpr const char* kBoxSkins[] = {"skins", "skins1", "skins2", "skins3"};
constexpr float kBoxesAppear = 0.6f;
constexpr int kFewestCoins = 20;
constexpr int kMostCoins = 70;
constexpr int kRewardZ = 10;

} // namespace

bool VideoGetGiftForm::init() {
    buildScreen();
    ZanSDK::getInstance()->hideOptAD();
    hideBanner();
    return true;
}

void VideoGetGiftForm::createUI() {
    hideOwnPicture(loadDialog("ui/UI_Reward_Video_GetGift.csb", 0.58f));
    // The reveals clone this node, so it must be found before a box can be picked.
    rewardTemplate = widget("Img_Reward");
    for (int index = 0; index < std::ssize(kBoxSkins); ++index) addBox(index);
}

void VideoGetGiftForm::addBox(int index) {
    Widget* block = popIn(format("Block_%d", index + 1), kBoxesAppear);
    block->setTag(index);
    onRelease(block, [this, index] { pick(index); });

    auto* box = make<Skeleton>("skeleton/baohe/baohe.json", "skeleton/baohe/baohe.atlas", 0.8f);
    box->setAnimation("baohe01", false);
    box->setSkin(kBoxSkins[index]);
    box->setPosition(block->contentSize().center());
    block->addChild(box);
    giftBlocks.push_back(block);
    giftBoxes.push_back(box);
}

void VideoGetGiftForm::pick(int chosen) {
    playSound(SOUND_BUTTON_CLICK);
    for (int index = 0; index < std::ssize(giftBoxes); ++index) {
        giftBlocks[index]->setTouchEnabled(false);
        // The chosen box opens at once, reveals after 1 second and ends the form after 5. The
        // others open after 2 seconds, reveal after 3 and are fully grown at 3.5, well before that
        // end.
        giftBoxes[index]->run(index == chosen
                                  ? sequence(openAndReveal(index, true), delay(4), call([this] { finish(); }))
                                  : sequence(delay(2), openAndReveal(index, false)));
    }
}

ActionPtr VideoGetGiftForm::openAndReveal(int index, bool isChosen) {
    return sequence(call([=, this] { giftBoxes[index]->setAnimation(isChosen ? "baohe03" : "baohe04", false); }),
                    delay(1), call([=, this] { reveal(giftBlocks[index], isChosen); }));
}

void VideoGetGiftForm::reveal(Widget* block, bool isChosen) {
    // The second argument is 70 - 20 + 1 = 51, the number of whole amounts from 20 to 70 with both
    // ends included.
    const int amount = GTools::random(kFewestCoins, kMostCoins - kFewestCoins + 1);
    Node* reward = clone(rewardTemplate);
    reward->find<ImageView>("Img_Reward_Icon")->loadTexture("imgs/common/ui_reward_0.png");
    reward->find<Label>("Text_Number")->setString(format("%d", amount));
    reward->setPosition(block->contentSize().center() * block->scale());
    block->addChild(reward, kRewardZ);
    if (!isChosen) {
        reward->setScale(0);
        // Leaves before the payment: the amounts in the other boxes are just for show.
        return reward->run(scaleTo(0.5f, 1));
    }
    // A jump with no displacement, so the reward lands where it started.
    reward->run(jumpBy(1, {}, 150));
    changeCoins(amount);
}

void VideoGetGiftForm::finish() {
    // The callback goes first, because the removal may destroy the form that holds it.
    if (subWindowCallback) subWindowCallback(true);
    removeFromParent();
}

} // namespace game
