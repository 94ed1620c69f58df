/*
 * Draws the outfit and plays the assistant's clips. Changes travel through the save: setAvatarItem
 * alters the ids and saves them, then refreshAvatar reads them back, checks them and sets the part
 * pictures. Code that changes an id directly must call saveAvatar before refreshAvatar. Clips run
 * on animationNode, but the timers that start them run on the sprite itself under kLoopTag.
 */
#include "Classes/hall/AvatarRender.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/SaveManage.h"

namespace game {
namespace {

constexpr auto kAnimationLayout = "ui/Node_AvatarAnimation.csb";
constexpr auto kStand = "ani_Stand";
constexpr auto kSpeak = "ani_Speak";
constexpr int kLoopTag = 1;

constexpr struct {
    SAVE_ID slot;
    int AvatarRender::*id;
    // Saving, reading and choosing all walk this table, so a further kind of clothing needs a row
    // here.
    DressClass dressClass;
} kSlots[] = {{SAVE_ID_INT_AVATAR_SUITID, &AvatarRender::suitID, DRESS_SUIT},
              {SAVE_ID_INT_AVATAR_COATID, &AvatarRender::coatID, DRESS_COAT},
              {SAVE_ID_INT_AVATAR_PANTSID, &AvatarRender::pantsID, DRESS_PANTS},
              {SAVE_ID_INT_AVATAR_CATID, &AvatarRender::hatID, DRESS_HAT},
              {SAVE_ID_INT_AVATAR_ITEMID, &AvatarRender::itemID, DRESS_ITEM}};

int firstOfClass(DressClass dressClass) {
    const auto items = ItemList::getInstance()->getAvatarClass(dressClass);
    return items.empty() ? 0 : items.front()->AvatarID;
}

} // namespace

bool AvatarRender::init() {
    createUI();
    return true;
}

void AvatarRender::createUI() {
    addChild(avatarNode = loadLayout("ui/Node_Avatar.csb"), 0);
    addChild(animationNode = loadLayout(kAnimationLayout), 1);
    playClip(kStand, false);
    for (int part = 0; part < PartCount; ++part)
        partImages[part] = avatarNode->find<ImageView>(format("Img_Avatar_%d", part));
    refreshAvatar();
}

void AvatarRender::onEnter() {
    Sprite::onEnter();
    playActorStandAnimation();
}

void AvatarRender::playClip(const char* clip, bool loop) {
    animationNode->stopAllActions();
    rewindTimeline(kAnimationLayout, *animationNode);
    animationNode->run(playTimeline(kAnimationLayout, clip, loop));
}

void AvatarRender::playActorStandAnimation() {
    animationNode->stopAllActions();
    rewindTimeline(kAnimationLayout, *animationNode);
    // playClip stops only the actions of animationNode, so the old timer must be stopped here.
    // Each round lasts six seconds: five of waiting, the stand clip, one more second, then the
    // speak clip.
    stopAction(kLoopTag);
    run(repeatForever(sequence(delay(5), call([this] { playClip(kStand, false); }), delay(1),
                               call([this] { playClip(kSpeak, false); }))),
        kLoopTag);
}

void AvatarRender::playActorSpeakAnimation() {
    playClip(kSpeak, true);
    // Calling again within the second replaces the timer, so speech lasts one second from the
    // latest call.
    stopAction(kLoopTag);
    run(sequence(delay(1), call([this] { playActorStandAnimation(); })), kLoopTag);
}

void AvatarRender::setAvatarItem(int dressClass, int avatarID) {
    for (const auto& slot : kSlots) {
        if (slot.dressClass == dressClass) this->*slot.id = avatarID;
    }
    if (dressClass == DRESS_SUIT) coatID = pantsID = 0;
    if (dressClass == DRESS_COAT || dressClass == DRESS_PANTS) suitID = 0;
    // Choosing a coat while in a suit leaves pantsID at 0, so the first pants listed are added. It
    // stays 0 if there are none.
    if (dressClass == DRESS_COAT && pantsID == 0) pantsID = firstOfClass(DRESS_PANTS);
    if (dressClass == DRESS_PANTS && coatID == 0) coatID = firstOfClass(DRESS_COAT);
    saveAvatar();
    refreshAvatar();
}

void AvatarRender::refreshAvatar() {
    readAvatar();
    partImages[DefaultOutfit]->setVisible(suitID == 0 && coatID == 0 && pantsID == 0);
    wear(Suit, suitID);
    wear(Coat, suitID == 0 ? coatID : 0);
    wear(Pants, suitID == 0 ? pantsID : 0);
    wear(HeldItem, itemID);
    wear(Hat, hatID);
    // A bare head has its own picture, so the hat part is shown even after wear has hidden it.
    if (hatID == 0) partImages[Hat]->loadTexture("imgs/avatar/ani_Default_Hat.png");
    partImages[Hat]->setVisible(true);
    // Writes back the zeros that readAvatar put in place of unusable ids.
    saveAvatar();
}

void AvatarRender::wear(Part part, int avatarID) {
    partImages[part]->setVisible(avatarID != 0);
    // The item is not tested for null: ids must have passed through readAvatar.
    if (avatarID != 0) partImages[part]->loadTexture(ItemList::getInstance()->getAvatarByID(avatarID)->AniIcon);
}

void AvatarRender::saveAvatar() const {
    for (const auto& slot : kSlots) SaveManage::getInstance()->setIntSave(slot.slot, this->*slot.id);
}

void AvatarRender::readAvatar() {
    for (const auto& slot : kSlots) {
        const Avatar* item =
            ItemList::getInstance()->getAvatarByID(SaveManage::getInstance()->getIntSave(slot.slot, 0));
        // An unknown id, or one from another class, counts as wearing nothing.
        this->*slot.id = item && item->ClassID == slot.dressClass ? item->AvatarID : 0;
    }
}

} // namespace game
