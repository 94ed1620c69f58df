// The morning's cleaning: litter for the cleaner, or puddles for the mop.
#include "Classes/hall/HallForm.h"

#include "Classes/services/Random.h"
#include "Classes/ui/UIGuideForm.h"

namespace game {
namespace {

// Runs the cleaning between clock-in and the day's works. showShopCleaningMode() lays out all
// spots, picks litter or water at random and slides the matching tool in. While the tool is
// dragged, each move rubs the spots under its head, and the move that finishes the last one ends
// the cleaning. Letting go earlier sends the tool home and repeats the hint. The node index of a
// spot holds the rubs it still needs, and cleaningKind selects the tool and the effect, so it must
// be set before either is used.
constexpr auto kWorkingPlace = "Img_Dot1_Prop";
constexpr auto kParkingPlace = "Img_Dot2_Prop";
constexpr auto kToolEffect = "Particle_Prop";
constexpr float kToolEntryDistance = 600;

bool isLeft(const Node* spot) { return spot->nodeIndex() > 0; }

} // namespace

void HallForm::createCleaningTools() {
    clearingPanel = rootWidget->find("Panel_Clearing");
    clearingPanel->setZOrder(0);
    hideWidgetItem(clearingPanel);
    // Both places are laid out before setUp() runs, because it parks the tools at the position of
    // the second one.
    GTools::layoutRight(popPanel->find(kWorkingPlace));
    GTools::layoutRight(popPanel->find(kParkingPlace));

    const auto setUp = [this](const char* name, auto handler) {
        auto* tool = popPanel->find<Widget>(name);
        tool->setTouchListener(std::bind_front(handler, this));
        tool->setTouchEnabled(true);
        hideWidgetItem(tool);
        tool->find(kToolEffect)->setZOrder(-1);
        tool->setPosition(popPanel->find(kParkingPlace)->position());
    };
    setUp("Img_Cleaner", &HallForm::onTouchCleanerCallback);
    setUp("Img_Mop", &HallForm::onTouchMopCallback);
}

Widget* HallForm::cleaningTool() const {
    return popPanel->find<Widget>(cleaningKind == CLEANING_WATER ? "Img_Mop" : "Img_Cleaner");
}

std::vector<Node*> HallForm::laySpots(const char* panelName, const char* spotName) {
    Node* panel = clearingPanel->find(panelName);
    std::vector<Node*> spots;
    // The number of children is taken as the highest spot number, so the panel may hold nothing
    // but spots numbered from 1 without gaps. Three children mean that _1, _2 and _3 must exist.
    for (int number = 1, count = static_cast<int>(panel->children().size()); number <= count; ++number) {
        Node* spot = panel->find(format("%s_%d", spotName, number));
        rememberHome(spot);
        spot->setScale(1);
        spot->setVisible(true);
        spot->setOpacity(kOpaque);
        // One rub is enough for a spot. A higher number would take as many moves with the tool's
        // head over it.
        spot->setNodeIndex(1);
        spots.push_back(spot);
    }
    return spots;
}

void HallForm::showShopCleaningMode() {
    clearingPanel->setVisible(true);
    popPanel->setVisible(true);
    dirtSpots = laySpots("Panel_Dirty", "img_Laji");
    waterSpots = laySpots("Panel_Water", "Img_Water");
    // Chosen before cleaningTool() is asked below. Both sets of spots were reset above, whichever
    // kind comes up.
    cleaningKind = static_cast<CleaningKind>(randomBelow(2));
    showSubNodeByName(clearingPanel, cleaningKind == CLEANING_WATER ? "Panel_Water" : "Panel_Dirty");

    Widget* tool = cleaningTool();
    const Vec2 home = popPanel->find(kWorkingPlace)->position();
    // The working place becomes the tool's home. A released tool returns there, and the hint track
    // starts there.
    setHome(tool, home);
    tool->setTouchEnabled(true);
    tool->setPosition(home + Vec2{kToolEntryDistance, 0});
    tool->run(sequence(moveTo(1, home), call([this] { showCleaningGuide(); })));
}

void HallForm::onTouchTool(Widget* tool, TouchEvent event, RES_SOUND_ID soundWhileHeld) {
    followFinger(tool);
    if (event == TouchEvent::Began) {
        // This also cancels the hint that follows the entry. It is made up for when the tool is
        // let go.
        tool->stopAllActions(); // It may be caught on its way in.
        showSubNodeByName(tool, kToolEffect);
        playLoopedSound(soundWhileHeld);
        hideSlideGuide();
        return;
    }
    if (event == TouchEvent::Moved) {
        rubSpotsUnder(tool);
        // While spots are left, a move ends here, with the effect and the sound still running.
        // Only the move that clears the last spot gets past this line.
        if (!checkFinishClean()) return;
    }

    hideSubNodeByName(tool, kToolEffect);
    stopSounds(); // Before the praise, which it would cut off.
    // A move that comes this far has finished the cleaning. Any other event here means that the
    // tool was let go too early.
    if (event == TouchEvent::Moved) {
        playSound(pickRandom(std::array{VOICE_PRAISE_CLEAN, VOICE_PRAISE_GREAT, VOICE_PRAISE_HELPER}));
        tool->setTouchEnabled(false);
        hideShopCleaningMode();
    } else {
        cleaningKind == CLEANING_LITTER ? restoreAndDisableWidget(tool, kWayHomeSeconds)
                                        : restoreWidgetPosition(tool, kWayHomeSeconds);
        showCleaningGuide();
    }
}

void HallForm::rubSpotsUnder(Widget* tool) {
    constexpr float kSeconds = 0.5f;
    const Rect head = tool->find("Panel_Collision")->worldBox();
    for (Node* spot : currentSpots()) {
        // Finished spots are skipped, so a spot still fading or shrinking does not start its
        // effect again.
        if (!isLeft(spot) || !spot->worldBox().intersects(head)) continue;
        spot->setNodeIndex(spot->nodeIndex() - 1);
        if (isLeft(spot)) continue;
        // Puddles fade where they are, while litter shrinks into the tool's head. The head's
        // center is known in world coordinates and is converted because moveTo() works in those of
        // the spot's parent.
        spot->run(sequence(cleaningKind == CLEANING_WATER
                               ? fadeOut(kSeconds)
                               : spawn(moveTo(kSeconds, spot->convertToParent(head.center())), scaleTo(kSeconds, 0)),
                           hide()));
    }
}

// An empty list counts as clean.
bool HallForm::checkFinishClean() const { return std::ranges::none_of(currentSpots(), isLeft); }

void HallForm::showCleaningGuide() {
    // The hint leads to the first unfinished spot in numbering order, and there is none once all
    // are done.
    const auto spot = std::ranges::find_if(currentSpots(), isLeft);
    if (spot == currentSpots().end()) return;
    hints().showSlideGuide(homeOf(cleaningTool()), (*spot)->worldPosition());
    hints().showIndicator((*spot)->worldPosition());
}

void HallForm::hideSlideGuide() {
    hints().hideTrack();
    hints().hideIndicator();
}

void HallForm::hideShopCleaningMode() {
    clearingPanel->setVisible(false);
    popPanel->setVisible(false);
    // The two kinds' panels are hidden inside clearingPanel as well, so that
    // showShopCleaningMode() can reveal just one of them next time.
    hideWidgetItem(clearingPanel);
    celebrateAt(winSize.center());
    for (Node* spot : dirtSpots) {
        // The last piece of litter has only just begun its half-second flight. Unless that is
        // stopped first, it would pull the piece away from home again. Puddles never move, and
        // laySpots() restores their opacity.
        spot->stopAllActions();
        spot->setPosition(homeOf(spot));
        spot->setScale(1);
    }
    cleaningTool()->setPosition(popPanel->find(kParkingPlace)->position());
    delayExecute(this, 1, [this] {
        showDailyWorkBeforeShopOpened();
        hints().autoHideGuide();
    });
}

} // namespace game
