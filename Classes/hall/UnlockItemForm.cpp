/*
 * Offers one dress or department and sells it for coins. The kind and the id are fixed at
 * construction, and ware() turns them into a key, a price and pictures whenever the screen, the
 * buy button or the purchase needs them. A tap on the buy button leads either to the request for
 * more coins or to finishCoinPurchase, which pays first and closes the form after the
 * announcement.
 */
#include "Classes/hall/UnlockItemForm.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Progress.h"

namespace game {

// Looks only in the list that fits the kind, since the same number may mean something else in the
// other one. Empty when that list does not know the id.
std::optional<UnlockItemForm::Ware> UnlockItemForm::ware() const {
    const ItemList& items = *ItemList::getInstance();
    if (const Avatar* dress = unlockKind == UNLOCK_DRESS ? items.getAvatarByID(itemID) : nullptr) {
        return Ware{dress->ItemKey, dress->Price, dress->UIIcon, "imgs/unlockitem/ui_btn_newdress.png"};
    }
    if (const Module* department = unlockKind == UNLOCK_DEPARTMENT ? items.getModuleByWindowID(itemID) : nullptr) {
        return Ware{department->Key, department->Price, department->UnlockItemIcon, department->UnlockItemName};
    }
    return {};
}

void UnlockItemForm::createUI() {
    loadDialog("ui/UI_UnlockItem.csb");
    if (const std::optional<Ware> offered = ware()) {
        widget<ImageView>("Img_Icon")->loadTexture(offered->picture);
        widget<ImageView>("Img_Label")->loadTexture(offered->namePicture);
        widget<Label>("Label_Price")->setString(format("%d", offered->price));
    }

    Widget* buyButton = popIn("Img_Unlock_Item", kOffersAppear);
    onTap(buyButton, [this, buyButton] { buy(buyButton); });
    Widget* coinsButton = popIn("Img_GetMoreCoin", kOffersAppear);
    // Touches are blocked before the delayed leave begins, so that no other button can be used in
    // the meantime.
    onLift(coinsButton, [this, leave = afterTap(coinsButton, [this] { leaveForCoinShop(); })] {
        blockTouches();
        leave();
    });
    onTap(popIn("Btn_Close", kCloseAppears), [this] { closeSoon(); });
    popIn("Img_Bear", 1);
    popUp();
}

void UnlockItemForm::buy(Widget* button) {
    const std::optional<Ware> offered = ware();
    // Without a ware this falls through to finishCoinPurchase, which then does nothing.
    if (offered && !canAfford(offered->key, offered->price)) return askForMoreCoins();
    finishCoinPurchase(nullptr);
    delayEnableWidget(button, kButtonRestSeconds);
}

void UnlockItemForm::finishCoinPurchase(Ref*) {
    const std::optional<Ware> offered = ware();
    // A price below 1 counts as not for sale, so nothing is given away for free here.
    if (!offered || offered->price < 1) return;
    purchase(offered->key, offered->price);
    announce(offered->picture, [this] {
        closeForm(nullptr);
        notifications::post(ENotify_RefreshCoin);
        notifications::post(ENotify_UnlockItem);
    });
}

} // namespace game
