// The daily goods. Before opening six of them go from the belt back to their empty places;
// a customer shows two orders of two goods each.
#pragma once

#include "Classes/stations/ShelfStationForm.h"

namespace game {

class GoodsForm : public ShelfStationForm {
public:
    GoodsForm() : ShelfStationForm(WINDOW_ID_GOODS_SUPPLY, RESOURCE_GOODS) {}

private:
    void createUI() override;
    const ShelfArticle* articleByID(int id) const override;
    ItemWidget* stock(const ShelfArticle& article, ImageView* original, int shelfIndex, int place) override;
    void initSupplyMode() override;

    int orderSize() const override { return 2; }
    std::vector<int> takeOrder() override;
    void tickOff(int index) override;
    void onWaveFinished(int wavesBefore) override { logDebug("_countSellWave=%d", wavesBefore + 1); }
    void showGoodsTipsAnimation();
    void onScheduleGuide() override;

    std::vector<const GoodsEvent*> usedEvents;
    const GoodsEvent* currentEvent = nullptr;
};

} // namespace game
