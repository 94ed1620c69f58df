/*
 * Runs a tidying game in which stray carts and baskets are dragged to their lots. Both lots are
 * set up by the same code: `setUpLot` prepares the places and `addStray` makes a picture
 * draggable. Picking one up makes the next free place blink, and dropping it on the target calls
 * `park`, which flies it there. The result appears once the items of both lots have arrived.
 */
#include "Classes/stations/BarrowForm.h"

namespace game {
namespace {

constexpr int kPlacesPerLot = 4;
constexpr int kStrayPictures = 5;
constexpr int kGhostOpacity = 100;

} // namespace

void BarrowForm::createUI() {
    loadScreen("ui/UI_Barrow.csb");
    widget("Panel_Bg")->setZOrder(1);
    widget("Panel_Location")->setZOrder(2);
    widget("Panel_Config")->setZOrder(3);
    // The pictures start hidden; `addStray` shows those that were drawn.
    hideWidgetItem(widget("Panel_Config"));

    // Three different numbers from 1 to 5, one fewer than the places because the first place is
    // shown filled from the start. Both lots use the same draw, so their strays carry matching
    // numbers.
    const std::vector<int> strays = drawDistinct(numbersFrom(1, kStrayPictures), kPlacesPerLot - 1);
    setUpLot(carts, "Panel_Barrow", "Img_Barrow_", strays);
    setUpLot(baskets, "Panel_Basket", "Img_Bassket_", strays);
    showGuide();
}

void BarrowForm::setUpLot(Lot& lot, const char* areaName, const char* pictureName, const std::vector<int>& strays) {
    Node* location = widget("Panel_Location");
    lot.area = location->find(areaName);
    lot.places = numbered(location, pictureName, kPlacesPerLot);
    for (int i = 0; i < kPlacesPerLot; ++i) {
        // Earlier places lie in front: the four get the orders 4, 3, 2 and 1.
        lot.places[i]->setZOrder(kPlacesPerLot - i);
        lot.places[i]->setVisible(i == 0);
    }
    for (const int number : strays) {
        auto* picture = widget("Panel_Config")->seek<ImageView>(format("%s%d", pictureName, number));
        if (picture) addStray(lot, picture);
    }
}

void BarrowForm::addStray(Lot& lot, ImageView* picture) {
    picture->setZOrder(picture->tag());
    picture->setVisible(true);
    ItemWidget* item = addItem(picture, EGameItemType_Normal, 0);
    item->target = lot.area;
    // The callbacks hold `lot` by reference, so it has to outlive the items.
    item->touchCallback = [this, &lot](ItemWidget*) {
        playSound(SOUND_ITEM_PICKED_UP);
        cancelGuide();
        Node* place = lot.nextPlace();
        place->setVisible(true);
        place->setOpacity(kOpaque);
        // The ghost fades to 100 and then to 0, one second each, until `park` or the release stops
        // it.
        place->run(repeatForever(sequence(fadeTo(1, kGhostOpacity), fadeTo(1, 0))));
    };
    item->triggerCallback = [this, &lot](ItemWidget* held) { park(lot, held); };
    item->releaseCallback = [this, &lot](ItemWidget*) {
        // There may be no free place left by now, so the result is tested before the ghost is
        // removed.
        if (Node* place = lot.nextPlace()) {
            place->stopAllActions();
            place->setVisible(false);
        }
        showGuide();
    };
}

void BarrowForm::park(Lot& lot, ItemWidget* item) {
    // Disabled before the flight, so that the item cannot be picked up again on its way.
    item->setEnabled(false);
    // The place is claimed at the drop, not on arrival. A second item dropped during the
    // half-second flight therefore gets the next place.
    Node* place = lot.places[lot.taken++];
    // The blinking never ends by itself and would go on changing the opacity of the parked
    // picture.
    place->stopAllActions();
    place->setVisible(false);
    const auto arrive = [this, item, place] {
        // Set on landing, so the last item to arrive, from either lot, is the one that brings up
        // the result.
        item->hasDone = true;
        place->setVisible(true);
        place->setOpacity(kOpaque);
        celebrateAt(place->worldPosition());
        if (std::ranges::all_of(getItems(), [](const ItemWidget* each) { return each->hasDone; })) showResultLayer();
    };
    // `moveTo` works in the coordinates of the item's parent, so the world position of the place
    // is converted first. On arrival the place's own picture appears and the dragged one is
    // hidden.
    item->image->run(
        sequence(moveTo(0.5f, item->image->convertToParent(place->worldPosition())), call(arrive), hide()));
}

void BarrowForm::onScheduleGuide() {
    // When nothing is pending there is no item to point at, and no hint is shown.
    if (const ItemWidget* item = pickPending(getItems())) hints().showIndicator(item->image->worldPosition());
}

} // namespace game
