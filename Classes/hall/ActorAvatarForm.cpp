/*
 * Lets the player dress the assistant by tapping. A tab's tag carries its class to showClass,
 * which fills the slots and tags them with item ids; a tap on a slot then passes that id to
 * AvatarRender, which saves and redraws the outfit. Locked items open the unlock form instead, and
 * the unlock notification redraws the locks. The tags are the link between these steps, so they
 * must be set before refresh or a touch reads them.
 */
#include "Classes/hall/ActorAvatarForm.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/hall/AvatarRender.h"
#include "Classes/hall/UnlockItemForm.h"
#include "Classes/services/Random.h"
#include "Classes/ui/UIGuideForm.h"

namespace game {
namespace {

constexpr int kClassCount = 5;
constexpr int kSlotCount = 6;
constexpr int kAvatarZ = 10;
constexpr float kRoomForBoard = 100;

// Names in the layout count from 1. The tabs and the slots use the same names under different
// parents, so search below the right panel.
std::string itemName(int number) { return format("Img_Item_%d", number); }

// Reads the item id from the slot's tag. A tag without an item gives false, so empty slots show no
// lock.
bool showsLockedItem(const Node* slot) {
    const Avatar* item = ItemList::getInstance()->getAvatarByID(slot->tag());
    return item && item->IsLock != 0 && !Permission::getInstance()->getItemPermission(item->ItemKey);
}

/// 0, which is nothing, when the class has no free item.
int randomFreeItem(DressClass dressClass) {
    const std::vector<int> ids = ActorAvatarForm::getUnlockItemsByClass(dressClass);
    return ids.empty() ? 0 : pickRandom(ids);
}

} // namespace

ActorAvatarForm::ActorAvatarForm() : Form(WINDOW_ID_ACTOR_AVATAR) {
    observe(ENotify_UnlockItem, std::bind_front(&ActorAvatarForm::refresh, this));
}

ActorAvatarForm::~ActorAvatarForm() { ResourceManager::getInstance()->delayClearMemory(); }

void ActorAvatarForm::createUI() {
    rootWidget = addLayout("ui/UI_Avatar.csb");
    createButtons();

    contentPanel = rootWidget->find("Panel_Content");
    avatarAnchor = contentPanel->find("Img_Avatar_Center");
    avatarRender = make<AvatarRender>();
    // A world position serves here as one inside the panel. The two agree only while the panel
    // stands at the origin, where slideContentTo(0) also returns it.
    avatarRender->setPosition(avatarAnchor->worldPosition());
    avatarRender->setScale(avatarAnchor->scale());
    contentPanel->addChild(avatarRender, kAvatarZ);

    createTabs();
    createItemBoard();
    UIGuideForm::whenIdle(this, 0.5f, [this] { randomClickGuide(); });
}

void ActorAvatarForm::createButtons() {
    const auto button = [this](std::string_view name) {
        auto* found = rootWidget->find<Widget>(name);
        GTools::layoutTop(found);
        return found;
    };

    Widget* home = button("Btn_Next");
    onTap(home, afterTap(home, onTouchGoHomeCallback, 0.5f));
    Widget* camera = button("Btn_Capture");
    onTap(camera, afterTap(camera, onTouchCaptureCallback, 0.3f), SOUND_CAMERA_SHUTTER);
    onTap(button("Btn_Random"), [this] { onTouchRandomCallback(); });
}

void ActorAvatarForm::createTabs() {
    toolsPanel = rootWidget->find("Img_Tools_Bg");
    for (int dressClass = 0; dressClass < kClassCount; ++dressClass) {
        auto* tab = toolsPanel->find<Widget>(itemName(dressClass + 1));
        // Tags count from 0 and names from 1, so Img_Item_1 opens class 0.
        tab->setTag(dressClass);
        tab->setTouchEnabled(true);
        tab->setTouchListener(std::bind_front(&ActorAvatarForm::onTouchToolsCallback, this));
    }
    GTools::autoLayoutNode(toolsPanel, LAYOUT_TOP, LAYOUT_RIGHT);
    elasticPanelAction(toolsPanel);
}

void ActorAvatarForm::createItemBoard() {
    itemBoard = rootWidget->find<Widget>("Img_Item_Bg");
    GTools::layoutTop(itemBoard);
    rememberHome(itemBoard);
    for (int number = 1; number <= kSlotCount; ++number) {
        auto* slot = itemBoard->seek<ImageView>(itemName(number));
        // A slot missing from the layout is left out, so later code must go by slots.size() and
        // not by kSlotCount.
        if (!slot) continue;
        slot->setTag(number);
        slot->setScale(0.8f);
        rememberHome(slot);
        slot->setTouchEnabled(true);
        slot->setTouchListener(std::bind_front(&ActorAvatarForm::onTouchItemsCallback, this));
        slots.push_back(slot);
    }
    onRelease(itemBoard->find<Widget>("Btn_Close"), [this] {
        playSound(SOUND_BUTTON_CLICK);
        hideItemBoard();
    });
}

// The board

void ActorAvatarForm::onTouchToolsCallback(Widget* tab, TouchEvent event) {
    if (event == TouchEvent::Began) hints().hideClick();
    if (event != TouchEvent::Ended) return;
    playSound(SOUND_BUTTON_CLICK);
    // Fills the slots before the board slides in, so that it does not arrive with the previous
    // class.
    showClass(tab->tag());
    openItemBoard();
}

void ActorAvatarForm::showClass(int dressClass) {
    currentClass = dressClass;
    const auto items = ItemList::getInstance()->getAvatarClass(dressClass);
    for (std::size_t index = 0; index < slots.size(); ++index) {
        // With six slots and four items, the last two slots get kNoTag, which makes touches ignore
        // them. Items beyond the last slot are not shown.
        const Avatar* item = index < items.size() ? items[index] : nullptr;
        slots[index]->loadTexture(item ? item->UIIcon : "");
        slots[index]->setTag(item ? item->AvatarID : kNoTag);
    }
    refresh(nullptr);
}

void ActorAvatarForm::refresh(Ref*) {
    for (ImageView* slot : slots) {
        Node* lock = slot->find("Img_Lock");
        lock->setVisible(showsLockedItem(slot));
        lock->setPosition({slot->contentSize().width, 0});
    }
}

void ActorAvatarForm::openItemBoard() {
    isBoardOpen = true;
    itemBoard->setPositionX(toolsPanel->convertToWorld({}).x);
    elasticPanelAction(itemBoard);
    slideContentTo(-kRoomForBoard);
}

void ActorAvatarForm::hideItemBoard() {
    // Cleared first, so that slots ignore touches while the board is leaving.
    isBoardOpen = false;
    restoreAndDisableWidget(itemBoard, 0);
    slideContentTo(0);
    randomClickGuide();
}

void ActorAvatarForm::slideContentTo(float x) {
    // Stops a slide still under way; otherwise quick opening and closing would leave two moves
    // pulling at the panel.
    contentPanel->stopAllActions();
    contentPanel->run(moveTo(0.5f, {x, 0}));
}

void ActorAvatarForm::randomClickGuide() const {
    hints().showClick(toolsPanel->find(itemName(randomBelow(kClassCount) + 1))->worldPosition());
}

// Dressing

void ActorAvatarForm::onTouchItemsCallback(Widget* slot, TouchEvent event) {
    if (!isBoardOpen || slot->tag() == kNoTag) return;
    // Runs for whichever event arrives, so the slot is disabled at once and comes back a second
    // later. Otherwise one touch could open several pop-ups.
    if (showsLockedItem(slot)) {
        restoreAndDisableWidget(slot, 0.5f);
        make<UnlockItemForm>(UNLOCK_DRESS, slot->tag())->show();
        delayEnableWidget(slot, 1);
    } else if (event == TouchEvent::Began) {
        logDebug("widget->getScale=%f", slot->scale().x);
        ButtonAction(slot);
        playSound(SOUND_BUTTON_CLICK);
    } else if (event == TouchEvent::Ended) {
        slot->setScale(1);
        avatarRender->setAvatarItem(currentClass, slot->tag());
    }
}

std::vector<int> ActorAvatarForm::getUnlockItemsByClass(int dressClass) {
    std::vector<int> ids;
    for (const Avatar* item : ItemList::getInstance()->getAvatarClass(dressClass)) {
        // Permission is not asked, unlike in showsLockedItem: an item that the player unlocked
        // later still stays out of random outfits.
        if (item->IsLock == 0) ids.push_back(item->AvatarID);
    }
    return ids;
}

void ActorAvatarForm::onTouchRandomCallback() {
    const bool wearsSuit = randomBelow(100) < 50;
    // A suit excludes coat and pants, so the ids of the side not chosen become 0.
    avatarRender->suitID = wearsSuit ? randomFreeItem(DRESS_SUIT) : 0;
    avatarRender->coatID = wearsSuit ? 0 : randomFreeItem(DRESS_COAT);
    avatarRender->pantsID = wearsSuit ? 0 : randomFreeItem(DRESS_PANTS);
    avatarRender->hatID = randomFreeItem(DRESS_HAT);
    avatarRender->itemID = randomFreeItem(DRESS_ITEM);
    // Must come before refreshAvatar, which starts by reading the save and would overwrite the new
    // ids.
    avatarRender->saveAvatar();
    avatarRender->refreshAvatar();
}

} // namespace game
