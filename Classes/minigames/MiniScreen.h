// The base of every screen of the mini-games: fitting a layout to the window, buttons and the back key.
#pragma once

#include "Classes/minigames/MiniGTools.h"

namespace minigames {

class MiniScreen : public Layer {
public:
    void onEnter() override;
    void onExit() override;
    void onKeyReleased(KeyEvent& event) override;

protected:
    virtual void onBackKey() {}

    Layout* addLayout(const std::string& file);
    /// Clicks and acts when the touch ends on the button.
    static void onClick(Widget* button, Callback action);
    static void showScene(Scene* scene) { Director::instance().replaceScene(scene); }
    /// A scene holding the screen, or none when the screen could not be built.
    static Scene* sceneHolding(Node* screen) { return screen ? Scene::holding(screen) : nullptr; }

    void stretchOverWindow(Node* node) const;
    void stretchAcross(Node* node) const { node->setScaleX(winSize.width / node->contentSize().width); }
    void stretchUp(Node* node) const { node->setScaleY(winSize.height / node->contentSize().height); }
    void keepAtTop(Node* panel) const { panel->setPositionY(winSize.height - panel->contentSize().height); }
    void keepAtRight(Node* button) const;
    /// The backdrop and the top bar that the list and the preview both have.
    void fitMenuFrame(Node* root) const;

    const Size winSize = Director::instance().winSize();
};

} // namespace minigames
