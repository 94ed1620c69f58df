// A window onto content that a finger drags along one axis, and the list that lines its items up in one.
#pragma once

#include "engine/ui/Widget.h"

namespace engine {

enum class Axis { Vertical, Horizontal };

class ScrollView : public Layout {
public:
    explicit ScrollView(Axis axis = Axis::Vertical);

    /// The parent of whatever scrolls.
    Node* content() const { return content_; }
    /// Never less than the view. Scrolls back to the start.
    void setInnerSize(Size size);

    /// How far it can scroll; 0 when everything fits.
    float range() const;
    /// How far it is scrolled from the top, or from the left.
    float offset() const { return offset_; }
    void scrollTo(float offset);

    /// Claims a child's gesture once it has become a drag along the axis.
    bool takeOverDrag(const Touch& touch);
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch&) override { dragging_ = false; }
    void onTouchCancelled(const Touch&) override { dragging_ = false; }

protected:
    Axis axis() const { return axis_; }
    void update(float dt) override;

private:
    float along(Vec2 world) const;
    void beginDrag(const Touch& touch);

    Axis axis_;
    Node* content_;
    float offset_ = 0;
    float finger_ = 0;
    float draggedThisStep_ = 0;
    float velocity_ = 0;
    bool dragging_ = false;
};

class ListView : public ScrollView {
public:
    using ScrollView::ScrollView;

    void setItemGap(float gap) { gap_ = gap; }
    void pushBackItem(Node* item);
    void removeAllItems();
    const std::vector<RefPtr<Node>>& items() const { return content()->children(); }

private:
    void lineUp();

    float gap_ = 0;
};

} // namespace engine
