// The drink machine: wash it with three tools (DrinkCleaning.cpp), or buy a customer two drinks (DrinkSelling.cpp).
#pragma once

#include "Classes/Entity/DepartmentRecords.h"
#include "Classes/stations/DirtLayer.h"
#include "Classes/stations/StationForm.h"

namespace game {

class DrinkForm : public StationForm {
public:
    static Scene* scene() { return Scene::holding(make<DrinkForm>()); }
    DrinkForm() : StationForm(WINDOW_ID_DRINK_SUPPLY, RESOURCE_DRINK, kIndicator | kSlidingFinger) {}

    /// Shows the amount, and switches on the buttons of the drinks that it pays for.
    void refresh(Ref* = nullptr) override;
    void resetGoods() { wanted = nullptr; }

    // Each gives the index of the first mark that still needs the tool, or -1.
    int checkFinishWaterLayerDeal() const { return firstUnmade(waterMarks); }
    int checkFinishBubbleLayerDeal() const { return firstUnmade(foamMarks); }
    int checkCleanWaterLayerDeal() const { return firstUnwiped(waterMarks); }
    int checkCleanBubbleLayerDeal() const { return firstUnwiped(foamMarks); }
    bool checkCleanDirty() const;

private:
    using Marks = std::vector<Node*>;
    enum class ToolStep { Spray, Foam, Wiper, Finished };

    struct Slot {
        const DrinkItem* drink;
        Button* button;
        /// Money is counted in hundredths, since sums of floats miss the prices.
        int price;
    };

    void createUI() override;
    void initGoods();
    /// Clears the tray, and brings it in with whatever is shown on it afterwards.
    void bringInTray();

    void initSupplyMode();
    Marks hiddenMarks(const char* panelName, const char* prefix) const;
    void showUsePropAnimation();
    void onProp1TouchCallback(Widget* spray, TouchEvent event);
    void onProp2TouchCallback(Widget* brush, TouchEvent event);
    void onProp3TouchCallback(Widget* wiper, TouchEvent event);
    void leaveMarks(Widget* tool, TouchEvent event, const Marks& marks, RES_SOUND_ID loop);
    void wipeAt(const Node* blade);
    void finishToolStep(ToolStep next);
    static int firstUnmade(const Marks& marks);
    static int firstUnwiped(const Marks& marks);

    void initSellMode();
    void onScheduleGuide() override;
    void playCoinTrayEneterAnimation();
    void onPropCoinTouchCallback(ImageView* coin, TouchEvent event);
    void takeCoin(ImageView* coin);
    void onCoinEnterVendingCallback(const Node* coin);
    void onDrinkButton(const Slot& slot);
    void showErrorInfo(Vec2 position);
    void playBuyDrinkAnimation(int drinkId);
    void onPropDrinkTouchCallback(Widget* drink, TouchEvent event);
    Rect customerBox() const { return widget("Panel_Hero_Rect")->worldBox(); }

    Node* machine = nullptr;
    Node* tray = nullptr;
    Node* bubble = nullptr;
    std::vector<Slot> slots;

    ToolStep toolStep = ToolStep::Spray;
    DirtLayer* dirt = nullptr;
    Marks waterMarks;
    Marks foamMarks;

    /// Null from the purchase of a drink until the next order.
    const Slot* wanted = nullptr;
    int amount = 0;
    int drinksSold = 0;
    /// Those on the tray.
    std::vector<ImageView*> coins;
};

} // namespace game
