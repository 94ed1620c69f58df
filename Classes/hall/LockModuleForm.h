// Covers the window of a department that is not bought yet, and leads to the unlock dialog.
#pragma once

#include "Classes/ui/Form.h"

namespace game {

class LockModuleForm : public Form {
public:
    static Scene* scene() { return Scene::holding(make<LockModuleForm>()); }

    explicit LockModuleForm(WINDOW_ID coveredWindow = WINDOW_ID_NONE);
    void onEnter() override;
    void onExit() override;

    /// Leaves the scene if its department is bought by now.
    void unlockItem(Ref*);
    void closeUnlockForm(Ref*) {}

private:
    void createUI() override;
    void createLock();
    void openUnlockDialog(Widget* sender) const;

    const WINDOW_ID windowID; ///< Of the window that it covers, not its own.
    Layout* rootWidget = nullptr;
    Widget* lockImage = nullptr;
};

} // namespace game
