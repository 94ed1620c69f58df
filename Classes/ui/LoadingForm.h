// The two loading screens: the one at start-up, and the one between two windows of the game scene.
#pragma once

#include "Classes/services/ResourceManager.h"
#include "Classes/ui/Form.h"

namespace game {

/// The screen that both show: a logo, a bar, and a marker that rides along the bar.
class LoadingBarForm : public Form {
public:
    bool init() override { return buildScreen(); }

protected:
    LoadingBarForm(WINDOW_ID id, SheetGroup::Afterwards afterwards) : Form(id), sheets(RESOURCE_LOADING, afterwards) {}
    void createUI() override;

    Node* logo = nullptr;
    Slider* slider = nullptr;
    Node* marker = nullptr;

private:
    SheetGroup sheets;
};

class LoadingForm : public LoadingBarForm {
public:
    static Scene* scene() { return Scene::holding(make<LoadingForm>()); }
    LoadingForm() : LoadingBarForm(WINDOW_ID_LOADING, SheetGroup::FreeTextures) {}

private:
    void createUI() override;
    void loadResouceSchedule();
    void updateLoadingBar();
    static void goHome();

    unsigned tickCount = 0;
    float progress = 0;
};

class GameSceneLoadingForm : public LoadingBarForm {
public:
    static Scene* scene() { return Scene::holding(make<GameSceneLoadingForm>()); }
    /// Its page goes with it, though it is back at the next change of window: kept, it would share the card with the
    /// window that follows.
    GameSceneLoadingForm() : LoadingBarForm(WINDOW_ID_GAME_SCENE_LOADING, SheetGroup::FreeTextures) {}

private:
    void createUI() override;
    void updateLoadingBar();
    static void finishLoadAction();
};

} // namespace game
