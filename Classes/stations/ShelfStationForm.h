// What the goods and the fruit-and-vegetable stations share: twelve shelves, a belt to restock them
// from before opening, and a basket that a customer has filled twice.
#pragma once

#include "Classes/Entity/DepartmentRecords.h"
#include "Classes/stations/StationForm.h"

namespace game {

class ShelfStationForm : public StationForm {
protected:
    using Items = std::vector<ItemWidget*>;
    static constexpr int kShelfCount = 12;
    static constexpr int kBeltPlaces = 6;

    ShelfStationForm(WINDOW_ID id, Resource_EnumID group) : StationForm(id, group, kIndicator) {}

    /// Builds everything on the loaded screen and starts the task of the mode.
    void createShelfScreen();

    // Stocking
    virtual const ShelfArticle* articleByID(int id) const = 0;
    /// Stands a copy of `original`, the `place`-th template of the article, on the `shelfIndex`-th shelf.
    virtual ItemWidget* stock(const ShelfArticle& article, ImageView* original, int shelfIndex, int place) = 0;
    void resetGoods();

    // Before opening
    virtual void initSupplyMode() = 0;
    /// Shows the belt and spreads its places over this window and the next one to the right.
    void showBelt();
    /// From 0; those from `kBeltPlaces` on lie off the screen.
    Vec2 beltPlace(int index) const { return beltPlaces[index]->worldPosition(); }
    /// Different shelf items, one for each place of the belt.
    Items drawItemsForBelt() const { return drawDistinct(shelfItems, kBeltPlaces); }
    /// Puts `picture` on the belt, to be dragged to the place of `missing`. The last to land ends the task.
    ItemWidget* addRefill(ImageView* picture, Vec2 position, ItemWidget* missing, Callback onLanded);

    // For a customer
    virtual int orderSize() const = 0;
    /// Draws the ids that the customer wants in the next wave, and shows them.
    virtual std::vector<int> takeOrder() = 0;
    /// The `index`-th thing of the order is in the basket.
    virtual void tickOff(int index) = 0;
    virtual float scaleInBasket(const ItemWidget& item) const { return item.touchScale; }
    virtual void onWaveFinished(int wavesBefore) = 0;
    void initSellMode();
    void resetSellMode();
    void delayResetSellMode();
    int findIDInGoods(int id) const { return GTools::findValueInList(wantedIds, id); }
    bool isFindBuyGoods(int id) const { return GTools::findValueInList(boughtIds, id) >= 0; }
    /// A shelf item that the customer is still waiting for, or null.
    ItemWidget* pickWantedItem() const;

    std::vector<Node*> shelves;
    Items shelfItems;
    Node* transferPanel = nullptr;
    Node* beltLayer = nullptr;
    Items refills;
    std::vector<ImageView*> boardItems;
    std::vector<int> wantedIds;

private:
    void initGoods();
    void offer(ItemWidget* item);
    void dropIntoBasket(ItemWidget* item);
    void checkWave();

    std::vector<Node*> beltPlaces;
    int refillsLanded = 0;
    Widget* basket = nullptr;
    std::vector<int> boughtIds;
    int waveCount = 0;
    bool waveFinished = false;
};

} // namespace game
