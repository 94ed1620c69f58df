/*
 * Leads the player from a loading screen to the list of games, then to a preview and into the
 * chosen game, or back to the host. List and preview share a game index, which must mean the same
 * game in miniGameDatas, kListPlaces and kGameScenes. A stored flag tells whether a game was
 * started: a first load clears it, a start sets it, and returnToHost turns it into the result.
 */
#include "Classes/minigames/MiniGame.h"

#include "Classes/minigames/MiniFindCatScene.h"
#include "Classes/minigames/MiniFishingScene.h"
#include "Classes/minigames/MiniHitMouseScene.h"

namespace minigames {
namespace {

constexpr int kDotCount = 3;
constexpr float kLoadingSeconds = 3;
constexpr float kSecondsPerDot = 0.2f;
constexpr const char* kDotTimer = "dots";

/// By game index.
constexpr float kListPlaces[] = {0.2f, 0.5f, 0.8f};
// Holds functions, not scenes, so a game is built only when it is started.
constexpr Scene* (*kGameScenes[])() = {MiniHitMouseScene::createScene, MiniFindCatScene::createScene,
                                       MiniFishingScene::createScene};

void returnToHost() {
    tools().returnGameMainScene(KeyValueStore::instance().getBool(kHasRunKey) ? RESULT_PLAYED : RESULT_NOT_PLAYED);
}

} // namespace

void MiniLoadingLayer::onEnter() {
    MiniScreen::onEnter();
    Layout* root = addLayout("Minigames/Mini_UI_Loading.json");
    root->setTouchEnabled(true);
    stretchOverWindow(root->find("Image_Bg"));

    Node* picture = root->find("Image_Loading");
    picture->setPosition(winSize.center());
    if (tools().isNativeAdLoaded()) {
        // Lowers the centre by half the picture's height when an ad is shown: a window 640 high
        // and a picture of 100 give 270, not 320.
        picture->setPositionY((winSize.height - picture->contentSize().height) / 2);
        tools().showLoadingNativeAd();
    }
    for (int number = 1; number <= kDotCount; ++number) {
        dots.push_back(root->find(format("Image_Loading_Dot%d", number)));
        dots.back()->setVisible(false);
    }
    run(sequence(delay(kLoadingSeconds), call([this] { onFinishLoadingCallbakc(); })));
    scheduler().schedule(kDotTimer, kSecondsPerDot, [this] { tick(); });
}

void MiniLoadingLayer::onExit() {
    MiniScreen::onExit();
    // onEnter appends to this list, so old dots left here would stay in front of the new ones.
    dots.clear();
}

void MiniLoadingLayer::tick() {
    // Steps through 0, 1, 2 and 3 visible dots, so a full cycle takes 4 * 0.2 = 0.8 seconds.
    const int shown = tickCount++ % (kDotCount + 1);
    for (int i = 0; i < kDotCount; ++i) dots[i]->setVisible(i < shown);
}

void MiniLoadingLayer::onFinishLoadingCallbakc() {
    // Stopped before the scene changes, because tick indexes dots, which onExit empties.
    scheduler().unschedule(kDotTimer);
    tools().hideNativeAd();
    showScene(MiniGame::createScene());
}

Scene* MiniGame::loadMiniGame(bool first) {
    // The preview comes back with false, so that a game started earlier in the visit still counts
    // in the result.
    if (first) {
        KeyValueStore::instance().setBool(kHasRunKey, false);
        KeyValueStore::instance().flush();
    }
    return MiniLoadingLayer::createScene();
}

bool MiniGame::init() {
    Layout* root = addLayout("Minigames/Mini_UI_List.json");
    fitMenuFrame(root);
    auto* closeButton = root->find<Widget>("Button_Close");
    keepAtRight(closeButton);
    onClick(closeButton, [this, closeButton] { onQuitMiniGameClick(closeButton); });

    auto* list = root->find<ListView>("ListView_Items");
    list->setContentSize({winSize.width, winSize.height - root->find("Panel_Top")->contentSize().height});
    fillList(list);
    return true;
}

void MiniGame::fillList(ListView* list) const {
    // Copied before the list is emptied, since the template row goes with the other items.
    Node* row = clone(list->find("Panel_Row"));
    list->removeAllItems();
    list->pushBackItem(row);
    for (int index = 0; index < std::ssize(miniGameDatas); ++index) {
        auto* item = row->find<ImageView>(format("Item_%d", index + 1));
        item->loadTexture(miniGameDatas[index].listIcon);
        item->setPositionX(winSize.width * kListPlaces[index]);
        item->setTouchListener(onListItemClick);
        // The listener gets only the widget and the event, so the tag carries the game index to
        // it.
        item->setTag(index);
    }
}

void MiniGame::onListItemClick(Widget* item, TouchEvent event) {
    // Only the start of a touch enlarges the item; whatever event follows restores its size.
    item->setScale(event == TouchEvent::Began ? 1.1f : 1);
    if (event != TouchEvent::Ended) return;
    MiniGTools::playEffect(EFFECT_BUTTON);
    showScene(MiniGamePreview::createScene(item->tag()));
}

void MiniGame::onQuitMiniGameClick(Widget* button) {
    MiniGTools::delayEnableWidget(button);
    leave();
}

void MiniGame::leave() {
    setListensToKeys(false);
    returnToHost();
}

Scene* MiniGamePreview::createScene(int index) {
    auto* preview = make<MiniGamePreview>();
    // The index has to be set before the scene is entered, as onEnter picks the pictures by it.
    preview->setGameIndex(index);
    return Scene::holding(preview);
}

void MiniGamePreview::onEnter() {
    MiniScreen::onEnter();
    Layout* root = addLayout("Minigames/Mini_UI_Select.json");
    fitMenuFrame(root);
    auto* startButton = root->find<Widget>("Button_Start");
    keepAtRight(startButton);
    onClick(startButton, [this] { onStartGameClick(); });

    root->find("Image_Preview")->setPosition(winSize.center());
    root->find<ImageView>("Image_Game")->loadTexture(miniGameDatas[gameIndex].previewImage);
    root->find<ImageView>("Image_Name_Title")->loadTexture(miniGameDatas[gameIndex].titleImage);
}

void MiniGamePreview::onStartGameClick() const {
    // Built before the flag is set, so a game that fails to build does not count as started.
    Scene* game = kGameScenes[gameIndex]();
    // A game that cannot be built has said why in the log, and the list would only offer it again.
    if (!game) return returnToHost();
    MiniGTools::preloadAllEffect();
    KeyValueStore::instance().setBool(kHasRunKey, true);
    showScene(game);
}

void MiniGamePreview::onBackKey() {
    // Keys are turned off first, so a second press cannot ask for another scene during the change.
    setListensToKeys(false);
    showScene(MiniGame::loadMiniGame(false));
}

} // namespace minigames
