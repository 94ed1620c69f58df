// A customer's candy: the order, the shovel and the bag.
#include "Classes/Entity/ItemList.h"
#include "Classes/stations/SugarForm.h"

namespace game {
namespace {

/// A bag this full counts as served, whatever is in it.
constexpr std::size_t kFullBag = 20;
// In units of distance per second: a way of 300 takes 0.5 s.
constexpr float kShovelSpeed = 600;
constexpr float kTipDegrees = -30;
constexpr float kTipSeconds = 0.2f;
constexpr float kShovelHomeSeconds = 0.5f;
/// Let go any lower, or up among the menu's buttons, too little of the shovel would be left to take hold of.
constexpr float kLowestRest = 16;
constexpr float kMenuHeight = 100;
constexpr int kOnShovelZ = 1;
constexpr int kInBagZ = 2;

/// Tips the shovel, calls back, and levels it again.
ActionPtr tip(Callback whenTipped = {}) {
    // The callback comes after 0.2 s, while the shovel is tipped; the whole takes 0.4 s.
    return sequence(rotateTo(kTipSeconds, kTipDegrees), call(std::move(whenTipped)), rotateTo(kTipSeconds, 0));
}

} // namespace

void SugarForm::initSellMode() {
    widget("Img_Cabinets_SugarBg")->setVisible(false);
    widget("Panel_Tools")->setVisible(true);
    slideIn(widget("Img_Basket"), -widget("Img_Hero_Dot")->position().x, 0.1f);
    orderBubble = widget("Img_Dialog");
    // The bubble has no size until ButtonAction gets it 0.6 s later. It must be set before
    // drawOrder, which fills in its pictures.
    orderBubble->setScale(0);
    delayExecute(this, 0.6f, [this] { ButtonAction(orderBubble); });
    drawOrder();

    bag = widget<ImageView>("Img_Bag");
    shovel = widget<Widget>("Img_Shovels");
    GTools::layoutRight(shovel);
    // Home is remembered after the layout has shifted the shovel; taken earlier, it would be the
    // unshifted spot.
    rememberHome(shovel);
    shovel->setTouchEnabled(true);
    shovel->setTouchListener(std::bind_front(&SugarForm::onShovelTouchCallback, this));
    showGuide();
}

// Picks one event at random and turns it into up to three wishes. Without events the order stays
// empty, and checkIsFinishBuySugar then holds at its first call.
void SugarForm::drawOrder() {
    const ItemList* store = ItemList::getInstance();
    if (const auto events = store->getSugarEventList(); !events.empty()) {
        const SugarEvent* event = pickRandom(events);
        order = {
            {event->Item1, event->Item1Count}, {event->Item2, event->Item2Count}, {event->Item3, event->Item3Count}};
    }
    std::erase_if(order, [&](const Wish& wish) { return !store->getSugarByID(wish.id); });

    hideWidgetItem(orderBubble);
    for (std::size_t line = 0; line < order.size(); ++line) {
        auto* picture = orderBubble->find<ImageView>(format("Img_Item%zu", line + 1));
        picture->loadTexture(store->getSugarByID(order[line].id)->SmallIcon);
        picture->setVisible(true);
    }
    refreshOrder();
}

void SugarForm::onShovelTouchCallback(Widget*, TouchEvent event) {
    followFinger(shovel);
    if (event == TouchEvent::Began) return cancelGuide();
    if (event == TouchEvent::Moved) return;
    // With a window 640 high this reaches from 16 up to 16 + 524 = 540, which is 100 below the
    // top.
    const Rect withinReach{{0, kLowestRest}, {winSize.width, winSize.height - kMenuHeight - kLowestRest}};
    if (event == TouchEvent::Cancelled || !withinReach.contains(shovel->position()))
        restoreWidgetPosition(shovel, kShovelHomeSeconds);
    // A shovel that is still moving, such as one being sent home or tipping, neither scoops nor
    // pours.
    if (!shovel->hasActions()) useShovel();
    showGuide();
}

void SugarForm::useShovel() {
    const Rect scoop = shovel->find("Panel_Shovels")->worldBox();
    // The bag is tested before the bins, so a shovel that touches both pours. Among bins the
    // lowest number wins.
    if (scoop.intersects(bag->worldBox())) return playBuySugarAnimation1();
    for (int bin = 0; bin < kBins; ++bin) {
        if (scoop.intersects(bins[bin]->worldBox())) return onCollidWithItem(bin);
    }
}

void SugarForm::onCollidWithItem(int bin) {
    // The candy is taken once the shovel is level again, not at the moment it is tipped.
    shovel->run(sequence(tip(), call([this, bin] { takeCandyFrom(bin); })));
}

void SugarForm::takeCandyFrom(int bin) {
    // `hasDone` marks candies that have left the bin, so each can be scooped once. An empty bin
    // gives nothing.
    const auto next = std::ranges::find(candies[bin], false, &ItemWidget::hasDone);
    if (next == candies[bin].end()) return;
    SugarWidget* candy = *next;
    candy->hasDone = true;
    onShovel.push_back(candy);
    // The new candy is already counted, so the first one goes to Img_Shovels_Dot_1.
    if (const Node* place = shovel->seek(format("Img_Shovels_Dot_%zu", onShovel.size()))) {
        shovel->addChild(candy->image, kOnShovelZ);
        candy->image->setPosition(place->position());
        playSound(SOUND_CANDY_SCOOPED);
    }
    if (std::ssize(onShovel) >= kShovelCapacity) playBuySugarAnimation1();
}

void SugarForm::playBuySugarAnimation1() {
    const Vec2 overBag = bag->find("Img_Dot_0")->worldPosition();
    // Touch stays off until the shovel is home again, so that a finger cannot drag it away from
    // the bag halfway through pouring.
    shovel->setTouchEnabled(false);
    shovel->run(sequence(moveTo(distance(shovel->worldPosition(), overBag) / kShovelSpeed, overBag),
                         tip([this] { playBuySugarAnimation2(); }), moveTo(kShovelHomeSeconds, homeOf(shovel)),
                         call([this] { shovel->setTouchEnabled(true); })));
}

void SugarForm::playBuySugarAnimation2() {
    playSound(SOUND_CANDY_POURED);
    // The first candy with a place in the bag takes this callback and leaves an empty one for the
    // others, so a pour is checked once. By the time it lands, 0.5 s later, the loop has put the
    // whole load into `inBag`.
    Callback checkOnce = [this] {
        if (checkIsFinishBuySugar()) playFinishBuyAnimation();
    };
    // The shovel is emptied here, before the candies are handled, and can be filled anew.
    for (SugarWidget* candy : std::exchange(onShovel, {})) {
        inBag.push_back(candy);
        const Node* place = bag->seek(format("Img_Dot_%zu", inBag.size()));
        if (!place) continue;
        bag->addChild(candy->image, kInBagZ);
        candy->image->setPosition(bag->find("Img_Dot_0")->position());
        candy->image->run(sequence(moveTo(0.2f, bag->find("Img_Dot_0_1")->position()), moveTo(0.3f, place->position()),
                                   call(std::exchange(checkOnce, {}))));
    }
}

int SugarForm::missingInBag(int id) const {
    int wanted = 0;
    for (const Wish& wish : order) {
        // Two wishes for one kind count as the larger, not the sum: 3 and 5 make 5. With 2 of them
        // in the bag, 3 are missing. A surplus, or a kind nobody asked for, gives 0.
        if (wish.id == id) wanted = std::max(wanted, wish.count);
    }
    return std::max(0, wanted - static_cast<int>(std::ranges::count(inBag, id, &ItemWidget::itemID)));
}

bool SugarForm::checkIsFinishBuySugar() {
    // A full bag ends the sale before the wishes are looked at.
    if (inBag.size() >= kFullBag) return true;
    refreshOrder();
    return std::ranges::none_of(order, [this](const Wish& wish) { return missingInBag(wish.id) > 0; });
}

void SugarForm::refreshOrder() {
    for (std::size_t line = 0; line < order.size(); ++line) {
        Node* picture = orderBubble->find(format("Img_Item%zu", line + 1));
        // Lines that ask for the same kind show the same number. At 0 the number gives way to the
        // tick.
        const int missing = missingInBag(order[line].id);
        auto* number = picture->find<Label>("Lable_Number1");
        number->setString(std::to_string(missing));
        number->setVisible(missing > 0);
        picture->find("Img_Ok")->setVisible(missing == 0);
    }
}

void SugarForm::playFinishBuyAnimation() {
    const auto closeBag = [this] {
        bag->loadTexture("imgs/sugar/ani_sugar_bag_4.png");
        bag->find<ImageView>("Img_Bag_Mask")->loadTexture("imgs/sugar/ani_sugar_bag_3.png");
    };
    celebrateAt(bag->worldBox().center());
    // The bag closes after 0.3 s and the result follows 0.3 s later, leaving the closed bag in
    // view for a moment.
    run(sequence(delay(0.3f), call(closeBag), delay(0.3f), call([this] { showResultLayer(); })));
}

} // namespace game
