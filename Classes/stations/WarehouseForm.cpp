/*
 * Plays the forklift game. The truck's arrival clip leads to the first box and the forklift's
 * entry; a finger held on the forklift then drives it through a timer, leftwards to pick up the
 * box and rightwards to the truck. There the box itself becomes draggable and goes into its gap,
 * after which the next leftward drive past the drop line brings another box. The box pointer and
 * its parent carry the state of the trip: null, on the floor, or on the forklift. Touch on the
 * forklift is switched off while a box is being loaded or fitted.
 */
#include "Classes/stations/WarehouseForm.h"

#include "Classes/Entity/ItemList.h"

namespace game {
namespace {

constexpr int kPuzzleId = 3;
// Added once per tick without regard to elapsed time, so the speed follows the tick rate.
constexpr float kUnitsPerStep = 5;
constexpr float kScaleOnFloor = 0.7f;
constexpr float kDropJumpHeight = 80;
constexpr float kLiftSeconds = 0.2f;
constexpr int kGapPulseOpacity = 100;
constexpr int kTruckZ = 1;
constexpr int kArrowsZ = 5;
constexpr int kBoxesZ = 10;
constexpr int kTruckFrontZ = 10;
// Scheduled for as long as the forklift is held, which initTruck uses to ask whether a drive is
// on.
constexpr auto kDriveTimer = "onCarAutoMoveTick";
constexpr auto kArrowAnimation = "indicatorAni";
constexpr auto kArrowPicture = "imgs/warehouse/ani_warehouse_arrow1.png";
constexpr auto kArrowPushedPicture = "imgs/warehouse/ani_warehouse_arrow2.png";

constexpr auto kStands = "animation_stop";
constexpr auto kDrivesLeft = "animation_qianjin";
constexpr auto kDrivesRight = "animation_houtui";
constexpr auto kLifts = "animation_shengjiang";
constexpr auto kCheers = "animation_wancheng";

constexpr auto kLeftEnd = "Img_Dot_1";
constexpr auto kDropLine = "Img_Dot_2";
constexpr auto kRightEnd = "Img_Dot_3";

// Pairs the events of the truck's clip with sounds; an event that is not listed stays silent.
constexpr struct {
    std::string_view event;
    RES_SOUND_ID sound;
    bool loops;
} kTruckSounds[] = {
    {"sound00", SOUND_TRUCK_LOOP, true},
    {"sound01", SOUND_TRUCK_BRAKES, false},
    {"sound02", SOUND_SHUTTER_ROLLS, false},
    {"sound03", SOUND_TRUCK_HORN, false},
};

void playTruckSound(const std::string& event) {
    for (const auto& row : kTruckSounds) {
        if (row.event == event) row.loops ? playLoopedSound(row.sound) : playSound(row.sound);
    }
}

} // namespace

// The arrow animation was put under its name into the shared cache by initArrows, and would
// otherwise outlive this screen.
WarehouseForm::~WarehouseForm() { PictureCache::instance().removeAnimation(kArrowAnimation); }

void WarehouseForm::createUI() {
    loadScreen("ui/UI_WareHouse.csb", LAYOUT_END);
    // The scene opens at its right end, where the truck and the forklift are.
    rootNode->setPositionX(scrollLimit());
    floor = widget("Panel_Setting");
    initArrows();
    initTruck();
    initPuzzleConfig();

    car = widget<Widget>("Img_Car");
    // floorX reads from floor, which therefore has to be set by now.
    car->setPositionX(floorX(kRightEnd));
    car->setTouchEnabled(true);
    car->setTouchListener(std::bind_front(&WarehouseForm::onCarTouchCallback, this));
    hideOwnPicture(car);
    car->addChild(forklift = make<Skeleton>("skeleton/car/banyunche.json"));
    stand();
}

void WarehouseForm::initArrows() {
    PictureCache& pictures = PictureCache::instance();
    const Picture resting = pictures.picture(kArrowPicture);
    pictures.addAnimation(kArrowAnimation, {{resting, pictures.picture(kArrowPushedPicture), resting}, 0.2f});

    Node* tools = widget("Panel_Tools");
    addChild(tools, kArrowsZ); // Out of the root, so that it does not scroll.
    leftArrow = make<Sprite>(kArrowPicture);
    rightArrow = make<Sprite>(kArrowPicture);
    const float inset = leftArrow->contentSize().width / 2;
    leftArrow->setPosition({inset, winSize.height / 2});
    rightArrow->setPosition({winSize.width - inset, winSize.height / 2});
    // Both arrows use the same picture, mirrored here for the right.
    rightArrow->setScaleX(-1);
    for (Node* arrow : {leftArrow, rightArrow}) {
        tools->addChild(arrow);
        arrow->run(repeatForever(animate(*pictures.animation(kArrowAnimation))));
    }
    playNoneIndicator();
}

// Shows at most one arrow; None matches neither test and hides both. Their animations run on while
// hidden.
void WarehouseForm::showArrow(Arrow arrow) {
    leftArrow->setVisible(arrow == Arrow::Left);
    rightArrow->setVisible(arrow == Arrow::Right);
}

// The arrival

void WarehouseForm::initTruck() {
    Node* load = widget("Panel_Config");
    const auto addTruck = [&](const char* clip, int z) {
        auto* part = make<Skeleton>("skeleton/truck/cangku.json");
        part->setPosition(load->position());
        part->setAnimation(clip, false);
        rootNode->addChild(part, z);
        return part;
    };
    Skeleton* truck = addTruck("animation", kTruckZ);
    rootNode->addChild(load, kTruckZ); // In front of the truck that carries it.
    rootNode->addChild(boxLayer = make<Layer>(), kBoxesZ);
    // It has the same z as the layer of boxes and is added after it, so it covers them.
    addTruck("animation3", kTruckFrontZ);

    truck->setEventListener(playTruckSound);
    truck->setCompleteListener([this](const std::string&) {
        // No gaps means that the puzzle or its panel was not found, and there is nothing to play.
        if (gaps.empty()) return showResultLayer();
        // The forklift can be driven during the arrival, and passing the drop line may already
        // have brought the first box.
        if (boxesMade == 0) createPuzzleBlock();
        delayExecute(this, 0.5f, [this] {
            stopSounds();
            // stopSounds is meant for the truck but silences the forklift too, so a drive in
            // progress gets its loop back.
            if (scheduler().isScheduled(kDriveTimer)) playLoopedSound(SOUND_FORKLIFT_LOOP);
            playCarEnterSceneAnimation();
        });
    });
}

void WarehouseForm::initPuzzleConfig() {
    Node* load = widget("Panel_Config");
    hideWidgetItem(load);
    const PuzzleItem* puzzle = ItemList::getInstance()->getPuzzleByID(kPuzzleId);
    Node* panel = load->seek(format("Panel_Config_%d", kPuzzleId));
    // Leaves gaps empty, which the truck's listener takes as the end of the station.
    if (!puzzle || !panel) return;
    panel->setVisible(true);
    hideWidgetItem(panel);
    boxPictures = puzzle->Clips;
    // One gap per picture, in the same order: box 0 has boxPictures[0] and belongs into gaps[0].
    gaps = numbered(panel, "Img_Move_Block_", static_cast<int>(boxPictures.size()));
}

void WarehouseForm::playCarEnterSceneAnimation() {
    // Once the player has driven, the entry is skipped, as it would pull the forklift and the
    // scene away from the finger.
    if (!hasDriven) {
        keepPlaying(kDrivesLeft);
        rootNode->run(moveTo(1, {}, ease::sineOut())); // Brings the waiting box into view.
        car->run(sequence(moveTo(1, {floorX(kDropLine), car->position().y}, ease::sineOut()),
                          call([this] { forklift->playThenLoop(kCheers, kStands); })));
    }
    delayExecute(this, 1.5f, [this] {
        // The delay gives time to fetch the box, and then an arrow to the left would mislead.
        if (box && !isBoxLoaded()) playGoLeftIndicator();
        playSound(VOICE_PROMPT_WAREHOUSE);
    });
}

// Driving

void WarehouseForm::onCarTouchCallback(Widget*, TouchEvent event) {
    touchPoint = car->convertToLocal(car->touch().location);
    if (event == TouchEvent::Began) {
        scheduler().schedule(kDriveTimer, 0, [this] { onCarAutoMoveTick(); });
        playLoopedSound(SOUND_FORKLIFT_LOOP);
    } else if (event != TouchEvent::Moved) {
        scheduler().unschedule(kDriveTimer);
        stand();
        stopSounds();
    }
}

// Drives according to where the finger rests on the forklift: left of one dot, right of the other,
// or between them, where it stands still. Loading is tested only on the way left and arrival only
// on the way right.
void WarehouseForm::onCarAutoMoveTick() {
    if (touchPoint.x <= car->find("Img_Dot_Left")->position().x) {
        moveLeft();
        if (!box && car->position().x < floorX(kDropLine)) createPuzzleBlock();
        // Tested anew, because createPuzzleBlock makes nothing once the deliveries are used up.
        if (box && !isBoxLoaded() && box->worldBox().intersects(car->find("Panel_Car_Collision")->worldBox()))
            playBlockIntoCarAnimation();
    } else if (touchPoint.x >= car->find("Img_Dot_Right")->position().x) {
        moveRight();
        // drive clamps the forklift to this very place, so it can reach the mark but not pass it.
        if (isBoxLoaded() && car->position().x >= floorX(kRightEnd)) arriveAtTruck();
    } else {
        stand();
    }
}

void WarehouseForm::moveLeft() { drive(-kUnitsPerStep, kDrivesLeft); }

void WarehouseForm::moveRight() { drive(kUnitsPerStep, kDrivesRight); }

void WarehouseForm::drive(float step, const char* clip) {
    hasDriven = true;
    // The player takes over from the entry.
    car->stopAllActions();
    rootNode->stopAllActions();
    // Near an end the step is cut short: from 998 with the right end at 1000, a step of 5 stops at
    // 1000.
    car->setPositionX(std::clamp(car->position().x + step, floorX(kLeftEnd), floorX(kRightEnd)));
    // The scene moves against the forklift until one of its ends is in view: from -3, a step to
    // the left gives 2, held at 0.
    rootNode->setPositionX(std::clamp(rootNode->position().x - step, scrollLimit(), 0.f));
    keepPlaying(clip);
}

void WarehouseForm::stand() { keepPlaying(kStands); }

void WarehouseForm::keepPlaying(const char* clip) {
    // Called on each tick of a drive; setting the clip anew each time would keep it at its start.
    if (forklift->currentAnimation() != clip) forklift->setAnimation(clip, true);
}

float WarehouseForm::scrollLimit() const {
    // The scene is two backgrounds wide. A window of 1000 and a background of 800 give -600; with
    // a background of 400 the result would be 200, and 0 keeps the scene still.
    return std::min(0.f, winSize.width - 2 * widget("Img_Bg")->contentSize().width);
}

void WarehouseForm::park() {
    car->setTouchEnabled(false);
    scheduler().unschedule(kDriveTimer);
    playNoneIndicator();
    stopSounds();
    stand();
}

void WarehouseForm::cheerAfter(std::initializer_list<const char*> clips, Callback then) {
    forklift->setAnimation(kStands, false);
    for (const char* clip : clips) forklift->addAnimation(clip, false);
    forklift->addAnimation(kCheers, false);
    forklift->addAnimation(kStands, true);
    // The listener hears the end of each queued clip, including the looping stand, so it picks out
    // the cheer by name.
    forklift->setCompleteListener([then = std::move(then)](const std::string& clip) {
        if (clip == kCheers) then();
    });
}

// The boxes

void WarehouseForm::createPuzzleBlock() {
    // box stays null here, so callers must test it.
    if (boxesMade == boxPictures.size()) return;
    playSound(SOUND_BOX_DROPS);
    box = make<ImageView>(format("imgs/warehouse/ani_warehouse_move_box_%d.png", boxPictures[boxesMade]));
    // The tag takes the index before the increment and later finds the gap.
    box->setTag(static_cast<int>(boxesMade++));
    box->setAnchor({1, 0});
    box->setScale(kScaleOnFloor);
    box->setPosition(floor->find("Img_Dot_10")->position());
    box->setTouchListener(std::bind_front(&WarehouseForm::onBlockTouchCallback, this));
    boxLayer->addChild(box);
    box->run(jumpTo(0.5f, floor->find("Img_Dot_11")->position(), kDropJumpHeight, 1, ease::sineIn()));
}

void WarehouseForm::playBlockIntoCarAnimation() {
    park();
    playSound(SOUND_BOX_LOADED);
    const Vec2 lowered = car->find("Img_Dot_1")->position(), lifted = car->find("Img_Dot_2")->position();
    box->stopAllActions(); // The forks may have caught it in the air.
    // From here on isBoxLoaded is true, which stops further loading and allows the arrival.
    car->addChild(box);
    box->setScale(1);
    box->setPosition(lowered);
    // Home is the lifted place, although the box is still below it, so that a failed drag returns
    // it to the raised forks.
    setHome(box, lifted);
    box->run(moveTo(kLiftSeconds, lifted));
    // No clip moves the carriage, so it stays up for as long as it has the box.
    forklift->find("carriage")->run(moveTo(kLiftSeconds, lifted - lowered));
    cheerAfter({kLifts}, [this] {
        car->setTouchEnabled(true);
        playGoRightIndicator();
    });
}

// Hands the touch from the forklift to the box. The forklift gets it back in
// playCompletStepAnimation, if there are boxes left.
void WarehouseForm::arriveAtTruck() {
    park();
    box->setTouchEnabled(true);
    addParticleOnNode(kStarParticles, this, car->worldPosition(), kEffectZ);
    playSound(SOUND_TASK_DONE);
    hints().showSlideGuide(box->worldBox().center(), gaps[box->tag()]->worldPosition());
}

void WarehouseForm::onBlockTouchCallback(Widget*, TouchEvent event) {
    Node* gap = gaps[box->tag()];
    const auto steadyGap = [gap](bool visible, int opacity) {
        gap->stopAllActions();
        gap->setVisible(visible);
        gap->setOpacity(opacity);
    };
    followFinger(box);
    if (event == TouchEvent::Began) {
        box->stopAllActions();
        steadyGap(true, 0);
        gap->run(repeatForever(sequence(fadeTo(1, kGapPulseOpacity), fadeTo(1, 0))));
    } else if (event != TouchEvent::Moved) {
        // Let go outside the gap: the box goes home and the pulsing gap is hidden again.
        restoreWidgetPosition(box, kWayHomeSeconds);
        steadyGap(false, kOpaque);
    } else if (gap->worldBox().contains(box->worldPosition())) {
        playSound(SOUND_BOX_FITS);
        box->setTouchEnabled(false);
        steadyGap(true, kOpaque);
        gap->run(blink(1, 2));
        celebrateAt(gap->worldPosition());
        hints().hideTrack();
        playCompletStepAnimation();
    }
}

void WarehouseForm::playCompletStepAnimation() {
    // Cleared at once, so that the next drive past the drop line makes a new box.
    std::exchange(box, nullptr)->removeFromParent();
    forklift->find("carriage")->run(moveTo(kLiftSeconds, {}));
    cheerAfter({}, [this] {
        // A new box is made only when there is none, so with the last one made and gone the load
        // is complete.
        if (boxesMade == boxPictures.size()) return showResultLayer();
        car->setTouchEnabled(true);
        playGoLeftIndicator();
    });
}

} // namespace game
