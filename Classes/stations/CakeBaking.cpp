// The oven: preheat it, put the cake in, stop it at the right moment, take the cake out.
#include "Classes/stations/CakeForm.h"

namespace game {
namespace {

// The four dots bound three stretches, one for each row of kStages. The face runs from dot
// _bakeStage to the next, so another stage needs another dot.
constexpr int kProgressDots = 4;
constexpr int kHeatBars = 2;
constexpr float kRunSeconds = 2;
constexpr float kScaleInOven = 0.5f;
/// Where the cake stands in the oven, as shares of the door's size.
constexpr Vec2 kPlaceBehindDoor{0.5f, 0.7f};
constexpr Color kTipShade{0, 0, 0, 100};
// The oven's children in drawing order: the cake lies under the heat mask, and the mask under both
// door pictures.
enum ZOrderInOven { kCakeInsideZ = 0, kHeatMaskZ = 9, kDoorZ = 10 };

struct StageLook {
    const char* face;
    CakeWidget::Status crust;
    int heat; ///< The opacity that the heat bars reach.
    const char* tip;
};

constexpr StageLook kStages[] = {
    {"imgs/cake/ui_cake_oven_face1.png", CakeWidget::Baking, 63, "imgs/cake/kaoxiang_btn_not_baked.png"},
    {"imgs/cake/ui_cake_oven_face2.png", CakeWidget::Baked, 127, "imgs/cake/kaoxiang_btn_great.png"},
    {"imgs/cake/ui_cake_oven_face3.png", CakeWidget::Burned, 191, "imgs/cake/kaoxiang_btn_burned.png"},
};

void glow(Node* heat) {
    heat->setOpacity(0);
    heat->run(fadeIn(kRunSeconds));
}

} // namespace

void CakeForm::initSupplyMode() {
    makePanel->setVisible(true);
    oven = makePanel->find("Img_Oven");
    GTools::layoutRight(oven);
    progressDots = numbered(oven, "Img_Progress_Dot", kProgressDots);
    ovenFace = oven->find<ImageView>("Img_Oven_Progress");
    ovenFace->setPosition(progressDots.front()->position());

    onRelease(startButton = oven->find<Widget>("Img_Oven_Open"), [this] { onStartPressed(); });
    onRelease(stopButton = oven->find<Widget>("Img_Oven_Close"), [this] {
        // The stop button also shows during preheating, when the step is still OvenCold; without
        // this test a press would end a bake that has not begun.
        if (_cakeStep == Step::Baking) playFinishBakingAnimation();
    });
    onRelease(ovenDoor = oven->find<Widget>("Panel_Oven_Collision"), [this] { onDoorTapped(); });
    ovenDoor->setTouchEnabled(false);

    heatBars = numbered(oven, "Img_Oven_HeatBar_", kHeatBars);
    heatMask = oven->find("Img_Oven_HeatMask");
    heatMask->setOpacity(0);
    heatMask->setZOrder(kHeatMaskZ);
    GTools::setWidgetZOrder(oven, "Img_Oven_Window_Open", kDoorZ);
    GTools::setWidgetZOrder(oven, "Img_Oven_Window_Close", kDoorZ);

    cakeImage->setOpacity(0);
    cakeImage->run(fadeIn(1));
    UIGuideForm::whenIdle(this, 0.5f, [this] {
        // A player who has pressed start by then has switched the button off and gets no hint.
        if (startButton->isTouchEnabled()) hints().showClick(startButton->worldPosition());
    });
}

// One button does two jobs, told apart by the step: on a cold oven it preheats, later it bakes.
// Preheating leaves the step as it is; only the cake's arrival inside moves it on.
void CakeForm::onStartPressed() {
    startButton->setTouchEnabled(false);
    hints().hideClick();
    playSound(SOUND_OVEN_STARTS);
    playLoopedSound(SOUND_OVEN_LOOP);
    showOvenRunning(true);
    if (_cakeStep == Step::OvenCold) return playPreHeatOvenAnimation();
    _cakeStep = Step::Baking;
    playBakingAnimation();
}

// Swaps the start and stop buttons. Switching off also halts the face and the bars where they are,
// which drops the callback at the end of the face's run, so the bake stage stands still.
void CakeForm::showOvenRunning(bool running) {
    startButton->setVisible(!running);
    // Hidden under a finger that was on it as the bake ran out, it hears that finger's gesture cancelled.
    stopButton->setVisible(running);
    if (running) return;
    stopSounds();
    ovenFace->stopAllActions();
    for (Node* bar : heatBars) bar->stopAllActions();
}

void CakeForm::playPreHeatOvenAnimation() {
    ovenFace->run(sequence(moveTo(kRunSeconds, progressDots.back()->position()), call([this] { finishPreHeating(); })));
    std::ranges::for_each(heatBars, glow);
    glow(heatMask);
}

void CakeForm::finishPreHeating() {
    showOvenRunning(false);
    ovenFace->setPosition(progressDots.front()->position());
    heatMask->stopAllActions();
    // Reset only after showOvenRunning has stopped their fades, or a fade still running would
    // raise them again. The mask is not reset and keeps its glow.
    for (Node* bar : heatBars) bar->setOpacity(0);
    offerDoor();
}

// In and out

void CakeForm::offerDoor() {
    ovenDoor->setTouchEnabled(true);
    hints().showClick(ovenDoor->worldBox().center());
}

// The target decides where a drop counts: the holder for a baked cake, the door for one that is
// not. The drop then reaches onCakeDropped, which picks the animation from the same step.
void CakeForm::onDoorTapped() {
    ovenDoor->setTouchEnabled(false);
    hints().hideClick();
    showDoorOpen(true);
    playSound(SOUND_OVEN_OPENS);
    cake->setEnabled(true);
    if (_cakeStep == Step::Baked) {
        cake->target = widget("Img_Holder_Base");
        hints().showSlideGuide(ovenDoor->worldPosition(), cake->target->worldPosition());
    } else {
        cake->target = ovenDoor;
        hints().showSlideGuide(cakeImage->worldPosition(), ovenDoor->worldBox().center());
    }
}

void CakeForm::showDoorOpen(bool open) {
    oven->find("Img_Oven_Window_Open")->setVisible(open);
    oven->find("Img_Oven_Window_Close")->setVisible(!open);
}

// Hands the cake to another parent without a jump, lets it settle there, and shuts the door after it.
void CakeForm::moveCake(Node* parent, int z, Vec2 destination, float scale, Callback then) {
    constexpr float kSeconds = 0.5f;
    // Worked out before addChild, while the cake's world position still comes from its old parent.
    cakeImage->setPosition(parent->convertToLocal(cakeImage->worldPosition()));
    parent->addChild(cakeImage, z);
    const auto settle = [this, destination, scale] {
        hints().hideTrack();
        cake->setDefaultPosition(destination);
        cake->setDefaultScale(cake->touchScale = scale);
        showDoorOpen(false);
    };
    cakeImage->run(
        sequence(spawn(moveTo(kSeconds, destination), scaleTo(kSeconds, scale)), call(settle), call(std::move(then))));
}

void CakeForm::playCakeEnterOvenAnimation() {
    // Counted from the door's position: with a door of 200 by 100 the cake goes (100, 70) away
    // from it.
    const Vec2 inside = ovenDoor->position() + ovenDoor->contentSize().extent() * kPlaceBehindDoor;
    moveCake(oven, kDoorZ, inside, kScaleInOven, [this] {
        // While it moves, the cake has the door's z-order; only once the door is shut does it drop
        // beneath the mask and the window.
        cakeImage->setZOrder(kCakeInsideZ);
        _cakeStep = Step::ReadyToBake;
        // Not before the cake is in: until then the step is still the cold oven's, and a press would heat it again.
        startButton->setTouchEnabled(true);
        hints().showClick(startButton->worldPosition());
    });
}

void CakeForm::playCakeOutOvenAnimation() {
    cake->hideSmoke();
    moveCake(rootNode, kCakeZ, _cakeHome, 1, [this] {
        _cakeStep = Step::Decorating;
        oven->run(sequence(delay(1), moveBy(0.5f, {winSize.width, 0}), call([this] { initSellMode(); })));
    });
}

// The bake

void CakeForm::playBakingAnimation() {
    const StageLook& look = kStages[_bakeStage];
    cake->setStatus(look.crust);
    ovenFace->loadTexture(look.face);
    ovenFace->setPosition(progressDots[_bakeStage]->position());
    ovenFace->run(sequence(moveTo(kRunSeconds, progressDots[_bakeStage + 1]->position()), call([this] {
                               ++_bakeStage == RunOut ? playFinishBakingAnimation() : playBakingAnimation();
                           })));
    for (Node* bar : heatBars) bar->run(fadeTo(kRunSeconds, look.heat));
}

void CakeForm::playFinishBakingAnimation() {
    showOvenRunning(false);
    showFinishBakingTipsAnimation();
}

// The stretch on which the face stopped is the verdict: within the first 2 seconds it is TooEarly,
// up to 4 JustRight, after that TooLate, and RunOut at 6. The step changes only when the player
// dismisses the shade.
void CakeForm::showFinishBakingTipsAnimation() {
    Layout* shade = Layout::backdrop(kTipShade);
    addChild(shade, kEffectZ);
    delayEnableWidget(shade, 1);
    shade->setTouchListener([this](Widget* sender, TouchEvent event) {
        if (event == TouchEvent::Began || event == TouchEvent::Moved) return;
        sender->removeFromParent();
        if (_bakeStage != JustRight) return prepareAnotherBake();
        _cakeStep = Step::Baked;
        offerDoor();
    });

    // RunOut (3) has no row of its own and shares the burned one, row 2.
    auto* tip = make<ImageView>(kStages[std::min<int>(_bakeStage, TooLate)].tip);
    tip->setName("Img_Bake_Tip");
    tip->setPosition(winSize.center());
    shade->addChild(tip);
    ButtonAction(tip);
    if (_bakeStage != JustRight) complainAboutChoice();
}

// The cake stays in the oven and the step goes back to ReadyToBake, not to OvenCold, so the next
// press bakes without preheating.
void CakeForm::prepareAnotherBake() {
    _cakeStep = Step::ReadyToBake;
    _bakeStage = TooEarly;
    // onStartPressed switched it off, and showOvenRunning only made it visible again.
    startButton->setTouchEnabled(true);
    ovenFace->loadTexture(kStages[TooEarly].face);
    ovenFace->setPosition(progressDots.front()->position());
    cake->setStatus(CakeWidget::Raw);
}

} // namespace game
