// The repair layer: the toy grows out of its shelf and is sewn, wiped, or has its missing pieces put back.
#include "Classes/stations/ToyForm.h"

namespace game {
namespace {

constexpr float kShelfScale = 0.3f;
constexpr int kRepairNodeTag = 1000;
constexpr int kStitchTag = 2000;
// Three stitches need four pictures, Img_Repair_Damage1 to 4: each stitch replaces one by the
// next, and the last shows the finished seam.
constexpr int kStitches = 3;
constexpr float kNeedleAwaySeconds = 3;
constexpr float kRagRadius = 30;
constexpr double kCleanBelow = 0.1;
constexpr int kMissingChips = 3;
enum ZOrder { kRepairNodeZ = 1, kStitchZ = 2, kTrayZ = 10 };

void hideStepGuide() {
    hints().hideGuide();
    hints().hideCircle();
}

// A tool's home is relative to the tray, so the result depends on where the tray stands at the
// time of the call.
Vec2 worldHomeOf(const Node* tool) { return tool->parent()->convertToWorld(homeOf(tool)); }

/// A tool has one place on a short tray, and the loose pieces three on a tall one. A place shows while what
/// belongs there is in the hand.
void fitTray(ImageView* tray, Widget* tool, const char* toolSpot) {
    constexpr float kWidth = 176, kTall = 440, kShort = 220, kTopSpot = 352, kSpotStep = 127, kLip = 4;
    // A null tool means loose pieces: the tall tray with three spots, at heights 352, 225 and 98.
    // A tool gets the short tray and the first spot alone, moved below to height 220 / 2 + 4 =
    // 114.
    tray->fixSize({kWidth, tool ? kShort : kTall});
    for (int number = 1; number <= kMissingChips; ++number) {
        auto* spot = tray->find<ImageView>(format("Img_Tray_Spot%d", number));
        spot->setVisible(!tool || number == 1);
        spot->loadTexture(tool ? toolSpot : "toy_tray_spot.png");
        spot->setPosition({kWidth / 2, kTopSpot - kSpotStep * static_cast<float>(number - 1)});
    }
    if (!tool) return;
    const Vec2 place{kWidth / 2, kShort / 2 + kLip};
    tray->find("Img_Tray_Spot1")->setPosition(place);
    tool->setPosition(place);
    // The tool has been moved, so the home remembered by prepareRepairTools no longer fits this
    // tray.
    rememberHome(tool);
}

} // namespace

void ToyForm::prepareRepairTools() {
    tray = repairPanel->find<ImageView>("Img_Tray");
    tray->setZOrder(kTrayZ);
    needle = tray->find<Widget>("Img_Neelde");
    needle->setTouchListener(std::bind_front(&ToyForm::onTouchNeedleCallback, this));
    rag = tray->find<Widget>("Img_Rag");
    rag->setTouchListener(std::bind_front(&ToyForm::onTouchRagCallback, this));
    for (Widget* tool : {needle, rag}) {
        // Without this, the opacity of 0 that showNeedleHeld gives the needle would also hide the
        // animation inside it.
        tool->setCascadeOpacity(false);
        rememberHome(tool);
    }
}

void ToyForm::showRepairLayer() {
    struct Repair {
        void (ToyForm::*start)();
        void (ToyForm::*showStepGuide)();
    };
    // The entries are indexed by RepairType and must keep the order of that enum: 0 sewing, 1
    // wiping, 2 chips.
    static constexpr Repair kRepairs[] = {{&ToyForm::startSewing, &ToyForm::showSewingStepGuide},
                                          {&ToyForm::startWiping, &ToyForm::showCleaningStepGuide},
                                          {&ToyForm::startChips, &ToyForm::showChipsStepGuide}};
    const ToyItem& record = *toyInRepair()->record;
    cancelGuide();
    hideBanner();
    repairPanel->setVisible(true);

    repairNode = loadLayout("ui/UI_Toy_Repair.csb");
    repairNode->setTag(kRepairNodeTag);
    // The layer starts small on top of the toy and grows to full size in the middle of the screen
    // within 1 s. finishRepaireLayer plays the same way back.
    repairNode->setPosition(topOf(toyInRepair()));
    repairNode->setScale(kShelfScale);
    repairPanel->addChild(repairNode, kRepairNodeZ);
    repairNode->run(spawn(moveTo(1, winSize.center()), scaleTo(1, 1)));
    // One layout holds the pictures of several toys; all are hidden before the one named by the
    // record is shown.
    hideWidgetItem(repairNode);
    repairItem = repairNode->find(record.RepairConfigName);
    repairItem->setVisible(true);

    // A type outside the table has no repair. The toy then goes straight back as done, and the
    // table is not read out of bounds.
    if (record.RepairType < Sewing || record.RepairType > Chips) return finishRepaireLayer();
    const Repair& repair = kRepairs[record.RepairType];
    tray->setVisible(true);
    tray->setPosition(widget("Img_Tray_Dot2")->position());
    // Everything on the tray is hidden first; the start method of the repair then shows what it
    // needs, so it has to run after this.
    hideWidgetItem(tray);
    // The tray waits until the toy has grown, slides in for 1 s and then shows the guide. This is
    // started before the repair itself, because startChips may finish at once and
    // finishRepaireLayer must be able to stop it.
    tray->run(sequence(delay(1), moveTo(1, widget("Img_Tray_Dot1")->position()),
                       call(std::bind_front(repair.showStepGuide, this))));
    (this->*repair.start)();
}

void ToyForm::takeUpTool(Widget* tool) {
    // The tool may be caught on its way home, and that movement would pull against the finger.
    tool->stopAllActions();
    hideStepGuide();
    playSound(SOUND_ITEM_PICKED_UP);
}

void ToyForm::finishRepaireLayer() {
    hideStepGuide();
    // Stopping the tray also drops a step guide that is still waiting at the end of its sequence.
    tray->stopAllActions();
    tray->setVisible(false);
    repairNode->stopAllActions();
    // handToyBack clears the pointers to this node just before the node removes itself.
    repairNode->run(sequence(spawn(moveTo(1, topOf(toyInRepair())), scaleTo(1, kShelfScale)),
                             call([this] { handToyBack(); }), removeSelf()));
}

void ToyForm::handToyBack() {
    // All three lie within the node about to go. A null `repairNode` also lets the next toy be
    // tapped.
    repairNode = repairItem = dirtLayer = nullptr;
    // The pieces hang on the tray, which outlives the repair, so they would not go away with the
    // repair node.
    for (ItemWidget* piece : chipPieces) piece->image->removeFromParent();
    chipPieces.clear();
    repairPanel->setVisible(false);

    ToyWidget* toy = toyInRepair();
    toy->setStatus(ToyWidget::Whole);
    toy->image->setVisible(true);
    toy->setEnabled(false);
    // This has to be set before checkAllRepaireFinish below, which would otherwise miss the toy
    // just repaired.
    toy->hasDone = true;
    celebrateAt(topOf(toy));
    checkAllRepaireFinish() ? showResultLayer() : showGuide();
}

// Sewing

void ToyForm::startSewing() {
    stitchCount = 0;
    fitTray(tray, needle, "toy_tray_spot_sewing.png");
    restoreWidgetPosition(needle, 0);
    // An earlier sewing ends with the needle hidden and disabled, so both are undone for the next
    // toy.
    needle->setVisible(true);
    needle->setTouchEnabled(true);
}

void ToyForm::onTouchNeedleCallback(Widget*, TouchEvent event) {
    followFinger(needle);
    if (event == TouchEvent::Began) {
        takeUpTool(needle);
        showNeedleHeld(true);
    } else if (event == TouchEvent::Moved) {
        // The first tear is the target for all three stitches, even after finishStitch has hidden
        // it; the guide points there too.
        if (needle->find("Img_Neelde_Block")->worldBox().intersects(tear(1)->worldBox())) stitch();
    } else {
        showNeedleHeld(false);
        restoreWidgetPosition(needle, kWayHomeSeconds);
        showSewingStepGuide();
    }
}

void ToyForm::showNeedleHeld(bool held) {
    // Opacity is used instead of visibility, since hiding the needle outright would hide its
    // animation as well.
    needle->setOpacity(held ? 0 : kOpaque);
    needle->find("Img_Neelde_Animation")->setVisible(held);
}

// Takes the needle out of play and runs the stitch animation, whose end calls finishStitch.
// `stitchCount` still holds the stitches finished before this one: at the third it is 2, and 2 + 1
// < 3 fails, so the needle is not brought back.
void ToyForm::stitch() {
    showNeedleHeld(false);
    needle->setVisible(false);
    needle->setTouchEnabled(false);
    // After the last stitch the needle stays away.
    if (stitchCount + 1 < kStitches) restoreAndDisableWidget(needle, kNeedleAwaySeconds);

    // The animation belongs to the panel and not to the repair node, so it survives the repair and
    // is reused, with its listener set once.
    if (!stitchAnimation) {
        stitchAnimation = make<Skeleton>("skeleton/button/skeleton.json");
        stitchAnimation->setTag(kStitchTag);
        stitchAnimation->setScale(0.7f);
        stitchAnimation->setRotation(-10);
        stitchAnimation->setCompleteListener([this](const std::string&) { finishStitch(); });
        repairPanel->addChild(stitchAnimation, kStitchZ);
    }
    stitchAnimation->setVisible(false);
    stitchAnimation->setPosition(repairItem->find(format("Img_Repair_Dot%d", stitchCount + 1))->worldPosition());
    stitchAnimation->setAnimation("animation", false);
    stitchAnimation->run(sequence(delay(0.5f), show(), call([] { playSound(SOUND_APPEARS); })));
}

void ToyForm::finishStitch() {
    stitchAnimation->setVisible(false);
    // The first stitch raises the count to 1, hides tear 1 and shows tear 2. The third hides tear
    // 3 and shows tear 4, which fades for 1 s before the layer closes.
    tear(++stitchCount)->setVisible(false);
    Node* seam = tear(stitchCount + 1);
    seam->setVisible(true);
    celebrateAt(seam->worldPosition());
    if (stitchCount < kStitches) return showSewingStepGuide();
    seam->run(sequence(fadeOut(1), call([this] { finishRepaireLayer(); })));
}

void ToyForm::showSewingStepGuide() {
    hints().showSlideGuide(worldHomeOf(needle), tear(1)->worldPosition());
    hints().showCircle(tear(1)->worldPosition());
}

// Wiping

void ToyForm::startWiping() {
    fitTray(tray, rag, "toy_tray_spot_wiping.png");
    rag->setVisible(true);
    rag->setTouchEnabled(true);
    // As a child of the toy's picture the dirt grows and shrinks with it, and is removed along
    // with the repair node.
    repairItem->addChild(dirtLayer = make<DirtLayer>(toyInRepair()->record->RepiareMask, kRagRadius));
    hideSubWidgetByName(repairItem, "Img_Repair_Mask");
}

void ToyForm::onTouchRagCallback(Widget*, TouchEvent event) {
    followFinger(rag);
    if (event == TouchEvent::Began) {
        takeUpTool(rag);
        return playLoopedSound(SOUND_WIPER_LOOP);
    }
    // Wiping happens at the rag's own dot, not at the finger.
    if (event == TouchEvent::Moved) return dirtLayer->wipeAt(rag->find("Img_Rag_Dot")->worldPosition());

    stopSounds(); // First, since it ends every effect and would cut the chime short.
    restoreWidgetPosition(rag, kWayHomeSeconds);
    if (!checkRagCleanFinish()) return showCleaningStepGuide();
    // Without this the rag could be taken up again during the fade, and letting go would finish
    // the repair a second time.
    rag->setTouchEnabled(false);
    celebrateAt(repairNode->worldPosition());
    dirtLayer->run(sequence(fadeOut(0.5f), call([this] { finishRepaireLayer(); })));
}

// Less than a tenth may be left: a share of 0.09 is enough, 0.1 is not.
bool ToyForm::checkRagCleanFinish() const { return dirtLayer->dirtyShare() < kCleanBelow; }

void ToyForm::showCleaningStepGuide() { hints().showSlideGuide(worldHomeOf(rag), repairNode->worldPosition()); }

// Chips

void ToyForm::startChips() {
    fitTray(tray, nullptr, nullptr);
    const std::vector<Node*> trayDots = numbered(tray, "Img_Chips_Dot", kMissingChips);
    // With a ChipsCount of 5, distinct numbers are drawn from 0 to 4. Each piece takes the dot
    // numbered by the pieces already there, which addChipPiece raises by one.
    for (const int index : drawDistinct(numbersFrom(0, toyInRepair()->record->ChipsCount - 1), kMissingChips))
        addChipPiece(index, trayDots[chipPieces.size()]);
    // Otherwise the end is reached only from a fitted piece, so without pieces the layer would
    // stay open.
    if (chipPieces.empty()) finishRepaireLayer();
}

void ToyForm::addChipPiece(int placeIndex, const Node* trayDot) {
    auto* place = repairItem->find<ImageView>(format("Img_Repair_Chip%d", placeIndex + 1));
    Node* outline = repairItem->find(format("Img_Repair_Chip%d_Mask", placeIndex + 1));
    // The loose piece is copied from its place in the toy while that is still visible; afterwards
    // the place is hidden and leaves the gap to fill.
    ImageView* picture = clone(place);
    tray->addChild(picture);
    place->setVisible(false);
    outline->setVisible(false);

    ItemWidget* piece = ItemFactory::create(picture, EGameItemType_Normal, toyInRepair()->itemID);
    chipPieces.emplace_back(piece);
    piece->setNodeIndex(placeIndex);
    // The picture is a child of the tray, so the dot's position can be used as it is.
    piece->setDefaultPosition(trayDot->position());
    piece->target = place;
    // The outline of the gap shows only while its piece is held.
    piece->touchCallback = [outline](ItemWidget*) {
        outline->setVisible(true);
        playSound(SOUND_ITEM_PICKED_UP);
    };
    piece->releaseCallback = [outline](ItemWidget*) { outline->setVisible(false); };
    piece->triggerCallback = [this, place](ItemWidget* fitted) {
        fitted->setEnabled(false);
        fitted->hasDone = true;
        // The piece is not moved into the toy: it disappears, and the original chip hidden by
        // addChipPiece shows in its stead.
        fitted->image->setVisible(false);
        place->setVisible(true);
        addParticleOnNode(kStarParticles, this, place->worldPosition(), kEffectZ);
        playSound(SOUND_CHIP_FITS);
        if (checkChipsRepairFinish()) finishRepaireLayer();
    };
}

bool ToyForm::checkChipsRepairFinish() const {
    // An empty list would count as finished; startChips deals with that case itself.
    return std::ranges::all_of(chipPieces, [](const ItemWidget* piece) { return piece->hasDone; });
}

void ToyForm::showChipsStepGuide() {
    // Points from where the tray comes to rest, as the pieces, unlike a tool, have no single home.
    hints().showSlideGuide(widget("Img_Tray_Dot1")->worldPosition(), repairNode->worldPosition());
}

} // namespace game
