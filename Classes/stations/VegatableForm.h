// Fruit and vegetables. Before opening six rotten pieces go onto the belt, which brings six fresh ones
// for their places; a customer shows two shopping lists of four kinds each.
#pragma once

#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/ShelfStationForm.h"

namespace game {

class VegatableForm : public ShelfStationForm {
public:
    VegatableForm() : ShelfStationForm(WINDOW_ID_VEGATABLE_SUPPLY, RESOURCE_VEGATABLE) {}

private:
    void createUI() override;
    const ShelfArticle* articleByID(int id) const override;
    ItemWidget* stock(const ShelfArticle& article, ImageView* original, int shelfIndex, int place) override;

    void initSupplyMode() override;
    void spoil(VegatableWidget* piece, Vec2 placeOnBelt);
    void dropOnBelt(ItemWidget* piece);
    void addFreshPiece(VegatableWidget* rotten, Vec2 placeOnBelt);
    void moveTransfer();
    void initSupplyMode2();
    bool checkRemoveBadItem() const { return rottenLanded == std::ssize(rottenPieces); }
    bool checkSupplyItem() const { return std::ranges::all_of(refills, &ItemWidget::hasDone); }

    int orderSize() const override { return 4; }
    std::vector<int> takeOrder() override;
    void tickOff(int index) override;
    float scaleInBasket(const ItemWidget& item) const override { return articleByID(item.itemID)->StandScale; }
    void onWaveFinished(int wavesBefore) override;
    void onScheduleGuide() override;

    std::vector<VegatableWidget*> rottenPieces;
    int rottenLanded = 0;
    bool isRestocking = false;
};

} // namespace game
