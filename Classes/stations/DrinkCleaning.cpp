// Washing the drink machine: spray, foam brush and wiper.
#include "Classes/stations/DrinkForm.h"

namespace game {
namespace {

constexpr float kWipeRadius = 50;
// The limit itself is not clean: of 1000 pixels, 49 may stay dirty but 50 may not.
constexpr double kCleanBelowShare = 0.05;
constexpr int kDirtZ = 10;
constexpr float kMarkFadeSeconds = 0.5f;
constexpr int kTools = 3;

/// A held tool shows its picture of being in use instead of its own.
void showInUse(Widget* tool, bool inUse) {
    tool->setOpacity(inUse ? 0 : kOpaque);
    tool->find("Img_Prop_Animation")->setVisible(inUse);
}

void pickUp(Widget* tool, RES_SOUND_ID loop) {
    // The tool may still be on its way home, and that movement would pull against the finger.
    tool->stopAllActions();
    showInUse(tool, true);
    hints().hideIndicator();
    playSound(SOUND_ITEM_PICKED_UP);
    playLoopedSound(loop);
}

void putDown(Widget* tool) {
    showInUse(tool, false);
    stopSounds();
}

bool isFullyShown(const Node* mark) { return mark->isVisible() && mark->opacity() == kOpaque; }

/// The only action of a fully shown mark is its fading out.
bool isUnwiped(const Node* mark) { return isFullyShown(mark) && !mark->hasActions(); }

int indexOrNone(const std::vector<Node*>& marks, std::vector<Node*>::const_iterator mark) {
    return mark == marks.end() ? -1 : static_cast<int>(mark - marks.begin());
}

} // namespace

int DrinkForm::firstUnmade(const Marks& marks) {
    // A mark that is still fading in counts as unmade, because its opacity is not full yet.
    return indexOrNone(marks, std::ranges::find_if_not(marks, isFullyShown));
}

int DrinkForm::firstUnwiped(const Marks& marks) { return indexOrNone(marks, std::ranges::find_if(marks, isUnwiped)); }

// Without a dirt layer there is nothing to wipe, so the machine counts as clean.
bool DrinkForm::checkCleanDirty() const { return !dirt || dirt->dirtyShare() < kCleanBelowShare; }

void DrinkForm::initSupplyMode() {
    const auto prepareTool = [this](const char* name, auto listener) {
        auto* tool = tray->find<Widget>(name);
        // showInUse sets the tool's own opacity to 0, and its child picture must stay visible all
        // the same.
        tool->setCascadeOpacity(false);
        tool->setTouchListener(std::bind_front(listener, this));
        // The place in the layout is recorded before any finger moves the tool, so that it can be
        // sent back there.
        rememberHome(tool);
        hideWidgetItem(tool);
    };
    prepareTool("Img_Prop_1", &DrinkForm::onProp1TouchCallback);
    prepareTool("Img_Prop_2", &DrinkForm::onProp2TouchCallback);
    prepareTool("Img_Prop_3", &DrinkForm::onProp3TouchCallback);

    dirt = make<DirtLayer>("imgs/drink/ani_drink_machine_dirty.png", kWipeRadius);
    dirt->setPosition(machine->contentSize().center());
    machine->addChild(dirt, kDirtZ);
    waterMarks = hiddenMarks("Panel_Water", "Img_Water_");
    foamMarks = hiddenMarks("Panel_Bubble", "Img_Bubble_");

    showUsePropAnimation();
    playSound(VOICE_PROMPT_DRINKS);
}

DrinkForm::Marks DrinkForm::hiddenMarks(const char* panelName, const char* prefix) const {
    Node* panel = machine->find(panelName);
    hideWidgetItem(panel);
    // The number of children serves as the number of marks, so the panel should hold nothing but
    // marks, numbered without gaps.
    return numbered(panel, prefix, static_cast<int>(panel->children().size()));
}

void DrinkForm::showUsePropAnimation() {
    // This has to come first, since it clears the tray and would hide whatever the lines below
    // show.
    bringInTray();
    // Each tool has its place: those used have a tick, and those still to come wait as a shape.
    const int current = static_cast<int>(toolStep) + 1;
    // At the foam step, for example, current is 2: place 1 gets its shape and a tick, place 2 the
    // brush, and place 3 only its shape.
    for (int number = 1; number <= kTools; ++number) {
        tray->find(format("Img_Spot_%d", number))->setVisible(true);
        tray->find(format("Img_Wait_%d", number))->setVisible(number != current);
        tray->find(format("Img_Done_%d", number))->setVisible(number < current);
    }
    auto* tool = tray->find<Widget>(format("Img_Prop_%d", current));
    tool->setVisible(true);
    tool->setTouchEnabled(true);
}

void DrinkForm::onProp1TouchCallback(Widget* spray, TouchEvent event) {
    leaveMarks(spray, event, waterMarks, SOUND_SPRAY_LOOP);
}

void DrinkForm::onProp2TouchCallback(Widget* brush, TouchEvent event) {
    leaveMarks(brush, event, foamMarks, SOUND_FOAM_LOOP);
}

// Runs the spray and the brush, which differ only in their marks and sound. Moving makes marks and
// may end the step; letting go sends the tool home and points at the first mark that is not
// finished.
void DrinkForm::leaveMarks(Widget* tool, TouchEvent event, const Marks& marks, RES_SOUND_ID loop) {
    followFinger(tool);
    if (event == TouchEvent::Began) return pickUp(tool, loop);
    if (event != TouchEvent::Moved) {
        putDown(tool);
        restoreWidgetPosition(tool, kWayHomeSeconds);
        if (const int next = firstUnmade(marks); next >= 0) hints().showIndicator(marks[next]->worldPosition());
        return;
    }

    // Only the small dot on the tool makes marks, not the whole picture.
    const Rect reach = tool->find("Img_Prop_Dot")->worldBox();
    for (Node* mark : marks) {
        // Being visible means that a mark was reached already; without this test, each move would
        // start its fade again.
        if (mark->isVisible() || !mark->worldBox().intersects(reach)) continue;
        mark->setVisible(true);
        mark->setOpacity(0);
        mark->run(fadeIn(kMarkFadeSeconds));
    }
    // The last mark needs its half second to fade in, so the step ends at a later move and not at
    // the one that reached it.
    if (firstUnmade(marks) >= 0) return;
    putDown(tool);
    restoreAndDisableWidget(tool, 0);
    // toolStep still names the tool just used, as finishToolStep changes it only after its delay.
    finishToolStep(toolStep == ToolStep::Spray ? ToolStep::Foam : ToolStep::Wiper);
}

void DrinkForm::onProp3TouchCallback(Widget* wiper, TouchEvent event) {
    followFinger(wiper);
    if (event == TouchEvent::Began) return pickUp(wiper, SOUND_WIPER_LOOP);
    if (event == TouchEvent::Moved) return wipeAt(wiper->find("Img_Prop_Dot"));

    putDown(wiper);
    restoreAndDisableWidget(wiper, kWayHomeSeconds);
    // The end is judged only when the finger lifts. Marks that are fading out count as wiped, so
    // nobody has to wait for them. Water is pointed out before foam, and dirt alone gets no
    // pointer. Index 0 is a mark too, hence the comparison with zero.
    if (const int water = checkCleanWaterLayerDeal(); water >= 0) {
        hints().showIndicator(waterMarks[water]->worldPosition());
    } else if (const int foam = checkCleanBubbleLayerDeal(); foam >= 0) {
        hints().showIndicator(foamMarks[foam]->worldPosition());
    } else if (checkCleanDirty()) {
        finishToolStep(ToolStep::Finished);
    }
}

void DrinkForm::wipeAt(const Node* blade) {
    dirt->wipeAt(blade->worldPosition());
    for (const Marks* marks : {&waterMarks, &foamMarks}) {
        for (Node* mark : *marks) {
            // Testing for a running fade also keeps a mark from getting a second one while the
            // blade stays on it.
            if (isUnwiped(mark) && mark->worldBox().intersects(blade->worldBox()))
                mark->run(sequence(fadeOut(kMarkFadeSeconds), hide()));
        }
    }
}

void DrinkForm::finishToolStep(ToolStep next) {
    hints().hideIndicator();
    tray->setVisible(false);
    celebrateAt(machine->worldPosition());
    // The tray is hidden during this second, which leaves the celebration alone on the screen
    // before the next tool or the result comes.
    delayExecute(this, 1, [this, next] {
        toolStep = next;
        next == ToolStep::Finished ? showResultLayer() : showUsePropAnimation();
    });
}

} // namespace game
