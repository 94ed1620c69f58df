/*
 * Plays a shell game in rounds. After a countdown, createBoxWave lays out a round from the level
 * table, puts the cat in one box and shows what is inside. randomSwapeBox then repeats itself by
 * timer until the swaps are done, and invitePick opens the board to one touch. A right pick leads
 * back to createBoxWave, a wrong one to the game over panel. A box's target slot, rather than its
 * position, says where it belongs, and the game state decides whether touches count.
 */
#include "Classes/minigames/MiniFindCatScene.h"

namespace minigames {
namespace {

constexpr const char* kBoxArmature = "FindCatAni";
constexpr Size kBoxSize{270, 230};
enum BoxClip : std::size_t { kCatHides = 0, kEmptyCloses = 1, kCatFound = 4, kEmptyOpens = 5, kWrongPick = 6 };

/// Later rounds repeat the last.
constexpr CatLevelData catLevelDatas[] = {
    {1, 2, 1, 0.75f, 1}, {2, 2, 2, 0.75f, 1}, {3, 2, 3, 0.75f, 1}, {4, 2, 3, 0.75f, 2}, {5, 2, 4, 0.75f, 2},
    {6, 3, 4, 0.5f, 2},  {7, 3, 4, 0.5f, 3},  {8, 3, 5, 0.5f, 3},  {9, 3, 5, 0.5f, 3},  {10, 3, 5, 0.5f, 3},
    {11, 3, 5, 0.5f, 3}, {12, 3, 5, 0.5f, 3}, {13, 3, 5, 0.5f, 3}, {14, 3, 6, 0.5f, 3}, {15, 3, 6, 0.5f, 3},
    {16, 4, 6, 0.3f, 4}, {17, 4, 6, 0.3f, 4}, {18, 4, 6, 0.3f, 4}, {19, 4, 7, 0.3f, 4}, {20, 4, 7, 0.3f, 4},
    {21, 4, 7, 0.3f, 4}, {22, 4, 7, 0.3f, 4}, {23, 4, 7, 0.3f, 4}, {24, 4, 7, 0.3f, 4}, {25, 4, 7, 0.3f, 4},
    {26, 4, 8, 0.3f, 4}, {27, 4, 8, 0.3f, 4}, {28, 4, 8, 0.3f, 4}, {29, 4, 8, 0.3f, 4}, {30, 4, 8, 0.3f, 5},
};
constexpr int _levelDataCounts = std::size(catLevelDatas);

// The arrangement is found by subtracting this from a level's box count, so kArrangements needs a
// row for each count from here to kMostBoxes, and no level may go outside that range.
constexpr int kFewestBoxes = 2;
constexpr int kMostBoxes = 4;

/// Where the boxes stand, as shares of the window, from the fewest boxes to the most.
constexpr struct {
    float scale;
    Vec2 slots[kMostBoxes];
} kArrangements[] = {
    {0.9f, {{0.25f, 0.4f}, {0.75f, 0.4f}}},
    {0.8f, {{0.25f, 0.2f}, {0.75f, 0.2f}, {0.5f, 0.6f}}},
    {0.7f, {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.6f}, {0.8f, 0.6f}}},
};
/// By slot: the lower row is in front.
constexpr int _zOrers[kMostBoxes] = {2, 2, 1, 1};
// The front row, slots 0 and 1, is tried first, so a touch where two boxes overlap goes to the one
// in front.
constexpr int _checkSeq[kMostBoxes] = {0, 1, 2, 3};

enum ZOrder { kContainerZ = 5, kDemonstrationZ = 9 };
constexpr int kDemonstrationTag = 1000;
constexpr float kLookSeconds = 2;
constexpr float kRevealSeconds = 0.5f;

/// As large as the window, and scaled about its middle.
Layer* makeStage() {
    auto* stage = make<Layer>();
    stage->setAnchor(kCentered);
    stage->setPosition(stage->contentSize().center());
    return stage;
}

} // namespace

Box* Box::create(const std::string& name, BOXSTATE state) {
    Box* box = Armature::create<Box>(name);
    if (!box) return nullptr;
    box->setContentSize(kBoxSize);
    box->setState(state);
    return box;
}

void Box::playInitAnimation() { playWithIndex(state == BOXSTATE_CAT ? kCatHides : kEmptyCloses); }

void Box::playOpenAnimation(float wait) { playAfter(wait, state == BOXSTATE_CAT ? kCatFound : kEmptyOpens); }

void Box::playOpenWrongAnimation(float wait) { playAfter(wait, kWrongPick); }

void Box::playAfter(float wait, std::size_t clip) {
    if (wait == 0) return playWithIndex(clip);
    run(sequence(delay(wait), call([this, clip] { playWithIndex(clip); })));
}

void MiniFindCatScene::preLoadResource() {
    PictureCache::instance().addSheet(kFindCatSheet);
    Armature::addFile(kFindCatArmatureFile);
}

// The box made here is only a probe and joins no node. createBoxWave uses its own boxes without a
// null test, so this check has to come first.
bool MiniFindCatScene::init() {
    // Without its boxes the game could never begin.
    if (!Box::create(kBoxArmature, BOXSTATE_EMPTY)) {
        logError("%s: no armature \"%s\"", kFindCatArmatureFile, kBoxArmature);
        return false;
    }
    createUI();
    return true;
}

void MiniFindCatScene::createUI() {
    gamePanel = addLayout("Minigames/Mini_Game_FindCat.json")->find("Panel_Game");
    setUpTopBar();
    stretchOverWindow(gamePanel->find("Image_Bg"));
    gamePanel->addChild(container = makeStage(), kContainerZ);
    // Comes last because refresh writes to a label in gamePanel, and the countdown ends in
    // createBoxWave, which fills container.
    startGame();
}

void MiniFindCatScene::startGame() {
    setGameState(GameState::Busy);
    refresh();

    Layer* demonstration = makeStage();
    demonstration->setScale(0.8f);
    demonstration->setTag(kDemonstrationTag);
    addChild(demonstration, kDemonstrationZ);
    for (int slot = 0; slot < kFewestBoxes; ++slot) {
        Box* box = Box::create(kBoxArmature, BOXSTATE_EMPTY);
        if (!box) return;
        box->setPosition(kArrangements[0].slots[slot] * winSize.extent());
        demonstration->addChild(box);
    }
    runCountdown(EFFECT_CATBG, [this] {
        childByTag(kDemonstrationTag)->removeFromParent();
        createBoxWave();
    });
}

void MiniFindCatScene::restartGame() {
    MiniBaseLayer::restartGame();
    showScene(createScene());
}

void MiniFindCatScene::refresh() {
    MiniBaseLayer::refresh();
    showRound();
}

void MiniFindCatScene::showRound() {
    // The counter is the round to be laid out next: the child is shown the one on the boxes, or the first before it.
    gamePanel->find<Label>("Label_Round")->setString(std::to_string(std::max(round - 1, 1)));
}

Box* MiniFindCatScene::getBoxByIndex(int slot) const {
    const std::vector<Box*> boxes = pieces<Box>();
    // The target changes as soon as a swap starts, so a moving box is found under the slot it is
    // heading for.
    const auto found = std::ranges::find(boxes, slot, &Box::getTarget);
    return found == boxes.end() ? nullptr : *found;
}

Vec2 MiniFindCatScene::slotPoint(int slot) const {
    // With three boxes the row is 3 - 2 = 1 and slot 2 has (0.5, 0.6), which is x 480, y 384 in a
    // window of 960 by 640.
    return kArrangements[level.boxes - kFewestBoxes].slots[slot] * winSize.extent();
}

void MiniFindCatScene::putOnSlot(Box* box) const {
    // A move still running would carry the box off its slot again.
    box->stopAllActions();
    box->setPosition(slotPoint(box->getTarget()));
    box->setZOrder(_zOrers[box->getTarget()]);
}

void MiniFindCatScene::createBoxWave() {
    while (!nodeList.empty()) removePiece(nodeList.back());
    // Rounds count from 1 and rows from 0: round 1 reads row 0, while round 31 is cut to 30 and
    // reads row 29.
    level = catLevelDatas[std::min(round, _levelDataCounts) - 1];
    container->run(scaleTo(0.2f, kArrangements[level.boxes - kFewestBoxes].scale));
    catSlot = roll(level.boxes);
    for (int slot = 0; slot < level.boxes; ++slot) {
        Box* box = Box::create(kBoxArmature, slot == catSlot ? BOXSTATE_CAT : BOXSTATE_EMPTY);
        box->setTarget(slot);
        container->addChild(box);
        putOnSlot(box);
        box->playInitAnimation();
        nodeList.emplace_back(box);
    }
    setGameState(GameState::Busy);
    swapCount = 0;
    after(kLookSeconds, [this] { randomSwapeBox(); });
    ++round;
    showRound();
}

void MiniFindCatScene::randomSwapeBox() {
    // The first swap always takes the cat's box, so a round with a single swap still moves the
    // cat. Swaps do not update catSlot, so it is of use only for this first one.
    const int from = swapCount == 0 ? catSlot : roll(level.boxes);
    int to = from;
    while (to == from) to = roll(level.boxes);
    // Both boxes are looked up before the loop changes a target; afterwards the same slots would
    // name different boxes.
    Box* first = getBoxByIndex(from);
    Box* second = getBoxByIndex(to);
    if (!first || !second) return;

    ++swapCount;
    for (const auto& [box, slot] : {std::pair{first, to}, std::pair{second, from}}) {
        // The timer below lasts as long as the move, so the previous move may not have quite
        // ended. The box is put on its old slot first; once setTarget has run, this would make it
        // jump to the new one.
        if (box->hasActions()) putOnSlot(box);
        box->setTarget(slot);
        box->setZOrder(_zOrers[slot]);
        box->run(moveTo(level.swapSeconds, slotPoint(slot)));
    }
    // The counter has already been raised: with 3 swaps of 0.75 seconds, the third call finds 3 <
    // 3 false and the pick opens after 2.25 seconds.
    after(level.swapSeconds, [this] { swapCount < level.swaps ? randomSwapeBox() : invitePick(); });
}

void MiniFindCatScene::invitePick() {
    setGameState(GameState::Ready);
    for (const auto& box : nodeList) box->run(sequence(scaleTo(0.2f, 1.1f), scaleTo(0.2f, 1)));
}

bool MiniFindCatScene::onTouchBegan(const Touch& touch) {
    if (getGameState() != GameState::Ready) return false;
    // The container is scaled, so the touch is brought into the space in which collisionRect
    // measures.
    const Vec2 point = container->convertToLocal(touch.location);
    for (const int slot : _checkSeq) {
        if (Box* box = getBoxByIndex(slot); box && box->collisionRect().contains(point)) {
            pick(box);
            break;
        }
    }
    return true;
}

void MiniFindCatScene::pick(Box* box) {
    // Leaving Ready at once limits the player to one pick a round.
    setGameState(GameState::Busy);
    box->setSelected(true);
    const bool found = box->getState() == BOXSTATE_CAT;
    if (found) {
        box->playOpenAnimation(0);
        MiniGTools::playEffect(EFFECT_CATMIAOMIAO);
        flyCoins(box->worldPosition(), level.coins, kRevealSeconds, [] { MiniGTools::playEffect(EFFECT_COIN2); });
    } else {
        box->playOpenWrongAnimation(0);
        MiniGTools::playEffect(EFFECT_JUNK);
        for (Box* other : pieces<Box>()) {
            if (!other->getSelected()) other->playOpenAnimation(kRevealSeconds);
        }
    }
    // Leaves time to see the clips: after a wrong pick the other boxes open 0.5 seconds into these
    // 2.
    after(kLookSeconds, [this, found] { found ? createBoxWave() : showGameOverPanel(); });
}

} // namespace minigames
