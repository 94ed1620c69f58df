// Before opening: three stray carts go into the cart park and three baskets onto the stack.
#pragma once

#include "Classes/stations/StationForm.h"

namespace game {

class BarrowForm : public StationForm {
public:
    BarrowForm() : StationForm(WINDOW_ID_BARROW, RESOURCE_BARROW, kIndicator) {}

private:
    /// The cart park or the basket stack.
    struct Lot {
        Node* area = nullptr;
        std::vector<Node*> places;
        /// Counts what is still on its way too, so that each takes a place of its own.
        std::size_t taken = 1;

        Node* nextPlace() const { return taken < places.size() ? places[taken] : nullptr; }
    };

    void createUI() override;
    void setUpLot(Lot& lot, const char* areaName, const char* pictureName, const std::vector<int>& strays);
    void addStray(Lot& lot, ImageView* picture);
    void park(Lot& lot, ItemWidget* item);
    void onScheduleGuide() override;

    Lot carts;
    Lot baskets;
};

} // namespace game
