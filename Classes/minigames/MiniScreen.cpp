/*
 * Gives the screens their shared behaviour: keys are heard only between onEnter and onExit, and
 * buttons and layouts are handled alike. Scaling and placing work from winSize and the unscaled
 * content size, so stretching a node again does not add up.
 */
#include "Classes/minigames/MiniScreen.h"

namespace minigames {

void MiniScreen::onEnter() {
    Layer::onEnter();
    setListensToKeys(true);
}

void MiniScreen::onExit() {
    Layer::onExit();
    setListensToKeys(false);
}

void MiniScreen::onKeyReleased(KeyEvent& event) {
    if (event.key == Key::Back) onBackKey();
}

Layout* MiniScreen::addLayout(const std::string& file) {
    Layout* root = loadLayout(file);
    addChild(root);
    return root;
}

void MiniScreen::onClick(Widget* button, Callback action) {
    button->setTouchListener([action = std::move(action)](Widget* sender, TouchEvent event) {
        // Dimmed while the touch is held, and bright again however it ends.
        sender->setBright(event == TouchEvent::Ended || event == TouchEvent::Cancelled);
        if (event != TouchEvent::Ended) return;
        MiniGTools::playEffect(EFFECT_BUTTON);
        action();
    });
}

void MiniScreen::stretchOverWindow(Node* node) const {
    stretchAcross(node);
    stretchUp(node);
}

void MiniScreen::keepAtRight(Node* button) const {
    constexpr float kMargin = 10;
    // For a button anchored at its middle: in a window 1138 wide, one of 80 stands at x 1088.
    button->setPositionX(winSize.width - button->contentSize().width / 2 - kMargin);
}

void MiniScreen::fitMenuFrame(Node* root) const {
    stretchOverWindow(root->find("Image_Bg"));
    keepAtTop(root->find("Panel_Top"));
    Node* bar = root->find("Image_Bar");
    bar->setPosition({0, winSize.height - bar->contentSize().height / 2});
    stretchAcross(bar);
}

} // namespace minigames
