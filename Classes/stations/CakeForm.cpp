/*
 * Builds the screen of the cake counter and routes the drops of the cake. createUI places the
 * hero, the table and the two mode panels, and calls createCake before initSupplyMode, which
 * already fades the cake's picture in. From then on a drop on the cake's target comes to
 * onCakeDropped, where _cakeStep decides its meaning: into the oven, out of it, or to the
 * customer.
 */
#include "Classes/stations/CakeForm.h"

namespace game {
namespace {

enum ZOrder { kTableZ = 2, kHolderZ = 3, kMakeZ = 10, kDecorationZ = 99 };

} // namespace

void CakeForm::createUI() {
    loadScreen("ui/UI_Cake.csb");
    Node* heroPanel = widget("Panel_Hero");
    GTools::layoutRight(heroPanel->find("Img_Hero_Dot_1"));
    GTools::layoutRight(heroPanel->find("Panel_Hero_Block"));
    enterFromLeft(addHero(heroPanel, heroPanel->find("Img_Hero_Dot")));

    widget("Img_Table")->setZOrder(kTableZ);
    GTools::layoutScaleX(widget("Img_Table"));
    widget("Img_Holder_Base")->setZOrder(kHolderZ);
    (makePanel = widget("Panel_Mode_Make"))->setZOrder(kMakeZ);
    (decorationPanel = widget("Panel_Mode_Decoration"))->setZOrder(kDecorationZ);
    decorationPanel->setVisible(false);

    createCake();
    takeDoneButton([this] { delayExecute(doneButton, 0.5f, [this] { finishDecorating(); }); });
    initSupplyMode();
}

void CakeForm::createCake() {
    cakeImage = widget<ImageView>("Img_Cake_Glass");
    cakeImage->setZOrder(kCakeZ);
    // Taken before the cake first moves; playCakeOutOvenAnimation brings it back here.
    _cakeHome = cakeImage->worldPosition();

    cake = addItem<CakeWidget>(cakeImage, EGameItemType_Cake, 0);
    cake->touchZOrder = kCakeZ;
    cake->setEnabled(false);
    cake->touchCallback = [](ItemWidget*) { playSound(SOUND_ITEM_PICKED_UP); };
    cake->triggerCallback = [this](ItemWidget*) { onCakeDropped(); };
}

// The cake is switched off first, so that it cannot be dragged during the animation; onDoorTapped
// and finishDecorating switch it on again.
void CakeForm::onCakeDropped() {
    cake->setEnabled(false);
    if (_cakeStep < Step::Baked) return playCakeEnterOvenAnimation();
    _cakeStep == Step::Baked ? playCakeOutOvenAnimation() : playFinishDecorationAnimation();
}

} // namespace game
