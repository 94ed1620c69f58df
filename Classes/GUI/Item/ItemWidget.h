// Makes a picture of a station draggable or tappable. It controls the picture and is never in the
// scene itself; the station holds it.
#pragma once

#include "Classes/Prelude.h"

namespace game {

enum EGameItemType : int {
    EGameItemType_Normal = 0,
    EGameItemType_Vegatable = 1,
    EGameItemType_Weight = 2,
    EGameItemType_Goods = 3,
    EGameItemType_FireControl = 4,
    EGameItemType_Sugar = 5,
    EGameItemType_Cake = 6,
    EGameItemType_Toy = 7,
    EGameItemType_Checkout = 8,
};

class ItemWidget : public Node {
public:
    using ItemCallback = std::function<void(ItemWidget* item)>;

    explicit ItemWidget(EGameItemType type) : itemType(type) {}
    ~ItemWidget() override;

    /// Takes over the picture's touches. The factory calls it.
    virtual void doWidget();
    /// Home, visible, disabled, without a target and not done.
    virtual void reset();
    virtual void restoreItem();
    virtual void setEnabled(bool enabled) { image->setTouchEnabled(enabled); }
    virtual bool isEnabled() const { return image->isTouchEnabled(); }
    virtual bool CheckCollidWithTarget() const;

    // How the picture rests. Setting one also applies it.
    Vec2 getDefaultPosition() const { return defaultPosition; }
    virtual void setDefaultPosition(Vec2 position);
    int getDefaultZOrder() const { return defaultZOrder; }
    virtual void setDefaultZOrder(int z);
    float getDefaultScale() const { return defaultScale; }
    virtual void setDefaultScale(float scale);

    const EGameItemType itemType;
    int itemID = 0;
    RefPtr<ImageView> image;
    // How the picture is held.
    int touchZOrder = 0;
    float touchScale = 1;
    /// What it must be dropped on.
    Node* target = nullptr;

    ItemCallback touchCallback;   ///< Picked up.
    ItemCallback triggerCallback; ///< Touching its target. Disable the item here to accept the drop.
    ItemCallback releaseCallback; ///< After a trigger, and when let go elsewhere and put back.
    ItemCallback clickCallback;   ///< Tapped, when it is not draggable.

    bool hasDone = false;
    bool isDraggable = true;
    /// Hits when its position is in the target, not as soon as the two overlap.
    bool isCollideByPoint = false;

protected:
    virtual void onItemTouchListener(Widget* sender, TouchEvent event);
    virtual void TouchBegin();
    virtual void TouchMove();
    virtual void TouchEnd();
    virtual void TouchClick() { onItemClick(); }
    virtual void onItemTouch();
    virtual void onItemTrigger() { notify(triggerCallback); }
    virtual void onItemRelease(bool hitTarget);
    virtual void onItemClick() { notify(clickCallback); }

    void followFinger();
    /// Does nothing when the picture has no such child.
    void showChild(std::string_view name, bool visible);

private:
    void notify(const ItemCallback& callback);

    Vec2 defaultPosition;
    int defaultZOrder = 0;
    float defaultScale = 1;
};

} // namespace game
