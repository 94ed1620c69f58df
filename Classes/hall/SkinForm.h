// The shop for the hall's wallpapers and floors. It also plays the last step of the skin tutorial.
#pragma once

#include "Classes/Entity/StoreRecords.h"
#include "Classes/hall/PopUpForm.h"

namespace game {

enum SKIN_PAGE_ENUM : int { SKIN_PAGE_WALLPAGE = 0, SKIN_PAGE_FLOOR = 1 };

class SkinForm : public PopUpForm {
public:
    static SkinForm* create(SKIN_PAGE_ENUM page) { return make<SkinForm>(page); }

    explicit SkinForm(SKIN_PAGE_ENUM page) : PopUpForm(WINDOW_ID_SKIN), currentPage(page) {}
    bool init() override;
    void showPage(SKIN_PAGE_ENUM page);
    /// Marks the current skins, and those that are still to be bought.
    void refresh(Ref*) override;
    /// Buys the skin that was touched last. It goes up in the hall when the reward is tapped away.
    void finishCoinPurchase(Ref*) override;

private:
    void createUI() override;
    void initPanelWallpage() { fillPanel(wallpaperPanel = widget("Panel_WallPage"), SKIN_WALLPAPER); }
    void initPanelFloor() { fillPanel(floorPanel = widget("Panel_Floor"), SKIN_FLOOR); }
    void fillPanel(Node* panel, SkinClass skinClass);
    Widget* addTab(std::string_view name);
    void onTouchTabButtonCallback(const Widget* tab);
    void onTouchItemCallback(Widget* slot);
    void choose(const GameSkin& skin);
    void closeAndRedrawHall();
    void guideToFreeWallpaper() const;

    Node* wallpaperPanel = nullptr;
    Node* floorPanel = nullptr;
    Widget* wallpaperTab = nullptr;
    Widget* floorTab = nullptr;
    std::vector<Widget*> slots; ///< Of both pages, each tagged with its skin's id.
    SKIN_PAGE_ENUM currentPage;
    int selectedSkinID = 0;
};

} // namespace game
