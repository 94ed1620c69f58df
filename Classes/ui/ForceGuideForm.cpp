/*
 * Lays a veil with at most one hole over the scene and claims the touches that fall outside the
 * hole. `showGuidRect` gives one snapped rectangle to the stencil, the rim and `holeRect`, which
 * `onTouchBegan` tests, so the hole that is seen is the hole that can be touched. Switching the
 * guide on or off closes the hole, so enable it first and open the hole afterwards.
 */
#include "Classes/ui/ForceGuideForm.h"

namespace game {
namespace {

/// The ink of the store; the picture that rounds the hole's corners has the same.
constexpr Color kVeil{0x4A, 0x36, 0x53, 80};
// The last value is the order within the scene, above pop-ups at `kPopUpZ`; the others are orders
// within the panel.
enum ZOrder { kVeilZ = 1, kHoleRimZ = 2, kIndicatorZ = 10, kAboveEverythingZ = 129 };

/// The rectangle whose edges lie on whole pixels, as the veil's do, so that the rim meets the veil exactly.
Rect onWholePixels(const Rect& rect) {
    const Affine toPixels = Director::instance().worldToPixels();
    const Affine toWorld = toPixels.inverse().value_or(Affine{});
    // At 1.5 pixels to a unit, x = 10.5 is pixel 15.75, which rounds to 16 and comes back as about
    // 10.67.
    const auto snapped = [&](Vec2 point) {
        const Vec2 pixel = toPixels.apply(point);
        return toWorld.apply(Vec2{std::round(pixel.x), std::round(pixel.y)});
    };
    return Rect::between(snapped(rect.origin), snapped({rect.right(), rect.top()}));
}

} // namespace

void ForceGuideForm::createUI() {
    rootNode = addLayout("ui/UI_ForceGuide.csb");
    gamePanel = rootNode->find<Widget>("Panel_Game");
    gamePanel->setTouchEnabled(false);

    indicatorNode = gamePanel->find("Node_Indicator");
    indicatorNode->setZOrder(kIndicatorZ);
    indicatorNode->find("Img_Indicator")->run(repeatForever(jumpBy(1, {}, 50)));

    holeRim = gamePanel->find<ImageView>("Img_Hole_Rim");
    holeRim->setZOrder(kHoleRimZ);
    holePanel = rootNode->find("Panel_BLock");
    // `holePanel` is a `RefPtr`, so the node outlives its removal and can serve as the stencil.
    // Inverted clipping draws the veil everywhere except on it.
    holePanel->removeFromParent();
    clipNode = make<ClippingNode>();
    clipNode->setInverted(true);
    clipNode->setStencil(holePanel);
    clipNode->addChild(make<ColorLayer>(kVeil));
    gamePanel->addChild(clipNode, kVeilZ);
    // Comes last because it uses the clip node, the rim, the stencil and the indicator.
    disableGuide();
}

void ForceGuideForm::show() { Director::instance().runningScene()->addChild(this, kAboveEverythingZ); }

bool ForceGuideForm::onTouchBegan(const Touch& touch) {
    // True claims the touch. Without a hole that is every touch while the guide is on; while it is
    // off, none.
    return isEnabled && (holeRect.size.empty() || !holeRect.contains(touch.location));
}

void ForceGuideForm::setGuideEnabled(bool enabled) {
    isEnabled = enabled;
    clipNode->setVisible(enabled);
    hideGuide();
}

void ForceGuideForm::showGuidRect(const Rect& rect) {
    holeRect = rect.size.empty() ? Rect{} : onWholePixels(rect);
    holePanel->setContentSize(holeRect.size);
    holePanel->setPosition(holeRect.origin);
    holeRim->fixSize(holeRect.size);
    holeRim->setPosition(holeRect.center());
    holeRim->setVisible(isEnabled && !holeRect.size.empty());
    rect.size.empty() ? hideIndicator() : showIndicator(rect.center());
}

void ForceGuideForm::showIndicator(Vec2 position) {
    indicatorNode->setPosition(position);
    indicatorNode->setVisible(true);
}

} // namespace game
