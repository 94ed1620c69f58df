// The scene of one day. It keeps the hall, the menu and the guides, and shows one form at a time.
#pragma once

#include "Classes/ui/Form.h"

namespace game {

class ForceGuideForm;
class NavMenuForm;
class UIGuideForm;
struct WindowRow;

class GameScene : public Scene {
public:
    static GameScene* create() { return make<GameScene>(); }
    static GameScene* scene() { return create(); }
    /// Null while another kind of scene runs.
    static GameScene* running() { return dynamic_cast<GameScene*>(Director::instance().runningScene()); }

    GameScene();
    bool init() override;

    /// The only way to switch screens. All but the hall and the celebration come after the loading screen.
    void showWinForm(WINDOW_ID id);
    /// Builds and shows the window that was asked for.
    void finishLoading();
    void addPopLayer(Node* node, int z) { addChild(node, z); }
    /// Removes every pop-up at once, without its answer.
    void dropPopLayers();
    /// Covers the current window until its department is bought.
    void addLockForm();
    void removeLockForm();
    void delaySendNotification(std::string name);

    /// The window that is shown or being loaded.
    WINDOW_ID getCurrentForm() const { return currentForm; }
    void setCurrentForm(WINDOW_ID id) { currentForm = id; }
    NavMenuForm* getNavForm() const { return navForm; }

private:
    void putInSlot(Form* form);
    void setMenusVisible(bool visible);
    void chooseMenuAndMusic(const WindowRow& window);
    void placeAdPanel(const WindowRow& window);

    WINDOW_ID currentForm = WINDOW_ID_NONE;
    RefPtr<Form> hallForm;
    RefPtr<Form> formNode; ///< Held, because the coin shop removes itself.
    Form* lockForm = nullptr;
    UIGuideForm* guideForm = nullptr;
    NavMenuForm* navForm = nullptr;
    ForceGuideForm* forceGuideForm = nullptr;
    std::string notificationName;
};

} // namespace game
