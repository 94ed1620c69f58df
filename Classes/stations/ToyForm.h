// The toy department. Before opening three toys break and are repaired (ToyRepair.cpp); a customer has
// three toys packed into gift boxes (ToySelling.cpp).
#pragma once

#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/DirtLayer.h"
#include "Classes/stations/StationForm.h"

namespace game {

class ToyForm : public StationForm {
public:
    /// The `RepairType` of a toy.
    enum RepairType : int { Sewing = 0, Wiping = 1, Chips = 2 };

    ToyForm() : StationForm(WINDOW_ID_TOY_SUPPLY, RESOURCE_TOY, kSlidingFinger | kIndicator) {}

    const std::vector<ToyWidget*>& getDamagedToys() const { return damagedToys; }
    const std::vector<RefPtr<ItemWidget>>& getChipPieces() const { return chipPieces; }
    bool checkAllRepaireFinish() const { return std::ranges::all_of(damagedToys, &ItemWidget::hasDone); }

private:
    static constexpr int kShelves = 6;
    /// The shelves are taken two by two: one toy of each pair breaks, or is ordered.
    static constexpr int kPairs = kShelves / 2;
    static int drawShelfOfPair(int pair) { return 2 * pair + randomBelow(2); }

    void createUI() override;
    void initGoods();
    void addToy(const ToyItem& record, ImageView* picture, int shelf, int place);
    void enableToys(bool enabled);
    void onScheduleGuide() override;
    static Vec2 topOf(const ItemWidget* toy);

    void initSupplyMode();
    void revealDamage();

    // Selling
    void initSellMode();
    void resetSellMode();
    void playGoodsTipsAnimation() { ButtonAction(orderBubble); }
    void playBoxEnterAnimation();
    void pack(ItemWidget* toy);
    void playBoxExitAnimation();

    // Repairing
    void prepareRepairTools();
    void showRepairLayer();
    void takeUpTool(Widget* tool);
    void finishRepaireLayer();
    void handToyBack();
    ToyWidget* toyInRepair() const { return damagedToys[repairIndex]; }

    void startSewing();
    void onTouchNeedleCallback(Widget* sender, TouchEvent event);
    void showNeedleHeld(bool held);
    void stitch();
    void finishStitch();
    Node* tear(int stage) const { return repairItem->find(format("Img_Repair_Damage%d", stage)); }
    void showSewingStepGuide();

    void startWiping();
    void onTouchRagCallback(Widget* sender, TouchEvent event);
    bool checkRagCleanFinish() const;
    void showCleaningStepGuide();

    void startChips();
    void addChipPiece(int placeIndex, const Node* trayDot);
    bool checkChipsRepairFinish() const;
    void showChipsStepGuide();

    std::array<std::vector<ToyWidget*>, kShelves> shelfToys;
    Node* repairPanel = nullptr;
    Node* sellPanel = nullptr;

    Node* giftBox = nullptr;
    Node* orderBubble = nullptr;
    std::vector<int> order; ///< Shelves, from 0.
    int packedCount = 0;

    std::vector<ToyWidget*> damagedToys;
    int repairIndex = 0;
    ImageView* tray = nullptr;
    Widget* needle = nullptr;
    Widget* rag = nullptr;
    Skeleton* stitchAnimation = nullptr;
    int stitchCount = 0;
    // These are there only while a repair runs.
    Node* repairNode = nullptr;
    Node* repairItem = nullptr;
    DirtLayer* dirtLayer = nullptr;
    std::vector<RefPtr<ItemWidget>> chipPieces;
};

} // namespace game
