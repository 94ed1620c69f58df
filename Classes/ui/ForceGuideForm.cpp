#include "Classes/ui/ForceGuideForm.h"

namespace game {
namespace {

constexpr Color kVeil{0, 0, 0, 50};
enum ZOrder { kVeilZ = 1, kIndicatorZ = 10, kAboveEverythingZ = 129 };

} // namespace

void ForceGuideForm::createUI() {
    rootNode = addLayout("ui/UI_ForceGuide.csb");
    gamePanel = rootNode->find<Widget>("Panel_Game");
    gamePanel->setTouchEnabled(false);

    indicatorNode = gamePanel->find("Node_Indicator");
    indicatorNode->setZOrder(kIndicatorZ);
    indicatorNode->find("Img_Indicator")->run(repeatForever(jumpBy(1, {}, 50)));

    holePanel = rootNode->find("Panel_BLock");
    holePanel->removeFromParent();
    clipNode = make<ClippingNode>();
    clipNode->setInverted(true);
    clipNode->setStencil(holePanel);
    clipNode->addChild(make<ColorLayer>(kVeil));
    gamePanel->addChild(clipNode, kVeilZ);
    disableGuide();
}

void ForceGuideForm::show() { Director::instance().runningScene()->addChild(this, kAboveEverythingZ); }

bool ForceGuideForm::onTouchBegan(const Touch& touch) {
    return isEnabled && (holeRect.size.empty() || !holeRect.contains(touch.location));
}

void ForceGuideForm::setGuideEnabled(bool enabled) {
    isEnabled = enabled;
    clipNode->setVisible(enabled);
    hideGuide();
}

void ForceGuideForm::showGuidRect(const Rect& rect) {
    holeRect = rect.size.empty() ? Rect{} : rect;
    holePanel->setContentSize(holeRect.size);
    holePanel->setPosition(holeRect.origin);
    rect.size.empty() ? hideIndicator() : showIndicator(rect.center());
}

void ForceGuideForm::showIndicator(Vec2 position) {
    indicatorNode->setPosition(position);
    indicatorNode->setVisible(true);
}

} // namespace game
