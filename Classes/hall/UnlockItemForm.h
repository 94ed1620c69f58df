// Sells one locked thing for coins: a department or a dress item.
#pragma once

#include "Classes/hall/PopUpForm.h"
#include "Classes/services/ResourceManager.h"

namespace game {

enum UnlockKind : int { UNLOCK_DEPARTMENT = 0, UNLOCK_DRESS = 1 };

class UnlockItemForm : public PopUpForm {
public:
    static Scene* scene() { return Scene::holding(make<UnlockItemForm>()); }

    /// `itemID` is one of the department's window ids, or an `AvatarID`.
    explicit UnlockItemForm(UnlockKind unlockKind = UNLOCK_DEPARTMENT, int itemID = 0)
        : PopUpForm(WINDOW_ID_UNLOCK_ITEM), itemID(itemID), unlockKind(unlockKind) {}

    /// Saves the purchase at once. The rest of the game hears of it when the reward is tapped away.
    void finishCoinPurchase(Ref*) override;

private:
    struct Ware {
        std::string key;
        int price;
        std::string picture;
        std::string namePicture;
    };

    void createUI() override;
    std::optional<Ware> ware() const;
    void buy(Widget* button);

    const int itemID;
    const UnlockKind unlockKind;
    SheetGroup sheets{RESOURCE_UNLOCK, SheetGroup::KeepTextures};
};

} // namespace game
