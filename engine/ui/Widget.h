// A node that takes touches within its rectangle and reports them to a listener, and the plain panel.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

enum class TouchEvent { Began, Moved, Ended, Cancelled };

class ScrollView;

class Widget : public Node {
public:
    using TouchListener = std::function<void(Widget* sender, TouchEvent event)>;

    bool isTouchEnabled() const { return touchEnabled_; }
    /// Switching it off ends the widget's gesture without another event.
    void setTouchEnabled(bool enabled);
    void setTouchListener(TouchListener listener) { listener_ = std::move(listener); }
    /// A widget that is not bright is drawn dimmed.
    void setBright(bool bright) { bright_ = bright; }
    /// Whether a drag that starts here may scroll the list around the widget.
    void setScrollsList(bool scrolls) { scrollsList_ = scrolls; }

    /// The gesture under way, or the last one.
    const Touch& touch() const { return touch_; }
    /// Whether a finger put down at `world` would reach this widget if nothing lay above it.
    bool isHit(Vec2 world) const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override { report(touch, TouchEvent::Cancelled); }

protected:
    Color dimmedUnlessBright(Color tint) const;
    Node* cloneSelf() const override { return blankCopy<Widget>(); }

    template <class T> T* blankCopy() const {
        T* copy = make<T>();
        Widget& widget = *copy;
        widget.touchEnabled_ = touchEnabled_;
        widget.bright_ = bright_;
        widget.scrollsList_ = scrollsList_;
        return copy;
    }

private:
    void report(const Touch& touch, TouchEvent event);
    ScrollView* enclosingList() const;

    TouchListener listener_;
    Touch touch_;
    Rect boxAtTouchDown_;
    bool touchEnabled_ = false;
    bool bright_ = true;
    bool scrollsList_ = true;
};

/// A rectangle that groups widgets. It may have a colour and may clip them.
class Layout : public Widget {
public:
    /// As large as the window and taking every touch: the backdrop of a pop-up.
    static Layout* backdrop(Color color = kTransparent);

    void setBackground(Color color) { background_ = color; }
    bool clips() const { return clips_; }
    void setClips(bool clips) { clips_ = clips; }

protected:
    void draw(Renderer& renderer, const Affine& transform, Color tint) override;
    void drawWithChildren(Renderer& renderer, const Affine& transform, float parentOpacity) override;
    Node* cloneSelf() const override;

private:
    Color background_ = kTransparent;
    bool clips_ = false;
};

} // namespace engine
