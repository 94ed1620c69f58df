/*
 * Runs the vegetable shelves before opening and for a customer. Before opening, drawn pieces turn
 * rotten and are dragged onto the belt; when the last one has landed, the belt moves one window to
 * the left and brings in the fresh ones, which are dragged back to the shelves. The shelf widgets
 * stay throughout and change their pattern between Fresh, Rotten and Gone. rottenPieces, refills
 * and isRestocking tell the guide which piece to point at next. For a customer, a list is drawn
 * from the known articles and ticked off on the board.
 */
#include "Classes/stations/VegatableForm.h"

#include "Classes/Entity/ItemList.h"

namespace game {
namespace {

constexpr int kShelvesPerRow = 4;
constexpr int kRows = 3;
constexpr int kPlaceholderOpacity = 100;
constexpr int kOnBeltZ = 10;

/// The front of a row's crates stands at the z of the next row, whose pieces come later and so cover it.
constexpr int zOfRow(int row) { return 10 * (row + 1); }

} // namespace

void VegatableForm::createUI() {
    loadScreen("ui/UI_Vegatable.csb");
    int row = 0;
    for (Node* crateFronts : numbered(rootNode, "Img_Cabinets_Mask_", kRows)) {
        // The first front gets z 20: above the pieces of shelves 0 to 3, which start at 10, and
        // level with the start of shelves 4 to 7. The fronts must be placed before
        // createShelfScreen adds the pieces.
        crateFronts->setZOrder(zOfRow(++row));
        GTools::layoutRight(crateFronts);
    }
    createShelfScreen();
    if (customer) showGuide();
}

const ShelfArticle* VegatableForm::articleByID(int id) const { return ItemList::getInstance()->getVegatableByID(id); }

ItemWidget* VegatableForm::stock(const ShelfArticle& article, ImageView* original, int shelfIndex, int place) {
    const Node* shelf = shelves[shelfIndex];
    // The picture's own position serves as an offset from the shelf, and only its x follows the
    // shelf's scale: with scale 0.5 an offset of (40, 10) becomes (20, 10).
    original->setPosition(shelf->worldPosition() + original->position() * Vec2{shelf->scale().x, 1});
    // Shelf 5, place 2 gives row 1 and z 20 + 2 = 22. A place of 10 or more would reach the z of
    // the row's crate front.
    rootNode->addChild(original, zOfRow(shelfIndex / kShelvesPerRow) + place);
    auto* piece = addItem<VegatableWidget>(original, EGameItemType_Vegatable, article.ID);
    piece->setItemPattern(VegatableWidget::Fresh);
    piece->setDefaultScale(shelf->scale().x * article.StandScale);
    piece->touchScale = article.TargetScale;
    return piece;
}

// Before opening: out with the rotten

void VegatableForm::initSupplyMode() {
    showBelt();
    for (ItemWidget* item : drawItemsForBelt()) {
        auto* piece = static_cast<VegatableWidget*>(item);
        // Read before spoil, which lengthens the list. The rotten piece and its replacement share
        // the number, the latter kBeltPlaces further on, in the part of the belt that comes into
        // view later.
        const int place = static_cast<int>(rottenPieces.size());
        spoil(piece, beltPlace(place));
        addFreshPiece(piece, beltPlace(kBeltPlaces + place));
    }
    showGuide();
    playSound(VOICE_PROMPT_ROTTEN);
    // With nothing to throw out, no landing would ever start the belt, so the station ends here.
    if (rottenPieces.empty()) showResultLayer();
}

void VegatableForm::spoil(VegatableWidget* piece, Vec2 placeOnBelt) {
    rottenPieces.push_back(piece);
    piece->setItemPattern(VegatableWidget::Rotten);

    // The faint picture is both the drop target and the sign of where to drop; it shows only while
    // the piece is held.
    auto* placeholder = make<ImageView>(piece->record->GoodIcon);
    placeholder->setScale(piece->record->TargetScale);
    placeholder->setPosition(placeOnBelt);
    placeholder->setOpacity(kPlaceholderOpacity);
    placeholder->setVisible(false);
    beltLayer->addChild(placeholder);

    piece->target = placeholder;
    piece->touchCallback = [this, placeholder](ItemWidget*) {
        placeholder->setVisible(true);
        cancelGuide();
        playSound(SOUND_ITEM_PICKED_UP);
    };
    piece->triggerCallback = [this](ItemWidget* held) { dropOnBelt(held); };
    piece->releaseCallback = [this, placeholder](ItemWidget*) {
        placeholder->setVisible(false);
        showGuide();
    };
}

void VegatableForm::dropOnBelt(ItemWidget* piece) {
    piece->setEnabled(false);
    piece->hasDone = true;
    // A copy goes to the belt and travels off with it, while the piece keeps its place on the
    // shelf for the restocking.
    ImageView* waste = clone(piece->image.get());
    piece->image->setVisible(false);
    beltLayer->addChild(waste, kOnBeltZ);
    waste->run(sequence(moveTo(0.5f, piece->target->position()), call([this, waste] {
                            celebrateAt(waste->worldPosition());
                            // Counted on landing and not on the drop, so the belt does not start
                            // while a piece is still in flight.
                            ++rottenLanded;
                            checkRemoveBadItem() ? moveTransfer() : showGuide();
                        })));
}

void VegatableForm::moveTransfer() {
    const Vec2 oneWindowLeft{-winSize.width, 0};
    playSound(SOUND_BELT_RUNS);
    // The pieces and the belt's picture are separate nodes; the same distance in the same time
    // keeps them together.
    beltLayer->run(moveBy(1, oneWindowLeft));
    transferPanel->find("Img_Transfer")->run(sequence(moveBy(1, oneWindowLeft), call([this] { initSupplyMode2(); })));
}

// Before opening: in with the fresh

void VegatableForm::addFreshPiece(VegatableWidget* rotten, Vec2 placeOnBelt) {
    ItemWidget* fresh = addRefill(make<ImageView>(rotten->record->GoodIcon), placeOnBelt, rotten, [this, rotten] {
        rotten->setItemPattern(VegatableWidget::Fresh);
        if (!checkSupplyItem()) showGuide();
    });
    fresh->setEnabled(false); // Until the belt has stopped.
    // The reverse of a shelf piece: it rests at the belt's scale and takes the shelf's while held.
    fresh->setDefaultScale(rotten->record->TargetScale);
    fresh->touchScale = rotten->record->StandScale;
    fresh->touchCallback = [this](ItemWidget* held) {
        cancelGuide();
        hints().showIndicator(held->target->worldPosition());
        playSound(SOUND_ITEM_PICKED_UP);
    };
    fresh->releaseCallback = [this](ItemWidget*) { showGuide(); };
}

void VegatableForm::initSupplyMode2() {
    isRestocking = true;
    resetGoods();
    // The rotten pieces vanish from the shelves, and each turns Fresh again once its replacement
    // is in place.
    for (VegatableWidget* piece : rottenPieces) piece->setItemPattern(VegatableWidget::Gone);
    for (ItemWidget* fresh : refills) fresh->setEnabled(true);
    showGuide();
    playSound(VOICE_PROMPT_FRESH);
}

// For a customer

std::vector<int> VegatableForm::takeOrder() {
    std::vector<int> known = numbersFrom(1, kShelfCount);
    // Numbers without an article are dropped here, since scaleInBasket uses the article of an item
    // without a check.
    std::erase_if(known, [this](int id) { return !articleByID(id); });
    std::vector<int> list = drawDistinct(known, boardItems.size());
    for (std::size_t i = 0; i < boardItems.size(); ++i) {
        boardItems[i]->loadTexture(i < list.size() ? ItemList::getInstance()->getVegatableByID(list[i])->Icon : "");
        hideSubWidgetByName(boardItems[i], "Img_Ok");
    }
    return list;
}

void VegatableForm::tickOff(int index) {
    Node* tick = boardItems[index]->find("Img_Ok");
    tick->setVisible(true);
    ButtonAction(tick);
}

void VegatableForm::onWaveFinished(int wavesBefore) {
    logDebug("*************   _countSellWave = %d", wavesBefore);
    showGuide();
}

void VegatableForm::onScheduleGuide() {
    const ItemWidget* next = customer       ? pickWantedItem()
                             : isRestocking ? pickPending(refills)
                                            : pickPending(rottenPieces);
    if (next) hints().showIndicator(next->image->worldPosition());
}

} // namespace game
