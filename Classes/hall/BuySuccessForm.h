// Announces something that the player has just received. Its opener adds it to itself and goes on
// in the callback, which runs when the pop-up is tapped away.
#pragma once

#include "Classes/Entity/DepartmentRecords.h"
#include "Classes/ui/Form.h"

namespace game {

class BuySuccessForm : public Form {
public:
    using TapCallback = std::function<void(Ref* popUp)>;

    /// A `number` from 1 up floats over the picture. Files and frames are both found by their name alone.
    static BuySuccessForm* create(std::string picture, PictureKind kind, float scale, TapCallback callback,
                                  int number) {
        return make<BuySuccessForm>(std::move(picture), kind, scale, std::move(callback), number);
    }
    BuySuccessForm(std::string picture, PictureKind, float scale, TapCallback callback, int number);
    bool init() override { return buildScreen(); }

    /// Tints the picture with a board colour.
    void refreshPromotion(const PromotionItem* item) { rewardImage->setColor(item->Color); }
    int getNumber() const { return number; }
    void setNumber(int value) { number = value; }

private:
    void createUI() override;
    void addRisingNumber();

    int number;
    std::string imagePath;
    float imageScale;
    TapCallback callback;
    ImageView* rewardImage = nullptr;
};

} // namespace game
