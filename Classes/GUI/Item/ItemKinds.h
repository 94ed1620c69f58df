// The items of the single stations: each adds its record, null when its id has none, and a look or two.
#pragma once

#include "Classes/Entity/DepartmentRecords.h"
#include "Classes/GUI/Item/ItemWidget.h"

namespace game {

/// An item whose picture has a shadow as a child.
class ShadowedWidget : public ItemWidget {
public:
    void doWidget() override;
    void showShaddow() { showChild(shadowName, true); }
    void hideShaddow() { showChild(shadowName, false); }

protected:
    enum Lifting { LosesShadow, KeepsShadow };
    ShadowedWidget(EGameItemType type, const char* shadowName, Lifting lifting)
        : ItemWidget(type), shadowName(shadowName), lifting(lifting) {}
    void onItemTouch() override;
    void onItemRelease(bool hitTarget) override;

private:
    const char* shadowName;
    Lifting lifting;
};

class GoodsWidget : public ShadowedWidget {
public:
    enum Pattern : int { InStock = 0, EmptyPlace = 1 };

    GoodsWidget() : ShadowedWidget(EGameItemType_Goods, "Item_Shaddow", LosesShadow) {}
    void doWidget() override;
    /// Back on its shelf with its shadow, also when its touch was switched off in the hand, which ends the gesture
    /// with no release.
    void reset() override;
    int getItemPattern() const { return itemPattern; }
    /// An empty place takes no touch.
    void setItemPattern(int pattern);

    const GoodsItem* record = nullptr;

private:
    int itemPattern = InStock;
};

class VegatableWidget : public ItemWidget {
public:
    enum Pattern : int { Fresh = 0, Rotten = 1, Gone = 2 };

    VegatableWidget() : ItemWidget(EGameItemType_Vegatable) {}
    void doWidget() override;
    void reset() override;
    int getItemPattern() const { return itemPattern; }
    void setItemPattern(int pattern);

    const VegatableItem* record = nullptr;

private:
    int itemPattern = Fresh;
};

class WeightWidget : public ShadowedWidget {
public:
    WeightWidget() : ShadowedWidget(EGameItemType_Weight, "Item_Shaddow", KeepsShadow) {}
    void doWidget() override;
    void showScanCode() { showChild("Item_ScanCode", true); }
    void hideScanCode() { showChild("Item_ScanCode", false); }

    const WeightItem* record = nullptr;
};

/// A tool that goes back home even after it has hit its target.
class FireControlWidget : public ItemWidget {
public:
    FireControlWidget() : ItemWidget(EGameItemType_FireControl) {}
    /// Also shows or hides its tick.
    void setHasDone(bool done) { showChild("Img_Ok", hasDone = done); }

protected:
    void onItemRelease(bool) override { ItemWidget::onItemRelease(false); }
};

class SugarWidget : public ItemWidget {
public:
    SugarWidget() : ItemWidget(EGameItemType_Sugar) {}
    void doWidget() override;
    void reset() override;

    Node* bin = nullptr;
    bool isTaken = false;
    int binIndex = -1;
    int placeIndex = -1;
    const SugarItem* record = nullptr;
};

class ToyWidget : public ShadowedWidget {
public:
    enum Status : int { Whole = 0, Damaged = 1 };

    ToyWidget() : ShadowedWidget(EGameItemType_Toy, "Item_Shadow", LosesShadow) {}
    void doWidget() override;
    int getStatus() const { return status; }
    void setStatus(int newStatus);
    int getToyType() const { return toyType; }
    void setToyType(int type) { toyType = type; }

    const ToyItem* record = nullptr;

private:
    int status = Whole;
    int toyType = 0;
};

/// An article that hits its target with its bar code.
class CheckoutWidget : public ItemWidget {
public:
    CheckoutWidget() : ItemWidget(EGameItemType_Checkout) {}
    void doWidget() override;
    bool CheckCollidWithTarget() const override;

    const CheckoutItem* record = nullptr;

private:
    Node* barCode = nullptr;
};

} // namespace game
