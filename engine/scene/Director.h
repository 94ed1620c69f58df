// Runs the game: owns the window and the stack of scenes, steps them, draws them and hands them input.
#pragma once

#include "engine/input/InputDispatcher.h"
#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"

#include <list>

namespace engine {

class Director {
public:
    static Director& instance();

    Window* window() const { return window_.get(); }
    void setWindow(std::unique_ptr<Window> window);
    /// Null when nothing can be drawn.
    Renderer* renderer() const { return window_ ? window_->renderer() : nullptr; }

    /// The size of the world in design units; the window's pixel size until a design size is set.
    Size winSize() const { return winSize_; }
    /// All of the design is shown, centred, in a window of any shape.
    void setDesignSize(Size size) { winSize_ = size; }
    /// What a window of another shape shows around the design.
    void setBackdrop(Color color) { backdrop_ = color; }
    /// From the world to window pixels, whose origin is top left.
    Affine worldToPixels() const;

    // Scene changes take effect before the next step.
    Scene* runningScene() const { return scenes_.empty() ? nullptr : scenes_.back().get(); }
    /// Through black when `fadeSeconds` is given; no input arrives meanwhile.
    void replaceScene(Scene* scene, float fadeSeconds = 0);
    void pushScene(Scene* scene);
    /// The last scene is never popped.
    void popScene();
    bool isChangingScene() const { return !changes_.empty() || fade_.seconds > 0; }

    /// Lays a scene of the host's over the game, which stands still until it is dismissed.
    void presentOverlay(Scene* overlay);
    void dismissOverlay();
    Scene* overlay() const { return overlay_; }

    /// Timers for a target that is not a node. They run in every scene.
    Scheduler& schedulerFor(const void* target);

    void stopAnimation();
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void requestQuit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    /// Advances the game by one fixed step.
    void step();
    /// Draws into the window without presenting it.
    void draw();
    Image screenshot();
    /// Ends every scene and closes the window.
    void shutdown();

    // The one door for input, in window pixels.
    /// A finger that comes down is offered to the scene while one takes input, and only inside the window; else it
    /// is not seen at all, and a gesture under way goes on.
    void fingerDown(FingerId finger, Vec2 pixel);
    bool takesFingerAt(Vec2 pixel) const { return sceneForInput() && Rect{{}, winSize_}.contains(toWorld(pixel)); }
    void fingerMoved(FingerId finger, Vec2 pixel) { input_.fingerMoved(finger, toWorld(pixel)); }
    void fingerUp(FingerId finger, Vec2 pixel);
    void keyReleased(Key key);
    void focusLost() { input_.cancelGesture(); }
    InputDispatcher& input() { return input_; }

private:
    struct SceneChange {
        enum Kind { Replace, Push, Pop } kind;
        RefPtr<Scene> scene;
        float fadeSeconds = 0;
    };
    struct Fade {
        RefPtr<Scene> next; ///< Until it takes over at half time.
        float seconds = 0;
        float elapsed = 0;
    };

    Director() = default;
    void applySceneChanges();
    void advanceFade();
    void switchScene(SceneChange::Kind kind, Scene* scene);
    void advanceTree(Node& root);
    Scene* sceneForInput() const;
    Vec2 toWorld(Vec2 pixel) const;

    std::unique_ptr<Window> window_;
    Size winSize_;
    Color backdrop_ = kBlack;
    std::vector<RefPtr<Scene>> scenes_;
    std::vector<SceneChange> changes_;
    Fade fade_;
    RefPtr<Scene> overlay_;
    InputDispatcher input_;
    /// In order of arrival, so that timers due together run in the order they were made, wherever their targets lie.
    std::list<std::pair<const void*, Scheduler>> schedulers_;
    std::vector<RefPtr<Node>> busy_;
    bool animating_ = true;
    bool quitRequested_ = false;
};

} // namespace engine
