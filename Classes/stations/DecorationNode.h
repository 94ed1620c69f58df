// One decoration on the cake. A tap selects it; then a finger outside its handle turns and resizes it.
// A finger on it drags it, which is left to whoever listens.
#pragma once

#include "Classes/Prelude.h"

namespace game {

class DecorationNode : public Sprite {
public:
    enum Status : int { Unselected = 0, Selected = 1 };
    /// How far two fingers' stretch may shrink or grow it.
    static constexpr float kSmallestScale = 0.5f, kLargestScale = 1.5f;
    /// Gets Began, Moved and Ended, but never Cancelled.
    using TouchCallback = std::function<void(DecorationNode* sender, TouchEvent event)>;

    int getItemID() const { return itemID; }
    void setItemID(int id) { itemID = id; }
    /// To be set before the node enters the scene.
    void setItemIcon(std::string path) { iconPath = std::move(path); }
    void addTouchEventListener(TouchCallback callback) { touchCallback = std::move(callback); }
    /// The touch that was reported last.
    const Touch& touch() const { return _touch; }

    int getStatus() const { return status; }
    void setStatus(int newStatus);
    /// Switching it off also deselects.
    void setNodeEnable(bool on);

    // The icon is turned and scaled, and the node only grows with it, so that touches are measured upright.
    float getScale() const { return icon->scale().x; }
    float getScaleX() const { return getScale(); }
    float getScaleY() const { return getScale(); }
    float getRotation() const { return icon->rotation(); }
    Rect getBoundingBox() const { return boundingBox(); }

    void onEnter() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override { onTouchEnded(touch); }

private:
    void createUI();
    Vec2 fromCenter(const Touch& touch) const { return convertToLocal(touch.location) - contentSize().center(); }
    void turnAndResize(Vec2 finger);
    void pose(float degrees, float factor);
    void report(const Touch& touch, TouchEvent event);

    Touch _touch;
    int itemID = 0;
    std::string iconPath;
    int status = Unselected;
    Sprite* icon = nullptr;
    Sprite* handle = nullptr;
    float handleRadius = 0;
    // As they were when the finger went down.
    float baseRotation = 0;
    float baseDistance = 0;
    float baseScale = 1;
    bool enabled = true;
    bool moved = false;  ///< The touch is no longer a tap.
    bool inside = false; ///< The touch began within the handle.
    TouchCallback touchCallback;
};

} // namespace game
