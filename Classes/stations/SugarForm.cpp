// The bins, and sorting them before the store opens.
#include "Classes/stations/SugarForm.h"

#include "Classes/Entity/ItemList.h"

namespace game {
namespace {

// Four of a bin's six places are filled for sorting, 32 candies in 48 places. The two spare places
// let a candy come home before the strangers in its bin have left.
constexpr int kCandiesToSortPerBin = 4;
constexpr Vec2 kNoticeRise{0, 100};

} // namespace

void SugarForm::createUI() {
    loadScreen("ui/UI_Sugar.csb");
    enterFromLeft(addHero(widget("Panel_Hero"), widget("Img_Hero_Dot")));
    for (const char* name : {"Img_Cabinets", "Img_Cabinets_Make1", "Img_Cabinets_Make2", "Panel_GroupName"})
        GTools::layoutRight(widget(name));
    // The candies and bins must exist before either mode starts: initSupplyMode shuffles the
    // candies, and the shovel of the sell mode is tested against the bins.
    initGoods();
    servesCustomer() ? initSellMode() : initSupplyMode();
}

void SugarForm::onScheduleGuide() {
    std::vector<ItemWidget*> useful;
    std::ranges::copy_if(getItems(), std::back_inserter(useful), [this](const ItemWidget* candy) {
        // With a customer, a candy is worth pointing at while the bag still lacks its kind. In
        // sorting it is one that can still be dragged, since onWidgetTriggerCollision disables
        // those it accepts.
        return servesCustomer() ? missingInBag(candy->itemID) > 0 : candy->isEnabled();
    });
    const ItemWidget* candy = pickPending(useful);
    if (!candy) return;
    hints().showIndicator(candy->image->worldPosition());
    // The shovel is set by initSellMode alone, so sorting shows just the indicator.
    if (shovel) hints().showSlideGuide(shovel->worldPosition(), candy->image->worldPosition());
}

void SugarForm::initGoods() {
    pictures = takeTemplates();
    bins = numbered(widget("Panel_Location"), "Panel_", kBins);
    // The zeros that the array starts with would count as occupied places and fail
    // checkSupplyItem, so each place has to be marked empty first.
    places.fill(kEmptyPlace);
    const int perBin = servesCustomer() ? kPlacesPerBin : kCandiesToSortPerBin;
    for (int bin = 0; bin < kBins; ++bin) {
        bins[bin]->setTag(bin + 1);
        const SugarItem* kind = ItemList::getInstance()->getSugarByID(bin + 1);
        for (int place = 0; kind && place < perBin; ++place) addCandy(*kind, bin, place);
    }
}

void SugarForm::addCandy(const SugarItem& kind, int bin, int place) {
    // Places are numbered through all bins: place 3 of bin 2 is 2 * 6 + 3 = 15. Dividing by 6
    // gives the bin back, which checkSupplyItem relies on.
    const int placeNumber = bin * kPlacesPerBin + place;
    places[placeNumber] = kind.ID;
    const ImageView* original = getConfig(bin, place);
    if (!original) return;
    ImageView* picture = clone(original);
    picture->setPosition(getConfigPosition(bin, place));
    picture->setNodeIndex(placeNumber);
    rootNode->addChild(picture);

    auto* candy = addItem<SugarWidget>(picture, EGameItemType_Sugar, kind.ID);
    // The candy's own index is its home bin and survives the shuffle, while `binIndex` is where it
    // lies now and is swapped. The picture's index, set above, is the place it was made for.
    candy->setNodeIndex(bin);
    candy->binIndex = placeNumber;
    candy->setDefaultZOrder(kind.BaseZOrder + place);
    candy->setDefaultScale(kind.TargetScale);
    candy->touchScale = kind.StandScale;
    candy->target = candy->bin = bins[bin];
    // Candies start out disabled. swapWidget enables them for sorting; in the sell mode they stay
    // so and are taken by the shovel instead.
    candy->setEnabled(false);
    candies[bin].push_back(candy);
}

// Templates are found by the kind's ConfigName and a number from 1, so place 0 is "Item_1". An
// unknown kind, group or item gives null.
ImageView* SugarForm::getConfig(int bin, int place) const {
    const SugarItem* kind = ItemList::getInstance()->getSugarByID(bin + 1);
    Node* group = kind ? pictures->seek(kind->ConfigName) : nullptr;
    return group ? group->seek<ImageView>(format("Item_%d", place + 1)) : nullptr;
}

Vec2 SugarForm::getConfigPosition(int bin, int place) const {
    const Node* original = getConfig(bin, place);
    // A place without a template falls back to the position of the bin itself.
    return bins[bin]->worldPosition() + (original ? original->position() : Vec2{});
}

void SugarForm::initSupplyMode() {
    widget("Panel_GroupName")->setVisible(true);
    widget("Img_Basket")->setVisible(false);
    // Shuffling comes before the drop, because the loop below reads the default positions that
    // swapWidget exchanges.
    shuffle();
    for (const ItemWidget* candy : getItems()) {
        candy->image->setPosition(candy->getDefaultPosition() + Vec2{0, winSize.height});
        // Half a second of waiting and half a second of falling bring the candies down after 1 s,
        // when the sound below is due.
        candy->image->run(sequence(delay(0.5f), moveTo(0.5f, candy->getDefaultPosition())));
    }
    for (int bin = 0; bin < kBins; ++bin) delayExecute(this, 1, [] { playSound(SOUND_CANDY_MIXED_UP); });
    showGuide();
    playSound(VOICE_PROMPT_CANDY);
}

void SugarForm::shuffle() {
    for (int bin = 0; bin < kBins; ++bin) {
        // Partners are the candies of all other kinds, including those already swapped, so one
        // candy can change places several times. `isTaken` only spares the candy whose turn it is.
        std::vector<SugarWidget*> partners;
        for (int other = 0; other < kBins; ++other) {
            if (other != bin) std::ranges::copy(candies[other], std::back_inserter(partners));
        }
        for (SugarWidget* candy : candies[bin]) {
            // Without partners a candy is swapped with itself. It keeps its place but still gets
            // its callbacks and is enabled.
            if (!candy->isTaken) swapWidget(candy, partners.empty() ? candy : pickRandom(partners));
        }
    }
}

// Exchanges what belongs to the place (order, scale, position, place number) and leaves what
// belongs to the candy: its kind, home bin and target.
void SugarForm::swapWidget(SugarWidget* a, SugarWidget* b) {
    const auto exchange = [a, b](auto get, auto set) {
        const auto ofA = std::invoke(get, a);
        std::invoke(set, a, std::invoke(get, b));
        std::invoke(set, b, ofA);
    };
    exchange(&ItemWidget::getDefaultZOrder, &ItemWidget::setDefaultZOrder);
    exchange(&ItemWidget::getDefaultScale, &ItemWidget::setDefaultScale);
    exchange(&ItemWidget::getDefaultPosition, &ItemWidget::setDefaultPosition);
    std::swap(a->touchScale, b->touchScale);
    std::swap(a->binIndex, b->binIndex);

    for (SugarWidget* candy : {a, b}) {
        // This needs the place numbers already swapped. If kind 1 lay in place 2 and kind 3 in
        // place 14, places[2] becomes 3 and places[14] becomes 1.
        places[candy->binIndex] = candy->itemID;
        candy->touchCallback = [this, candy](ItemWidget*) { onWidgetTouchBegin(candy); };
        candy->triggerCallback = [this, candy](ItemWidget*) { onWidgetTriggerCollision(candy); };
        candy->releaseCallback = [this, candy](ItemWidget*) { onWidgetTouchRelease(candy); };
        candy->setEnabled(true);
        candy->isTaken = true;
    }
}

Node* SugarForm::labelOf(const SugarWidget* candy) const {
    return rootNode->seek(format("Item_GroupName_%d", candy->itemID));
}

void SugarForm::onWidgetTouchBegin(SugarWidget* candy) {
    candy->image->stopAllActions(); // It may have been caught while dropping in.
    if (Node* label = labelOf(candy)) {
        label->stopAllActions();
        label->run(repeatForever(sequence(fadeOut(0.5f), fadeIn(0.5f))));
    }
    cancelGuide();
    playSound(SOUND_ITEM_PICKED_UP);
}

void SugarForm::onWidgetTouchRelease(SugarWidget* candy) {
    if (Node* label = labelOf(candy)) {
        label->stopAllActions();
        // Stopping the blinking can leave the label half faded, so its opacity is set back.
        label->setOpacity(kOpaque);
    }
    showGuide();
}

void SugarForm::onWidgetTriggerCollision(SugarWidget* candy) {
    candy->setEnabled(false); // This ends the drag, also when the candy is turned away.
    // Looks for the first free place of the home bin. Bin 2 owns places 12 to 17; with 12 and 13
    // occupied, `place` ends at 2 and the candy goes to 14. Reaching 6 means that the bin is full.
    const int bin = candy->nodeIndex(), firstPlace = bin * kPlacesPerBin;
    int place = 0;
    while (place < kPlacesPerBin && places[firstPlace + place] != kEmptyPlace) ++place;
    if (place == kPlacesPerBin) {
        showBinIsFull(candy->bin);
        candy->setEnabled(true);
        return candy->restoreItem();
    }

    candy->hasDone = true;
    candy->placeIndex = firstPlace + place;
    // The places are updated before the picture moves, so a candy dropped during those 0.2 s finds
    // this one occupied.
    places[candy->binIndex] = kEmptyPlace;
    places[candy->placeIndex] = candy->itemID;
    candy->image->run(sequence(moveTo(0.2f, getConfigPosition(bin, place)), call([this, candy, place] {
                                   // Until now the defaults were those of the old place. They are
                                   // replaced before restoreItem is called, and the check for the
                                   // end waits until the candy has landed.
                                   candy->setDefaultZOrder(candy->record->BaseZOrder + place);
                                   candy->setDefaultPosition(candy->image->position());
                                   candy->restoreItem();
                                   checkSupplyItem() ? showResultLayer() : showGuide();
                               })));
}

void SugarForm::showBinIsFull(const Node* bin) {
    Node* notice = rootNode->seek("Item_Group_Full");
    if (!notice) return;
    // A second refusal may come while the notice is still rising; it then starts afresh at the new
    // bin.
    notice->stopAllActions();
    notice->setPosition(notice->convertToParent(bin->worldBox().center()));
    notice->setVisible(true);
    notice->run(sequence(moveBy(0.5f, kNoticeRise), hide()));
}

bool SugarForm::checkSupplyItem() const {
    for (int number = 0; number < std::ssize(places); ++number) {
        // Empty places pass. Place 13 belongs to bin 13 / 6 = 2 and so must hold kind 3.
        if (places[number] != kEmptyPlace && places[number] != number / kPlacesPerBin + 1) return false;
    }
    return true;
}

} // namespace game
