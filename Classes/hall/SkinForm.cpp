/*
 * Fills a page of wallpapers and a page of floors from the item list, and turns a tap on a slot
 * into a choice or a purchase. The slot's tag carries the skin's id from fillPanel to refresh and
 * to the tap. A skin that is not locked is chosen at once, while a locked one is paid for first
 * and chosen when its announcement is tapped away. Both ways end by closing the form and posting
 * the notification to refresh the skins.
 */
#include "Classes/hall/SkinForm.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/Entity/Progress.h"
#include "Classes/hall/HallForm.h"
#include "Classes/ui/ForceGuideForm.h"

namespace game {
namespace {

constexpr int kSlotsPerPage = 6;
/// The `Index` of the wallpaper that the tutorial leads to. It has to be free.
constexpr int kGuidedWallpaper = 2;

const GameSkin* skinWithID(int id) { return ItemList::getInstance()->getGameSkinByID(id); }

bool isLocked(const GameSkin& skin) {
    // IsUnlock marks a skin that has to be bought. One without it is free, and its permission is
    // not even looked up.
    return skin.IsUnlock && !Permission::getInstance()->getItemPermission(skin.ItemKey);
}

Widget* slotOf(Node* panel, int number) { return panel->seek<Widget>(format("Img_Btn_%d", number)); }

} // namespace

bool SkinForm::init() {
    buildScreen();
    hideBanner();
    delayExecute(this, 0.5f, [] { ZanSDK::getInstance()->hideNativeAd(); });
    // The guide measures where the slot is on screen, so the dialog gets a second to pop in first.
    delayExecute(this, 1, [this] { guideToFreeWallpaper(); });
    return true;
}

void SkinForm::createUI() {
    loadDialog("ui/UI_SkinShop.csb");
    // showPage touches both panels and both tabs, so all four have to be set before it runs.
    initPanelWallpage();
    initPanelFloor();
    wallpaperTab = addTab("Img_Tab_Wallpage_2");
    floorTab = addTab("Img_Tab_Floor_2");
    showPage(currentPage);

    popIn("Image_Waiter", 0.8f);
    popIn("Btn_Close", kCloseAppears)->setTouchListener([this](Widget* button, TouchEvent event) {
        if (event == TouchEvent::Began) ButtonAction(button);
        if (event == TouchEvent::Ended) closeSoon();
    });
    refresh(nullptr);
    popUp();
}

void SkinForm::fillPanel(Node* panel, SkinClass skinClass) {
    const auto skins = ItemList::getInstance()->getGameSkinByClass(skinClass);
    for (int index = 0; index < kSlotsPerPage; ++index) {
        Widget* slot = slotOf(panel, index + 1);
        if (!slot) continue;
        slot->setVisible(index < std::ssize(skins));
        // With four skins, slots 5 and 6 are hidden and never join `slots`. That matters to
        // refresh, which looks up a skin for each slot it finds there and uses it without a null
        // check.
        if (!slot->isVisible()) continue;
        slot->setTag(skins[index]->ID);
        slot->find<ImageView>("Img_Icon")->loadTexture(skins[index]->Icon);
        slot->find<Label>("Label_Price")->setString(format("%d", skins[index]->Price));
        onLift(slot, [this, slot] { onTouchItemCallback(slot); });
        slots.push_back(slot);
    }
}

Widget* SkinForm::addTab(std::string_view name) {
    Widget* tab = widget(name);
    onRelease(tab, [this, tab] { onTouchTabButtonCallback(tab); });
    return tab;
}

void SkinForm::onTouchTabButtonCallback(const Widget* tab) {
    showPage(tab->tag() == 0 ? SKIN_PAGE_WALLPAGE : SKIN_PAGE_FLOOR);
    playSound(SOUND_BUTTON_CLICK);
}

void SkinForm::showPage(SKIN_PAGE_ENUM page) {
    currentPage = page;
    if (page != SKIN_PAGE_WALLPAGE && page != SKIN_PAGE_FLOOR) return;
    const bool showsFloors = page == SKIN_PAGE_FLOOR;
    wallpaperPanel->setVisible(!showsFloors);
    floorPanel->setVisible(showsFloors);
    // The other tab is made transparent rather than invisible, because it still has to take the
    // tap that switches the page.
    wallpaperTab->setOpacity(showsFloors ? 0 : kOpaque);
    floorTab->setOpacity(showsFloors ? kOpaque : 0);
}

void SkinForm::refresh(Ref*) {
    for (Widget* slot : slots) {
        const GameSkin* skin = skinWithID(slot->tag());
        // The choice is looked up by the skin's own class, so a wallpaper and a floor can be
        // marked at the same time. Pointers are compared, not ids.
        slot->find("Img_OK")->setVisible(skin == chosenSkin(static_cast<SkinClass>(skin->ClassID)));
        slot->find("Img_Lock")->setVisible(isLocked(*skin));
        slot->find("Img_PriceBg")->setVisible(isLocked(*skin));
        delayShowNode(slot, kOffersAppear, FORM_SHOW_SPEED_NORMAL, false);
    }
}

void SkinForm::onTouchItemCallback(Widget* slot) {
    delayEnableWidget(slot, kButtonRestSeconds);
    // The id is kept because finishCoinPurchase gets no slot and finds its skin through it.
    const GameSkin& skin = *skinWithID(selectedSkinID = slot->tag());
    if (!isLocked(skin)) return choose(skin);
    canAfford(skin.ItemKey, skin.Price) ? finishCoinPurchase(nullptr) : askForMoreCoins();
}

void SkinForm::choose(const GameSkin& skin) {
    // Index alone is not enough, as a floor may have the same one. Only this wallpaper ends the
    // tutorial.
    if (skin.ClassID == SKIN_WALLPAPER && skin.Index == kGuidedWallpaper) {
        KeyValueStore::instance().setBool(kSkinGuideDoneKey, true);
        ForceGuideForm::current()->disableGuide();
    }
    chooseSkin(skin);
    delayExecute(this, kTapSeconds, [this] { closeAndRedrawHall(); });
    blockTouches();
}

void SkinForm::finishCoinPurchase(Ref*) {
    const GameSkin* skin = skinWithID(selectedSkinID);
    if (!skin) return;
    purchase(skin->ItemKey, skin->Price);
    // Payment is made before the announcement, and the skin goes up only with the tap on it.
    announce(skin->Icon, [this, skin] {
        chooseSkin(*skin);
        closeAndRedrawHall();
    });
}

void SkinForm::closeAndRedrawHall() {
    closeForm(nullptr);
    notifications::post(ENotify_RefreshSkin);
}

void SkinForm::guideToFreeWallpaper() const {
    if (!ForceGuideForm::isBlocking()) return;
    ForceGuideForm::current()->showGuidRect(GTools::toWorldRect(slotOf(wallpaperPanel, kGuidedWallpaper)));
}

} // namespace game
