/*
 * Runs either of two tasks on the same stocked shelves. createShelfScreen fills them through
 * articleByID and stock, then starts the task that fits the mode. When restocking, refills dragged
 * from the belt are counted as they land until none is left. When selling, takeOrder names the
 * wanted ids, offer prepares the shelf items, and a drop passes through dropIntoBasket, tickOff
 * and checkWave, which starts another wave or ends the task.
 */
#include "Classes/stations/ShelfStationForm.h"

#include "Classes/Entity/Player.h"

namespace game {
namespace {

constexpr int kWaves = 2;
/// The ids up to this one are shuffled among the upper shelves, the rest among the lowest.
constexpr int kUpperShelves = 8;
constexpr int kBroadRole = 2;
constexpr float kRoomForBroadRole = 50;
constexpr int kBasketDots = 5;
enum ZOrder { kCabinetsZ = 1, kBasketFrontZ = 10, kHeroZ = 51, kBeltZ = 52, kToolsZ = 53 };

} // namespace

void ShelfStationForm::createShelfScreen() {
    Node* cabinets = widget("Img_Cabinets");
    cabinets->setZOrder(kCabinetsZ);
    GTools::layoutRight(cabinets);

    Node* heroPanel = widget("Panel_Hero");
    heroPanel->setZOrder(kHeroZ);
    Node* dot = heroPanel->find("Img_Hero_Dot");
    // The dot has to move before addHero, which copies its position to the hero.
    if (servesCustomer() && Player::getInstance()->servedRole()->ID == kBroadRole) {
        dot->setPositionX(dot->position().x - kRoomForBroadRole);
    }
    enterFromLeft(addHero(heroPanel, dot));

    transferPanel = widget("Panel_Transfer");
    transferPanel->setZOrder(kBeltZ);
    transferPanel->setVisible(false);
    widget("Panel_Tools")->setZOrder(kToolsZ);
    widget("Panel_Tools")->setVisible(false);

    initGoods();
    servesCustomer() ? initSellMode() : initSupplyMode();
}

void ShelfStationForm::initGoods() {
    shelves = numbered(widget("Panel_Location"), "Panel_", kShelfCount);
    Node* groups = takeTemplates();
    // The first eight entries are ids 1 to 8 in random order, and larger ids follow. The loop
    // below uses the entry number as the shelf number, so ids above 8 land on the last four
    // shelves.
    std::vector<int> ids = drawDistinct(numbersFrom(1, kUpperShelves), kUpperShelves);
    for (const int id : drawDistinct(numbersFrom(kUpperShelves + 1, kShelfCount), kShelfCount)) ids.push_back(id);

    for (int shelf = 0; shelf < kShelfCount; ++shelf) {
        const ShelfArticle* article = articleByID(ids[shelf]);
        // An unknown article or a missing template group leaves the shelf empty. Places count from
        // 0 but template names from 1, so place 0 copies Item_1.
        Node* group = article ? groups->childByName(article->ConfigName) : nullptr;
        for (int place = 0; group && place < article->ConfigCount; ++place) {
            auto* original = group->seek<ImageView>(format("Item_%d", place + 1));
            if (original) shelfItems.push_back(stock(*article, original, shelf, place));
        }
    }
}

void ShelfStationForm::resetGoods() {
    for (ItemWidget* item : shelfItems) item->reset();
}

// Before opening

void ShelfStationForm::showBelt() {
    transferPanel->setVisible(true);
    GTools::layoutScaleX(transferPanel->find("Img_Transfer_Mask"));
    beltLayer = transferPanel->find("Panel_Transfer_Item");
    beltPlaces = numbered(transferPanel, "Panel_Item_", 2 * kBeltPlaces);
    for (int index = 0; index < 2 * kBeltPlaces; ++index) {
        const auto [window, place] = std::div(index, kBeltPlaces);
        // Index 8 gives window 1 and place 2, so across is 3/7 and the place lies about 1.43
        // window widths from the left. Dividing by seven keeps the six places off both edges.
        const float across = static_cast<float>(place + 1) / (kBeltPlaces + 1);
        beltPlaces[index]->setPositionX(winSize.width * (static_cast<float>(window) + across));
    }
}

ItemWidget* ShelfStationForm::addRefill(ImageView* picture, Vec2 position, ItemWidget* missing, Callback onLanded) {
    // addItem takes the resting position from the picture, so the picture is placed first.
    picture->setPosition(position);
    beltLayer->addChild(picture);
    ItemWidget* refill = addItem(picture, missing->itemType, missing->itemID);
    refill->setDefaultZOrder(kHeldZ);
    refill->touchZOrder = 0;
    refill->target = missing->image;
    refill->triggerCallback = [this, picture, missing, onLanded = std::move(onLanded)](ItemWidget* item) {
        // The refill is disabled at once so that it cannot be picked up again in flight, while the
        // missing item counts as done when the picture has landed.
        item->setEnabled(false);
        item->hasDone = true;
        const auto land = [=, this] {
            onLanded();
            missing->hasDone = true;
            celebrateAt(picture->worldPosition());
            if (++refillsLanded == std::ssize(refills)) showResultLayer();
        };
        picture->run(
            sequence(moveTo(0.3f, picture->convertToParent(missing->image->worldPosition())), hide(), call(land)));
    };
    refills.push_back(refill);
    return refill;
}

// For a customer

void ShelfStationForm::initSellMode() {
    Node* tools = widget("Panel_Tools");
    tools->setVisible(true);

    basket = tools->find<Widget>("Img_Basket_1");
    basket->setTouchEnabled(true);
    // Dots 0 to 4 get rising depths, all behind the basket's front at 10. Bought goods start at
    // dot 0 and take the depth of the dot they move to, which leaves four places for an order.
    for (int dot = 0; dot < kBasketDots; ++dot) basket->find(format("Img_Dot_%d", dot))->setZOrder(dot);
    basket->find("Img_Basket_2")->setZOrder(kBasketFrontZ);
    slideIn(basket, -basket->contentSize().width, 0.1f);

    Node* board = tools->find("Img_Tools_Board");
    GTools::layoutRight(board);
    boardItems = numbered<ImageView>(board, "Img_Tools_Item_", orderSize());
    slideIn(board, winSize.width + board->contentSize().width, 0.6f);

    resetSellMode();
}

void ShelfStationForm::resetSellMode() {
    boughtIds.clear();
    waveFinished = false;
    resetGoods();
    basket->find("Panel_Basket")->removeAllChildren();
    // The order must be drawn before offer looks the shelf items up in wantedIds.
    wantedIds = takeOrder();
    for (ItemWidget* item : shelfItems) offer(item);
    // With nothing on the shelves that was asked for, no drop could ever end the wave.
    if (!pickWantedItem()) checkWave();
}

void ShelfStationForm::delayResetSellMode() {
    for (ItemWidget* item : shelfItems) item->setEnabled(false);
    delayExecute(this, 1, [this] { resetSellMode(); });
}

void ShelfStationForm::offer(ItemWidget* item) {
    item->setEnabled(true);
    const int index = findIDInGoods(item->itemID);
    // An article that was not ordered can still be touched, but dropping it triggers nothing.
    if (index < 0) {
        item->touchCallback = [this](ItemWidget*) { complainAboutChoice(); };
        item->triggerCallback = item->releaseCallback = nullptr;
        return;
    }
    item->target = basket;
    item->setNodeIndex(index);
    item->touchCallback = [this](ItemWidget* held) {
        cancelGuide();
        hints().showSlideGuide(held->image->worldPosition(), basket->worldPosition());
        playSound(SOUND_ITEM_PICKED_UP);
    };
    item->triggerCallback = [this](ItemWidget* held) { dropIntoBasket(held); };
    item->releaseCallback = [this](ItemWidget*) {
        hints().hideTrack();
        showGuide();
    };
}

void ShelfStationForm::dropIntoBasket(ItemWidget* item) {
    // Several shelf items can share an id. Once one of them is in the basket, the others no longer
    // count.
    if (isFindBuyGoods(item->itemID)) return;
    boughtIds.push_back(item->itemID);
    item->setEnabled(false);
    item->hasDone = true;

    ImageView* bought = clone(item->image.get());
    item->image->setVisible(false);
    // The id has already been added, so the first article goes to dot 1 and the second to dot 2.
    const Node* dot = basket->find(format("Img_Dot_%zu", boughtIds.size()));
    bought->setScale(scaleInBasket(*item));
    bought->setPosition(basket->find("Img_Dot_0")->position());
    basket->find("Panel_Basket")->addChild(bought, dot->zOrder());
    bought->run(sequence(moveTo(0.5f, dot->position()), call([this, bought, index = item->nodeIndex()] {
                             celebrateAt(bought->worldPosition());
                             tickOff(index);
                         }),
                         delay(0.5f), call([this] { checkWave(); })));
}

void ShelfStationForm::checkWave() {
    // Every accepted drop checks the wave about a second later, so two quick drops may both find
    // the order complete; waveFinished lets one of them count.
    if (waveFinished || pickWantedItem()) return;
    waveFinished = true;
    hints().hideTrack();
    onWaveFinished(waveCount);
    // After the first wave the count becomes 1 and another order follows; after the second it
    // becomes 2 and the result is shown.
    ++waveCount < kWaves ? delayResetSellMode()
                         : delayExecute(
                               this, 1, [this] { showResultLayer(); });
}

ItemWidget* ShelfStationForm::pickWantedItem() const {
    Items wanted = shelfItems;
    // Bought ids are removed here because other copies of a bought article are still not marked as
    // done, and pickPending would return them.
    std::erase_if(wanted, [this](const ItemWidget* item) { return !item->target || isFindBuyGoods(item->itemID); });
    return pickPending(wanted);
}

} // namespace game
