// The promotion corner: the player picks what is on offer and designs the board for it. Every choice is
// saved at once and is there again on the next visit.
#pragma once

#include "Classes/stations/ChoiceStationForm.h"

namespace game {

/// The `Class` of a promotion item.
enum PromotionClass : int {
    PROMOTION_NONE = -1,
    PROMOTION_GROUP = 0,
    PROMOTION_TITLE = 1,
    PROMOTION_GOODS = 2,
    PROMOTION_STICKER = 3,
    PROMOTION_FRAME = 4,
    PROMOTION_TEXTURE = 5,
    PROMOTION_COLOR = 6,
};

class PromotionForm : public ChoiceStationForm {
public:
    static Scene* scene() { return Scene::holding(make<PromotionForm>()); }
    PromotionForm() : ChoiceStationForm(WINDOW_ID_PROMOTION, RESOURCE_PROMOTION, kSlidingFinger | kTappingHand) {
        hideBanner();
    }

    void onEnter() override;
    void finishVideoWatch(const std::string& tag) override;

private:
    enum class View { Promotion, Board };

    /// One thing that can be chosen, where it shows, and the `Index` of what is chosen.
    struct Setting {
        PromotionClass cls;
        ImageView* image;
        int index = 1;
    };

    void createUI() override;
    void createBoard();
    void createTools();
    void onScheduleGuide() override;

    void readConfig();
    void saveConfig() const;
    void initRender();
    static void render(const Setting& setting);
    Setting& settingOf(PromotionClass cls) { return *std::ranges::find(settings, cls, &Setting::cls); }

    void showModePromotion();
    void showModeBoard();
    void zoomBoard(Vec2 position, float scale);
    void showPanelTools1();
    void showPanelTools2();
    void swapTools(Node* leaving, Node* coming, const std::vector<ScrollView*>& views);

    void onToolClassCallback(PromotionClass cls);
    void onToolItemCallback(int index);
    void onPromotionGroupCallback(int index);
    void onTouchSticker(const PromotionItem& sticker, Widget* icon, TouchEvent event);
    void dropSticker(const PromotionItem& sticker);
    void choose(Setting& setting, int index);
    void checkFinishSteps();

    std::vector<Setting> settings; ///< In the order of their save slots.
    Node* board = nullptr;
    Widget* boardMask = nullptr;
    Node* boardTools = nullptr;
    Node* groupTools = nullptr;
    ScrollView* classButtons = nullptr;
    ScrollView* groupImages = nullptr;
    ImageView* dragIcon = nullptr;

    View view = View::Promotion;
    PromotionClass currentClass = PROMOTION_NONE;
    bool isGroupChosen = false;
    bool isBoardChanged = false;
};

} // namespace game
