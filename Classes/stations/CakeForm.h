// The cake counter: the player bakes a cake (CakeBaking.cpp), then decorates it and hands it to the
// customer (CakeDecorating.cpp).
#pragma once

#include "Classes/GUI/Item/CakeWidget.h"
#include "Classes/stations/ChoiceStationForm.h"
#include "Classes/stations/DecorationNode.h"

namespace game {

// _cakeStep says how far the cake has come, and presses on the oven and drops of the cake are read
// by it. The node pointers are null until createUI and the methods it calls have filled them;
// trash is filled only by initSellMode.
class CakeForm : public ChoiceStationForm {
public:
    // The order matters: onCakeDropped takes any step before Baked as the way into the oven. A
    // failed bake goes back from Baking to ReadyToBake.
    enum class Step { OvenCold, ReadyToBake, Baking, Baked, Decorating, HandingOver };
    /// The `Type` of a cake item.
    enum ToolClass : int { NoClass = 0, Cream = 1, Body = 2, Decoration = 3 };

    static Scene* scene() { return Scene::holding(make<CakeForm>()); }
    CakeForm() : ChoiceStationForm(WINDOW_ID_CAKE, RESOURCE_CAKE, kSlidingFinger | kTappingHand) {}

    void refresh(Ref*) override { refreshLock(); }
    void finishVideoWatch(const std::string& tag) override;

    Step getStep() const { return _cakeStep; }
    CakeWidget* getCake() const { return cake; }
    const std::vector<DecorationNode*>& getDecorations() const { return decorations; }
    /// Shown once an item of that class has been used.
    Node* tickOf(int toolClass) const { return widget(format("Btn_Item_%d", toolClass))->find("Img_Item_OK"); }

private:
    /// The stretch of the gauge that the oven's face is on.
    enum BakeStage : int { TooEarly = 0, JustRight = 1, TooLate = 2, RunOut = 3 };
    // Used when the cake is made and again when it returns from the oven, so that it comes back to
    // the same layer.
    static constexpr int kCakeZ = 20;

    bool servesCustomer() const override { return true; }
    void createUI() override;
    void createCake();
    void onCakeDropped();

    // Baking
    void initSupplyMode();
    void onStartPressed();
    void onDoorTapped();
    void showOvenRunning(bool running);
    void showDoorOpen(bool open);
    void offerDoor();
    void moveCake(Node* parent, int z, Vec2 destination, float scale, Callback then);
    void playPreHeatOvenAnimation();
    void finishPreHeating();
    void playCakeEnterOvenAnimation();
    void playBakingAnimation();
    void playFinishBakingAnimation();
    void showFinishBakingTipsAnimation();
    void prepareAnotherBake();
    void playCakeOutOvenAnimation();

    // Decorating
    void initSellMode();
    void onToolClassCallback(int toolClass);
    void onToolItemCallback(int id);
    void addDecoration(const CakeItem& item);
    void onTouchDragItemCallback(DecorationNode* decoration, TouchEvent event);
    void throwAway(DecorationNode* decoration);
    void checkDecorationIsFinish();
    void finishDecorating();
    void playFinishDecorationAnimation();

    Step _cakeStep = Step::OvenCold;
    CakeWidget* cake = nullptr;
    ImageView* cakeImage = nullptr;
    // The cake's world position at the start, and its destination on the way out of the oven.
    Vec2 _cakeHome;
    Node* makePanel = nullptr;
    Node* decorationPanel = nullptr;

    // Indexes kStages and progressDots. RunOut lies one past the last row of kStages, so it must
    // be capped before a lookup there.
    int _bakeStage = TooEarly;
    Node* oven = nullptr;
    ImageView* ovenFace = nullptr;
    Widget* startButton = nullptr;
    Widget* stopButton = nullptr;
    Widget* ovenDoor = nullptr;
    Node* heatMask = nullptr;
    std::vector<Node*> heatBars;
    std::vector<Node*> progressDots;

    int _toolClass = NoClass;
    // Set when all three classes are ticked; it keeps the done button from being shown a second
    // time.
    bool _isDecorationDone = false;
    Node* trash = nullptr;
    // Holds plain pointers to children of the cake's picture, so a decoration must leave this list
    // before its node is removed.
    std::vector<DecorationNode*> decorations;
};

} // namespace game
