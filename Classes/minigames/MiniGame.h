// The way into the mini-games, and the screens that lead to a game: loading, the list and the preview.
// They replace one another above the host's scene, which waits below.
#pragma once

#include "Classes/minigames/MiniScreen.h"

namespace minigames {

/// Three dots fill up for a while before the list comes.
class MiniLoadingLayer : public MiniScreen {
public:
    static Scene* createScene() { return Scene::holding(make<MiniLoadingLayer>()); }
    void onEnter() override;
    void onExit() override;

    int getGameIndex() const { return gameIndex; }
    void setGameIndex(int index) { gameIndex = index; }

private:
    void tick();
    void onFinishLoadingCallbakc();

    int gameIndex = 0;
    std::vector<Node*> dots;
    int tickCount = 0;
};

/// The list of the three games.
class MiniGame : public MiniScreen {
public:
    /// The scene for the host to push, with `first` set, or the way back to the list from within.
    static Scene* loadMiniGame(bool first);
    static Scene* createScene() { return Scene::holding(make<MiniGame>()); }
    bool init() override;

private:
    void fillList(ListView* list) const;
    static void onListItemClick(Widget* item, TouchEvent event);
    void onQuitMiniGameClick(Widget* button);
    void onBackKey() override { leave(); }
    void leave();
};

/// Shows how one game is played, and starts it.
class MiniGamePreview : public MiniScreen {
public:
    static Scene* createScene(int index);
    void onEnter() override;

    int getGameIndex() const { return gameIndex; }
    void setGameIndex(int index) { gameIndex = index; }

private:
    void onStartGameClick() const;
    void onBackKey() override;

    int gameIndex = 0;
};

/// An empty screen.
class MiniGameScene : public Layer {
public:
    static Scene* createScene() { return Scene::holding(make<MiniGameScene>()); }
};

} // namespace minigames
