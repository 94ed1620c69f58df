// The candy department: sort the mixed-up bins (SugarForm.cpp), or shovel an order into a bag (SugarOrder.cpp).
#pragma once

#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/StationForm.h"

namespace game {

class SugarForm : public StationForm {
public:
    SugarForm() : StationForm(WINDOW_ID_SUGAR_SUPPLY, RESOURCE_SUGAR, kIndicator | kSlidingFinger) {}

    /// Whether every bin holds only its own kind.
    bool checkSupplyItem() const;
    /// How many more candies of that kind the bag needs.
    int missingInBag(int id) const;
    /// A full shovel goes to the bag by itself.
    static constexpr int kShovelCapacity = 4;

private:
    static constexpr int kBins = 8;
    static constexpr int kPlacesPerBin = 6;
    static constexpr int kEmptyPlace = -1;

    struct Wish {
        int id;
        int count;
    };

    void createUI() override;
    void onScheduleGuide() override;
    void initGoods();
    void addCandy(const SugarItem& kind, int bin, int place);
    /// The template of a place; null when there is none.
    ImageView* getConfig(int bin, int place) const;
    Vec2 getConfigPosition(int bin, int place) const;

    void initSupplyMode();
    void shuffle();
    void swapWidget(SugarWidget* a, SugarWidget* b);
    void onWidgetTouchBegin(SugarWidget* candy);
    void onWidgetTriggerCollision(SugarWidget* candy);
    void onWidgetTouchRelease(SugarWidget* candy);
    void showBinIsFull(const Node* bin);
    Node* labelOf(const SugarWidget* candy) const;

    void initSellMode();
    void drawOrder();
    void onShovelTouchCallback(Widget* sender, TouchEvent event);
    void useShovel();
    void onCollidWithItem(int bin);
    void takeCandyFrom(int bin);
    void playBuySugarAnimation1();
    void playBuySugarAnimation2();
    /// Also brings the bubble up to date.
    bool checkIsFinishBuySugar();
    void refreshOrder();
    void playFinishBuyAnimation();

    Node* pictures = nullptr;
    /// Bin b is for the kind b + 1.
    std::vector<Node*> bins;
    /// By kind, wherever they lie. A candy's `binIndex` is the number of its place, its `placeIndex` that of the
    /// place it was sent to, and `isTaken` says that it was shuffled.
    std::array<std::vector<SugarWidget*>, kBins> candies;
    /// The kind that lies in each place, by place number: bin after bin.
    std::array<int, std::size_t{kBins} * kPlacesPerBin> places{};

    Node* orderBubble = nullptr;
    Widget* shovel = nullptr;
    ImageView* bag = nullptr;
    std::vector<Wish> order;
    std::vector<SugarWidget*> onShovel;
    std::vector<SugarWidget*> inBag;
};

} // namespace game
