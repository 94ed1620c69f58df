/*
 * Runs a board designer with two views: the small board with the groups, and the large board with
 * the class buttons and their list. Picking a group or a list icon, or dropping a sticker on the
 * board, ends in choose, which updates one entry of settings, draws it, saves the whole list and
 * checks whether the done button may appear. createBoard has to fill settings before initRender
 * loads the saved indexes into them, and the remembered home positions must exist before
 * showModePromotion moves anything.
 */
#include "Classes/stations/PromotionForm.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/SaveManage.h"
#include "Classes/hall/BuySuccessForm.h"

namespace game {
namespace {

constexpr int kClassButtons = 6;
constexpr int kGroups = 6;
constexpr int kFirstIndex = 1;
constexpr float kSmallBoardScale = 0.5f;
constexpr float kZoomSeconds = 0.5f;
enum ZOrder { kMaskZ = 9, kBoardZ = 10, kToolsZ = 20 };

/// In the order of the save slots, from SAVE_ID_INT_PROMOTION_GROUP on.
constexpr std::pair<PromotionClass, const char*> kSettings[] = {
    {PROMOTION_GROUP, "Img_Pormotion_Group"},  {PROMOTION_TITLE, "Img_Board_Title"},
    {PROMOTION_GOODS, "Img_Board_Goods_Icon"}, {PROMOTION_FRAME, "Img_Board_Frame"},
    {PROMOTION_TEXTURE, "Img_Board_Texture"},  {PROMOTION_COLOR, "Img_WhiteBoard"},
    {PROMOTION_STICKER, "Img_Board_Item_1"},   {PROMOTION_STICKER, "Img_Board_Item_2"},
    {PROMOTION_STICKER, "Img_Board_Item_3"},   {PROMOTION_STICKER, "Img_Board_Item_4"},
    {PROMOTION_STICKER, "Img_Board_Item_5"},   {PROMOTION_STICKER, "Img_Board_Item_6"},
};

const PromotionItem* findChoice(PromotionClass cls, int index) {
    return ItemList::getInstance()->getPromotionByClassAndID(cls, index);
}

} // namespace

void PromotionForm::onEnter() {
    ChoiceStationForm::onEnter();
    hideBanner();
}

void PromotionForm::createUI() {
    loadScreen("ui/UI_Promotion.csb");
    takeDoneButton([this] {
        delayEnableWidget(doneButton, kChoiceSeconds);
        showResultLayer();
    });
    createBoard();
    createTools();
    initRender();
    showModePromotion();
    playSound(VOICE_PROMPT_PROMOTION);
}

void PromotionForm::createBoard() {
    board = widget("Node_Board");
    board->setZOrder(kBoardZ);
    board->setScale(kSmallBoardScale);
    rememberHome(board);
    GTools::setWidgetZOrder(board, "Img_WhiteBoard_Shadow", -1);
    // The position in settings decides the save slot. The six sticker entries share a class, so
    // settingOf would return the first of them; dropSticker tells them apart by their place on the
    // board.
    for (const auto& [cls, name] : kSettings) settings.push_back({cls, widget<ImageView>(name)});

    // This panel grows with the board, so that a tap on the large board does not reach the mask.
    onRelease(widget<Widget>("Panel_Board_Click"), [this] {
        // A tap during the half-second zoom is ignored, so the zoom cannot be turned round midway.
        if (view == View::Promotion && !board->hasActions()) showModeBoard();
    });
    boardMask = widget<Widget>("Panel_Board_Mask");
    boardMask->setZOrder(kMaskZ);
    onRelease(boardMask, [this] {
        if (!board->hasActions()) showModePromotion();
    });
}

void PromotionForm::createTools() {
    widget("Panel_Tools")->setZOrder(kToolsZ);
    boardTools = widget("Img_Tools_Bg1");
    groupTools = widget("Img_Tools_Bg2");
    for (Node* tools : {boardTools, groupTools}) {
        // The home is recorded after layoutRight, because swapTools slides the panel back to
        // exactly that position.
        GTools::layoutRight(tools);
        rememberHome(tools);
    }
    rememberHome(dragIcon = widget<ImageView>("Img_DragIcon"));

    classButtons = widget<ScrollView>("ScrollView_1");
    for (Widget* button : numbered<Widget>(classButtons, "Btn_Item_", kClassButtons))
        onTap(button, [this, button] { onToolClassCallback(static_cast<PromotionClass>(button->tag())); });
    addArrows(classButtons, widget<Widget>("Btn_ScrollView_Up"), widget<Widget>("Btn_ScrollView_Down"));
    takeToolList("Img_Video_Lock");
    addArrows(toolList, widget<Widget>("Btn_List_Up"), widget<Widget>("Btn_List_Down"));

    groupImages = widget<ScrollView>("ScrollView_2");
    for (Widget* image : numbered<Widget>(groupImages, "Img_Item_", kGroups)) {
        onRelease(image, [this, image] {
            ButtonAction(image);
            onPromotionGroupCallback(image->tag());
        });
    }
}

// Points at the step that is still missing, first the group and then the board. In the board view
// it stays silent, as the sticker list brings its own hint.
void PromotionForm::onScheduleGuide() {
    if (view == View::Board) return;
    if (!isGroupChosen) {
        hints().showClick(groupImages->worldPosition() + classButtons->contentSize().center());
    } else if (!isBoardChanged) {
        hints().showClick(board->worldPosition());
    }
}

// The saved board

void PromotionForm::readConfig() {
    // Slots are counted up from the first one, so the goods setting, third in the list, uses the
    // group slot plus 2. Moving or inserting an entry would load existing saves into the wrong
    // settings.
    int slot = SAVE_ID_INT_PROMOTION_GROUP;
    for (Setting& setting : settings) {
        const int saved = SaveManage::getInstance()->getIntSave(static_cast<SAVE_ID>(slot++), kFirstIndex);
        // A saved index that has no item in its class falls back to 1, so a changed item list does
        // not leave the setting pointing at nothing.
        setting.index = findChoice(setting.cls, saved) ? saved : kFirstIndex;
    }
}

void PromotionForm::saveConfig() const {
    int slot = SAVE_ID_INT_PROMOTION_GROUP;
    for (const Setting& setting : settings)
        SaveManage::getInstance()->setIntSave(static_cast<SAVE_ID>(slot++), setting.index);
}

void PromotionForm::initRender() {
    readConfig();
    std::ranges::for_each(settings, render);
}

void PromotionForm::render(const Setting& setting) {
    const PromotionItem* choice = findChoice(setting.cls, setting.index);
    // Without a matching item the picture keeps what it shows.
    if (!choice) return;
    setting.cls == PROMOTION_COLOR ? setting.image->setColor(choice->Color)
                                   : setting.image->loadTexture(choice->BigIcon);
}

// The two views

void PromotionForm::showModePromotion() {
    showGuide();
    zoomBoard(homeOf(board), kSmallBoardScale);
    showPanelTools2();
}

void PromotionForm::showModeBoard() {
    cancelGuide();
    zoomBoard(widget("Img_Dot_Center")->worldPosition(), 1);
    // zoomBoard has just hidden the mask. It returns when the board has reached full size, and
    // from then on a tap on it leads back to the groups.
    boardMask->run(sequence(delay(kZoomSeconds), show()));
    showPanelTools1();
}

void PromotionForm::zoomBoard(Vec2 position, float scale) {
    playSound(SOUND_BUTTON_CLICK);
    boardMask->setVisible(false);
    // An unfinished zoom is dropped first, or two moves would pull at the board together.
    board->stopAllActions();
    board->run(spawn(moveTo(kZoomSeconds, position), scaleTo(kZoomSeconds, scale)));
}

void PromotionForm::showPanelTools1() {
    view = View::Board;
    // The list is filled before its panel slides in. If color is still the current class, the call
    // returns early and the existing list stays.
    onToolClassCallback(PROMOTION_COLOR);
    swapTools(groupTools, boardTools, {classButtons, toolList});
}

void PromotionForm::showPanelTools2() {
    view = View::Promotion;
    swapTools(boardTools, groupTools, {groupImages});
}

void PromotionForm::swapTools(Node* leaving, Node* coming, const std::vector<ScrollView*>& views) {
    const Vec2 offScreen{winSize.width, 0};
    // This shift is relative but needs no undoing: a panel is put at its home plus one window
    // width before it comes in again.
    leaving->run(moveBy(0.2f, offScreen));
    coming->setPosition(homeOf(coming) + offScreen);
    std::ranges::for_each(views, jumpToBottom);
    // The lists wait at the bottom and glide to the top once the panel has arrived. The callback
    // holds its own copy of views, because the caller's temporary vector is gone by then.
    coming->run(sequence(moveTo(0.5f, homeOf(coming)), call([views] {
                             for (ScrollView* scrolled : views) glideToTop(scrolled, 1);
                         })));
}

// Choosing

void PromotionForm::onToolClassCallback(PromotionClass cls) {
    if (std::exchange(currentClass, cls) == cls) return;
    hints().hideTrack();
    listChoices(ItemList::getInstance()->getPromotionByClass(cls), [&](ImageView* icon, const PromotionItem& choice) {
        icon->setTag(choice.Index);
        if (cls == PROMOTION_COLOR) icon->setColor(choice.Color);
        // Stickers are dragged, so they leave here without the tap handler below. The listener
        // keeps a reference to the record, which therefore has to outlive the icon.
        if (cls == PROMOTION_STICKER)
            return icon->setTouchListener(std::bind_front(&PromotionForm::onTouchSticker, this, std::cref(choice)));
        onRelease(icon, [this, icon] {
            ButtonAction(icon);
            delayExecute(icon, kChoiceSeconds, [this, icon] { onToolItemCallback(icon->tag()); });
        });
    });
    if (cls != PROMOTION_STICKER || toolList->items().empty()) return;
    Node* first = toolList->items().front()->find("Img_List_Icon");
    UIGuideForm::whenIdle(first, 1, [this, first] {
        if (view == View::Board) hints().showSlideGuide(first->worldPosition(), board->worldPosition());
    });
}

void PromotionForm::onToolItemCallback(int index) {
    const PromotionItem* choice = findChoice(currentClass, index);
    if (!choice || currentClass == PROMOTION_GROUP) return saveConfig();
    // When a video is offered, the choice is not applied.
    if (!offerVideoFor(*choice)) choose(settingOf(currentClass), index);
}

void PromotionForm::onPromotionGroupCallback(int index) {
    showGuide();
    // Since this replaces the class of the tool list, the next showPanelTools1 fills the list with
    // colors again.
    currentClass = PROMOTION_GROUP;
    choose(settingOf(PROMOTION_GROUP), index);
}

void PromotionForm::onTouchSticker(const PromotionItem& sticker, Widget* icon, TouchEvent event) {
    if (event == TouchEvent::Began) {
        // A sticker for which a video is offered is turned away before dragIcon takes on its
        // picture.
        if (offerVideoFor(sticker)) return delayEnableWidget(icon, kChoiceSeconds);
        dragIcon->loadTexture(sticker.BigIcon);
    }
    const bool isHeld = event == TouchEvent::Began || event == TouchEvent::Moved;
    // Faded out rather than hidden: hiding the icon under the finger would cancel its own drag.
    icon->setOpacity(isHeld ? 0 : kOpaque);
    icon->setScrollsList(!isHeld);
    dragIcon->setPosition(icon->touch().location);
    if (!isHeld) dropSticker(sticker);
}

void PromotionForm::dropSticker(const PromotionItem& sticker) {
    // The first overlapping place in settings order wins, so a sticker touching places 2 and 3
    // lands on 2. The test needs the spot where the icon was dropped, so the icon is sent home
    // afterwards.
    const auto place = std::ranges::find_if(settings, [this](const Setting& setting) {
        return setting.cls == PROMOTION_STICKER && setting.image->worldBox().intersects(dragIcon->worldBox());
    });
    if (place != settings.end()) {
        hints().hideTrack();
        choose(*place, sticker.Index);
    }
    restoreWidgetPosition(dragIcon, 0);
}

void PromotionForm::choose(Setting& setting, int index) {
    // render and saveConfig both read the index from the setting, so it is stored before they run.
    setting.index = index;
    render(setting);
    saveConfig();
    addParticleOnNode(kStarParticles, this, setting.image->worldPosition(), kEffectZ);
    playSound(SOUND_CHOICE_APPLIED);
    (setting.cls == PROMOTION_GROUP ? isGroupChosen : isBoardChanged) = true;
    checkFinishSteps();
}

void PromotionForm::checkFinishSteps() {
    // The flags are set in choose alone, so a board restored from the save does not count as
    // designed.
    if (isGroupChosen && isBoardChanged) showDoneButton();
}

void PromotionForm::finishVideoWatch(const std::string& tag) {
    const PromotionItem* choice = tag.empty() ? nullptr : ItemList::getInstance()->getPromotionByItemKey(tag);
    if (!choice) return;
    // The unlock is recorded at once and the pop-up follows a second later. This does not choose
    // the item; the player still has to pick it.
    Permission::getInstance()->setVideoUnlock(choice->KEY);
    delayExecute(this, 1, [this, choice] {
        auto* popUp = BuySuccessForm::create(
            choice->SmallIcon, PictureKind::File, 1, [this](Ref*) { refreshLock(); }, 0);
        addChild(popUp, kPopUpZ);
        if (choice->Class == PROMOTION_COLOR) popUp->refreshPromotion(choice);
    });
}

} // namespace game
