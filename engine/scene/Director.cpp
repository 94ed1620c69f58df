/*
 * Queues scene changes and applies them at the start of a step, before nodes advance, so a scene
 * that asks for its own replacement is not taken down in the middle of its own update. While an
 * overlay is up, a step advances the overlay alone: the queue, the fade, the scene and the
 * schedulers stand still. Drawing reads this state without advancing it.
 */
#include "engine/scene/Director.h"

#include "engine/core/Clock.h"
#include "engine/render/PictureCache.h"

namespace engine {

Director& Director::instance() {
    static auto* director = new Director;
    return *director;
}

void Director::setWindow(std::unique_ptr<Window> window) {
    window_ = std::move(window);
    if (window_) winSize_ = window_->pixelSize();
}

// The smaller ratio fits the whole design, and the negative y scale turns y-up into y-down. A
// 400x400 design in an 800x600 window gets scale 1.5 and margin (100, 0), so world (0, 0) lands on
// pixel (100, 600), the design's lower left corner.
Affine Director::worldToPixels() const {
    const Size frame = window_ ? window_->pixelSize() : winSize_;
    if (winSize_.empty()) return {};
    const float scale = std::min(frame.width / winSize_.width, frame.height / winSize_.height);
    const Vec2 margin = frame.center() - winSize_.center() * scale;
    return {scale, 0, 0, -scale, margin.x, frame.height - margin.y};
}

Vec2 Director::toWorld(Vec2 pixel) const { return worldToPixels().inverse().value_or(Affine{}).apply(pixel); }

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    if (scene) changes_.push_back({SceneChange::Replace, scene, fadeSeconds});
}

void Director::pushScene(Scene* scene) {
    if (scene) changes_.push_back({SceneChange::Push, scene});
}

void Director::popScene() { changes_.push_back({SceneChange::Pop, nullptr}); }

void Director::applySceneChanges() {
    // Changes asked for during a fade wait for its end.
    while (!changes_.empty() && fade_.seconds == 0) {
        // Taken off the queue before it runs, since onExit and onEnter may queue further changes.
        const SceneChange change = std::move(changes_.front());
        changes_.erase(changes_.begin());
        input_.cancelGesture();
        if (change.fadeSeconds > 0) {
            fade_ = {change.scene, change.fadeSeconds};
        } else {
            switchScene(change.kind, change.scene);
        }
    }
}

void Director::advanceFade() {
    if (fade_.seconds == 0) return;
    fade_.elapsed += kStep;
    if (fade_.next && fade_.elapsed >= fade_.seconds / 2 - kTimeSlack) {
        // The exchange empties `next`, so the switch happens once, when the screen is black. The
        // slack accepts a sum of steps that falls just short of the mark.
        switchScene(SceneChange::Replace, std::exchange(fade_.next, nullptr));
    }
    if (fade_.elapsed >= fade_.seconds - kTimeSlack) fade_ = {};
}

// A pushed-over scene exits but keeps its actions and timers for its return; a replaced or popped
// one loses them. The pool is drained before the new scene enters, so what the old one left there
// is released first.
void Director::switchScene(SceneChange::Kind kind, Scene* scene) {
    if (kind == SceneChange::Pop && scenes_.size() < 2) return;
    if (Scene* old = runningScene()) {
        old->onExit();
        if (kind != SceneChange::Push) {
            old->cleanup();
            scenes_.pop_back();
        }
    }
    if (scene) scenes_.emplace_back(scene);
    drainAutoreleasePool();
    runningScene()->onEnter();
}

// `overlay` must not be null. The gesture is cancelled so that a finger held on the game does not
// carry on into the overlay.
void Director::presentOverlay(Scene* overlay) {
    dismissOverlay();
    input_.cancelGesture();
    overlay_ = overlay;
    overlay_->onEnter();
}

void Director::dismissOverlay() {
    if (!overlay_) return;
    overlay_->retain(); // The call may come from the overlay itself.
    overlay_->autorelease();
    overlay_->onExit();
    overlay_->cleanup();
    overlay_ = nullptr;
}

void Director::stopAnimation() {
    input_.cancelGesture();
    animating_ = false;
}

// Makes the scheduler on first request. The list keeps the returned reference valid while other
// targets are added, until shutdown clears it.
Scheduler& Director::schedulerFor(const void* target) {
    const auto found = std::ranges::find(schedulers_, target, &std::pair<const void*, Scheduler>::first);
    if (found != schedulers_.end()) return found->second;
    return schedulers_.emplace_back(std::piecewise_construct, std::forward_as_tuple(target), std::forward_as_tuple())
        .second;
}

void Director::step() {
    if (!animating_) return;
    if (overlay_) {
        advanceTree(*overlay_);
    } else {
        applySceneChanges();
        advanceFade();
        for (auto& [target, scheduler] : schedulers_) scheduler.arm();
        if (Scene* scene = runningScene()) advanceTree(*scene);
        for (auto& [target, scheduler] : schedulers_) scheduler.advance(kStep);
    }
    drainAutoreleasePool();
}

// The nodes are collected before the first one advances, and the references keep alive those
// removed on the way.
void Director::advanceTree(Node& root) {
    root.collectBusy(busy_);
    for (const auto& node : busy_) node->advance(kStep);
    busy_.clear();
}

void Director::draw() {
    Renderer* canvas = renderer();
    if (!canvas) return;
    const Affine transform = worldToPixels();
    const Rect world{{}, winSize_};
    canvas->beginFrame(backdrop_);
    {
        const Renderer::Clip clip(*canvas, transform.apply(world));
        if (Scene* scene = runningScene()) scene->visit(*canvas, transform);
        if (fade_.seconds > 0) {
            // Black rises to full at half time and falls again: with a fade of 1 second, 0.25
            // elapsed gives 0.5, 0.5 gives 1 and 0.75 gives 0.5.
            canvas->fillRect(transform, world, kBlack.faded(1 - std::abs(2 * fade_.elapsed / fade_.seconds - 1)));
        }
        if (overlay_) overlay_->visit(*canvas, transform);
    }
    canvas->flush();
}

Image Director::screenshot() {
    draw();
    return renderer() ? renderer()->readPixels() : Image{};
}

// The window goes last, so that textures released by the scenes and the picture cache still find
// their renderer. Only the running scene needs onExit; those below it had theirs when they were
// covered.
void Director::shutdown() {
    input_ = {};
    dismissOverlay();
    if (Scene* scene = runningScene()) scene->onExit();
    scenes_.clear();
    changes_.clear();
    fade_ = {};
    drainAutoreleasePool();
    schedulers_.clear();
    PictureCache::instance().clear();
    window_.reset();
}

// An overlay takes input even while a scene change waits beneath it.
Scene* Director::sceneForInput() const {
    if (!animating_) return nullptr;
    if (overlay_) return overlay_;
    return isChangingScene() ? nullptr : runningScene();
}

void Director::fingerDown(FingerId finger, Vec2 pixel) {
    if (takesFingerAt(pixel)) input_.fingerDown(*sceneForInput(), finger, toWorld(pixel));
}

void Director::fingerUp(FingerId finger, Vec2 pixel) {
    // A tap that ended on a departing scene could ask for a second change, which would hit the scene after it.
    sceneForInput() ? input_.fingerUp(finger, toWorld(pixel)) : input_.cancelGesture();
}

void Director::keyReleased(Key key) {
    if (Scene* scene = sceneForInput()) InputDispatcher::keyReleased(*scene, key);
}

} // namespace engine
