// A customer's drinks: the order, the coins, the buttons and the delivery.
#include "Classes/Entity/ItemList.h"
#include "Classes/stations/DrinkForm.h"

namespace game {
namespace {

/// Kind k is row k - 1. A coin keeps its row as its node index.
constexpr struct DrinkCoin {
    int hundredths;
    const char* image;
    const char* heldImage;
} kCoinKinds[] = {
    {100, "ani_drink_coin_1.png", "ani_drink_coin_2.png"},
    {10, "ani_drink_coin_3.png", "ani_drink_coin_4.png"},
    {50, "ani_drink_coin_5.png", "ani_drink_coin_6.png"},
};

constexpr int kCoinPlaces = 8;
constexpr int kDrinksPerVisit = 2;
constexpr float kTravelSeconds = 0.5f;
constexpr float kScaleInSlot = 0.2f;
constexpr float kLyingDegrees = -60;
constexpr int kBehindFrontZ = 1;
constexpr int kInSlotZ = 9;
constexpr int kOnToolsZ = 10;

// The index is not checked here, so a coin must have been given a row from 0 to 2 before this is
// called.
const DrinkCoin& kindOf(const Node* coin) { return kCoinKinds[coin->nodeIndex()]; }

} // namespace

// Starts one order, and runs again for the next one after a delivery. The amount is not reset, so
// money left over counts towards the next drink.
void DrinkForm::initSellMode() {
    if (slots.empty()) return showResultLayer();
    // The pointer stays good between orders because slots is filled only once, before selling
    // starts.
    wanted = &slots[randomBelow(std::ssize(slots))];
    bubble->setScale(0);
    bubble->find<ImageView>("Image_Item")->loadTexture(wanted->drink->BigIcon);
    delayExecuteWithNode(bubble, 0.5f, [](Node* node) { ButtonAction(node); });
    hideSubWidgetByName(machine, "Panel_Water");
    hideSubWidgetByName(machine, "Panel_Bubble");
    playCoinTrayEneterAnimation();
}

void DrinkForm::onScheduleGuide() {
    if (!wanted) return;
    // With a price of 150, an amount of 100 points at a coin to slide in, and 150 points at the
    // button.
    if (amount >= wanted->price) {
        hints().showIndicator(wanted->button->worldPosition());
    } else if (!coins.empty()) {
        hints().showSlideGuide(pickRandom(coins)->worldPosition(), widget("Panel_Drink")->worldBox().center());
    }
}

// Paying

void DrinkForm::playCoinTrayEneterAnimation() {
    // Emptying the list matters beyond the clearing: its size picks the next kind in the loop
    // below and has to start at 0.
    for (Node* leftOver : std::exchange(coins, {})) leftOver->removeFromParent();
    bringInTray();

    std::vector<int> kinds = wanted->drink->Coins;
    // Kinds become row indexes, so those outside 1 to 3 are dropped. The list is a copy, which
    // leaves the drink's record as it was.
    std::erase_if(kinds, [](int kind) { return kind < 1 || kind > std::ssize(kCoinKinds); });
    for (const int place : drawDistinct(numbersFrom(1, kCoinPlaces), kinds.size())) {
        auto* coin = make<ImageView>();
        // The number of coins placed so far is the index of the next kind. A kind of 3 becomes row
        // 2, worth 50 hundredths. The index must be set before kindOf reads it for the picture.
        coin->setNodeIndex(kinds[coins.size()] - 1);
        coin->loadTexture(kindOf(coin).image);
        coin->setPosition(tray->find(format("Img_Coin_Dot%d", place))->position());
        // Home is the place just set, to which a coin returns when it is let go short of the
        // machine.
        rememberHome(coin);
        coin->setTouchEnabled(true);
        coin->setTouchListener([this, coin](Widget*, TouchEvent event) { onPropCoinTouchCallback(coin, event); });
        tray->addChild(coin, kOnToolsZ);
        coins.push_back(coin);
    }
    showGuide();
}

void DrinkForm::onPropCoinTouchCallback(ImageView* coin, TouchEvent event) {
    followFinger(coin);
    if (event == TouchEvent::Began) {
        coin->stopAllActions();
        coin->loadTexture(kindOf(coin).heldImage);
        playSound(SOUND_ITEM_PICKED_UP);
        cancelGuide();
    } else if (event == TouchEvent::Moved) {
        // Touching the panel is enough; the coin is taken while the finger is still down.
        if (coin->worldBox().intersects(widget("Panel_Drink")->worldBox())) takeCoin(coin);
    } else {
        coin->loadTexture(kindOf(coin).image);
        restoreWidgetPosition(coin, kWayHomeSeconds);
        showGuide();
    }
}

void DrinkForm::takeCoin(ImageView* coin) {
    // Off the list, the coin can no longer be suggested by the guide or removed by the next order
    // while it travels.
    std::erase(coins, coin);
    // Further moves of the same finger must not pay the coin in again.
    coin->setTouchEnabled(false);
    machine->addChild(coin, kInSlotZ);
    // The position is read in the new parent's coordinates, so it is set after the move to the
    // machine.
    coin->setPosition(widget("Img_Drink_Dot_1")->position());
    // The coin counts only on arrival, and it removes itself last because its kind is still needed
    // for that.
    coin->run(sequence(
        spawn(moveTo(kTravelSeconds, widget("Img_Drink_Dot_2")->position()), scaleTo(kTravelSeconds, kScaleInSlot)),
        call([this, coin] { onCoinEnterVendingCallback(coin); }), removeSelf()));
    showGuide();
}

void DrinkForm::onCoinEnterVendingCallback(const Node* coin) {
    playSound(SOUND_COIN_INTO_MACHINE);
    amount += kindOf(coin).hundredths;
    refresh();
    // The drink may have been bought while this coin was travelling; then the coin is credited,
    // but there is no order to guide to.
    if (wanted && amount >= wanted->price) showGuide();
}

// Choosing

void DrinkForm::onDrinkButton(const Slot& slot) {
    if (!wanted) return; // This order's drink is out already.
    // Compares the records and not the slots, since the listener holds a copy of its slot.
    if (slot.drink != wanted->drink) {
        complainAboutChoice();
        return showErrorInfo(slot.button->worldPosition());
    }
    if (amount < slot.price) return widget("Label_Coin")->run(blink(1, 3));
    // Paying 160 for a drink of 150 leaves 10 for the next order. The order is cleared before the
    // drink falls, so that a second press buys nothing.
    amount -= slot.price;
    resetGoods();
    refresh();
    playBuyDrinkAnimation(slot.drink->ID);
}

void DrinkForm::showErrorInfo(Vec2 position) {
    Layout* blocker = Layout::backdrop();
    addChild(blocker, kEffectZ);
    auto* sign = make<ImageView>("imgs/common/ui_error_tips.png");
    sign->setPosition(position);
    sign->setScale(0.5f);
    blocker->addChild(sign);
    // The sign is a child of the blocker, so both go together after 1.5 and 0.5 seconds.
    sign->run(sequence(scaleTo(1.5f, 1, ease::elasticInOut(0.3f)), delay(0.5f),
                       call([blocker] { blocker->removeFromParent(); })));
}

// Delivering

void DrinkForm::playBuyDrinkAnimation(int drinkId) {
    cancelGuide();
    tray->setVisible(false);
    const DrinkItem* record = ItemList::getInstance()->getDrinkByID(drinkId);
    if (!record) return;

    auto* drink = make<ImageView>(record->BigIcon);
    drink->setName("Img_Bought_Drink");
    drink->setAnchor({0.5f, 0});
    drink->setRotation(kLyingDegrees);
    drink->setPosition(widget("Img_Drink_Dot_3")->position());
    drink->setTouchListener(std::bind_front(&DrinkForm::onPropDrinkTouchCallback, this));
    machine->addChild(drink, kBehindFrontZ);
    playSound(SOUND_DRINK_FALLS);

    const Node* flap = widget("Img_Drink_Dot_4");
    // At the flap the drink changes parents, from the machine to the tools panel. Its home is
    // recorded only then, so a drink dropped short of the customer returns to the flap and not to
    // where it began to fall.
    drink->run(sequence(moveTo(kTravelSeconds, flap->position()), call([this, drink, flap] {
                            widget("Panel_Tools")->addChild(drink, kOnToolsZ);
                            drink->setPosition(flap->worldPosition());
                            rememberHome(drink);
                            drink->setTouchEnabled(true);
                            hints().showSlideGuide(drink->worldPosition(), customerBox().center());
                        })));
}

void DrinkForm::onPropDrinkTouchCallback(Widget* drink, TouchEvent event) {
    if (event == TouchEvent::Ended || event == TouchEvent::Cancelled)
        return restoreWidgetPosition(drink, kWayHomeSeconds);
    followFinger(drink);
    if (event == TouchEvent::Began) return drink->stopAllActions(); // It may be on its way back to the flap.
    // What counts is the drink's anchor, the middle of its bottom edge, and not whether the
    // pictures overlap.
    if (!customerBox().contains(drink->worldPosition())) return;

    // Keeps one drink from being delivered twice while it moves to the hands.
    drink->setTouchEnabled(false);
    cancelGuide();
    const Vec2 hands = customerBox().center();
    // The count goes up before the comparison: after the first drink 1 is below 2 and a new order
    // starts, and after the second the result is shown.
    drink->run(sequence(spawn(moveTo(kTravelSeconds, hands), rotateTo(kTravelSeconds, 0)), hide(),
                        call([this, hands] { celebrateAt(hands); }), delay(1),
                        call([this] { ++drinksSold < kDrinksPerVisit ? initSellMode() : showResultLayer(); }),
                        removeSelf()));
}

} // namespace game
