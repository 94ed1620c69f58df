// The machine with its drinks, and the tray.
#include "Classes/stations/DrinkForm.h"

#include "Classes/Entity/ItemList.h"

namespace game {
namespace {

constexpr int kSlots = 9;
constexpr float kHundredths = 100;

// Turns 250 into "2.50".
std::string moneyText(int hundredths) { return format("%0.2f", static_cast<float>(hundredths) / kHundredths); }

} // namespace

void DrinkForm::createUI() {
    loadScreen("ui/UI_Drink.csb");
    machine = widget("Img_Drink_Machine");
    GTools::layoutRight(machine);
    tray = widget("Img_Tray");
    bubble = widget("Image_Dialog"); // Before the customer, whose own bubble has the same name.
    enterFromLeft(addHero(widget("Panel_Hero"), widget("Img_Hero_Dot")));
    // The slots must be complete before selling starts, because an order points into their vector
    // and further growth could move them.
    initGoods();
    servesCustomer() ? initSellMode() : initSupplyMode();
}

void DrinkForm::initGoods() {
    int number = 0;
    // Drawing all nine numbers without repeats gives each drink at most one place.
    for (const int id : drawDistinct(numbersFrom(1, kSlots), kSlots)) {
        ++number;
        auto* picture = machine->find<ImageView>(format("Img_Drink_%d", number));
        auto* button = machine->find<Button>(format("Btn_Item_%d", number));
        // Switched off before the lookup, so that a place without a drink stays off: refresh
        // reaches only the buttons in slots.
        button->setEnabled(false);
        const DrinkItem* drink = ItemList::getInstance()->getDrinkByID(id);
        if (!drink) continue;

        // Rounding keeps a product that falls just short of 150 from being cut to 149.
        const Slot slot{drink, button, static_cast<int>(std::lround(drink->Price * kHundredths))};
        picture->loadTexture(drink->BigIcon);
        picture->setNodeIndex(id);
        button->setNodeIndex(id);
        // The slot is captured as a copy, so the listener does not depend on where the vector
        // keeps its own.
        button->setTouchListener([this, slot](Widget*, TouchEvent event) {
            if (event == TouchEvent::Ended) onDrinkButton(slot);
        });
        machine->find(format("Img_PriceBg_%d", number))->find<Label>("Label_Price")->setString(moneyText(slot.price));
        slots.push_back(slot);
    }
}

void DrinkForm::refresh(Ref*) {
    machine->find<Label>("Label_Coin")->setString(moneyText(amount));
    for (const Slot& slot : slots) slot.button->setEnabled(amount >= slot.price);
}

void DrinkForm::bringInTray() {
    // Hides what the last step or order left on the tray; callers show their own things
    // afterwards.
    hideWidgetItem(tray);
    tray->setVisible(true);
    tray->setPosition(widget("Img_Tray_Dot2")->position());
    tray->run(moveTo(1, widget("Img_Tray_Dot1")->position()));
}

} // namespace game
