// The departments as they stand in the hall: their furniture, their locks, and what a tap on one does.
#include "Classes/hall/HallForm.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"
#include "Classes/ui/ForceGuideForm.h"
#include "Classes/ui/GameScene.h"

namespace game {
namespace {

// Builds the animated departments of the hall and routes taps on them. One static table ties each
// touch panel to its module, its window and its animation; the other methods look things up there.
// A tap first gives its feedback of sound, stars and animation, and only after a delay goes on to
// offerWaitingCustomer() or onTouchModuleCallback(). The latter decides by gameStatus: an open
// shop shows the window as a job, while the preparing phase shows it only for a work that is due
// today. createAreaAnimations() has to run before createLockIcons(), which hangs its icons on the
// skeletons.
constexpr auto kIdle = "animation2";
constexpr auto kTapped = "animation";

} // namespace

// The table is static, so references to its rows outlive the call. createUI() and onTouchArea()
// rely on this, because their callbacks keep an Area by reference. A row may lack a window, an
// animation or both.
std::span<const HallForm::Area> HallForm::areas() {
    // clang-format off
    static constexpr Area kAreas[] = {
        {"Panel_Hero",        MODULE_DRESS_UP,     WINDOW_ID_ACTOR_AVATAR,     nullptr},
        {"Panel_Gate",        MODULE_CARTS,        WINDOW_ID_BARROW,           nullptr},
        {"Panel_Goods",       MODULE_GOODS,        WINDOW_ID_GOODS_SUPPLY,     &HallForm::goodsAnimation},
        {"Panel_Vegetable",   MODULE_VEGATABLE,    WINDOW_ID_VEGATABLE_SUPPLY, &HallForm::vegatableAnimation},
        {"Panel_Weight",      MODULE_WEIGHT,       WINDOW_ID_WEIGHT,           &HallForm::weightAnimation},
        {"Panel_Promotion",   MODULE_PROMOTION,    WINDOW_ID_PROMOTION,        &HallForm::promotionAnimation},
        {"Panel_Cake",        MODULE_CAKE,         WINDOW_ID_CAKE,             &HallForm::cakeAnimation},
        {"Panel_Fire",        MODULE_FIRE_CONTROL, WINDOW_ID_FIRE_CONTROL,     &HallForm::fireControlAnimation},
        {"Panel_Suger",       MODULE_SUGAR,        WINDOW_ID_SUGAR_SUPPLY,     &HallForm::sugarAnimation},
        {"Panel_Toy",         MODULE_TOY,          WINDOW_ID_TOY_SUPPLY,       &HallForm::toyAnimation},
        {"Panel_AutoVending", MODULE_DRINK,        WINDOW_ID_DRINK_SUPPLY,     &HallForm::drinkAnimation},
        {"Panel_Store",       MODULE_WAREHOUSE,    WINDOW_ID_WAREHOUSE,        nullptr},
        {"Panel_Tree",        MODULE_NONE,         WINDOW_ID_NONE,             &HallForm::flowerAnimation},
        {"Panel_Door",        MODULE_NONE,         WINDOW_ID_NONE,             nullptr},
    };
    // clang-format on
    return kAreas;
}

// Gives nullptr for a module without a row. MODULE_NONE is ruled out explicitly since it does
// occur in the table: without that test the search would stop at Panel_Tree.
Widget* HallForm::areaOfModule(int moduleId) const {
    const auto area = std::ranges::find(areas(), moduleId, &Area::module);
    return moduleId == MODULE_NONE || area == areas().end() ? nullptr : touchPanel->find<Widget>(area->panel);
}

void HallForm::createAreaAnimations() {
    // The z-orders share one scale with kFurniture in the room code. The cake animation at 10, for
    // example, is drawn in front of Img_Cake at 8.
    const auto add = [this](const char* file, int z, const char* clip = kIdle) {
        auto* animation = make<Skeleton>(format("skeleton/hall/%s.json", file));
        animation->setAnimation(clip, true);
        gamePanel->addChild(animation, z);
        return animation;
    };
    basketAnimation = add("11_basket/gouwulan", -1, "zhengqi_lanzi");
    barrowAnimation = add("12_barrow/gouwuche", -1, "zhengqi_gouwuche");
    sugarAnimation = add("1_sugar/tangguoqu", 8);
    cakeAnimation = add("2_cake/dangaoqu", 10);
    toyAnimation = add("3_toy/wanjuqu", 6);
    weightAnimation = add("4_weight/chengzhongqu", 8);
    vegatableAnimation = add("5_vegatable/shuiguoqu", 6);
    promotionAnimation = add("6_promotion/cuxiaoqu", 4);
    goodsAnimation = add("7_goods/shenghuoyongpinqu", 1);
    drinkAnimation = add("9_drink/bingxiangqu", 1);
    fireControlAnimation = add("8_firecontrol/xiaofangqu", 1);
    flowerAnimation = add("10_flower/huacao", 8);
}

void HallForm::showCarts(bool tidy) {
    basketAnimation->setAnimation(tidy ? "zhengqi_lanzi" : "luan_lanzi", true);
    barrowAnimation->setAnimation(tidy ? "zhengqi_gouwuche" : "luan_gouwuche", true);
}

void HallForm::createLockIcons() {
    // Each key here also needs a row in areas(), because the icon is placed by areaOfModule()
    // without a null check.
    const std::map<int, Node*> holders{{MODULE_CAKE, cakeAnimation},   {MODULE_FIRE_CONTROL, fireControlAnimation},
                                       {MODULE_SUGAR, cakeAnimation},  {MODULE_TOY, toyAnimation},
                                       {MODULE_DRINK, drinkAnimation}, {MODULE_WAREHOUSE, gamePanel}};
    for (const Module* department : ItemList::getInstance()->getModules()) {
        if (!department->IsUnlock || !holders.contains(department->ID)) continue;
        auto* icon = make<ImageView>("ui_btn_lock.png");
        // The tag carries the module ID, by which refreshLock() later asks for the permission.
        // Icons are created once and afterwards only shown or hidden.
        icon->setTag(department->ID);
        icon->setScale(0.4f);
        icon->setPosition(areaOfModule(department->ID)->boundingBox().center());
        holders.at(department->ID)->addChild(icon, 1);
        lockIcons.push_back(icon);
    }
}

void HallForm::refreshLock(Ref*) {
    for (Node* icon : lockIcons) icon->setVisible(!Permission::getInstance()->getModulePermission(icon->tag()));
}

void HallForm::onTouchArea(const Area& area, Widget* panel) {
    // Panel_Door is the inert row, with neither window nor animation. Panel_Tree has no window
    // either but still plays its animation. The carts answer only while the shop is being
    // prepared.
    const bool isInert = area.window == WINDOW_ID_NONE && !area.animation;
    if (isInert || (area.module == MODULE_CARTS && gameStatus != STATUS_PREPARING)) return;

    playSound(area.module == MODULE_WAREHOUSE ? SOUND_SHUTTER_ROLLS : SOUND_AREA_TAPPED);
    addParticleOnNode(kStarParticles, this, panel->worldBox().center(), kEffectZ);
    if (area.animation) (this->*area.animation)->playThenLoop(kTapped, kIdle);
    if (area.module == MODULE_WAREHOUSE) playStoreDoorAnimation();
    if (area.module == MODULE_DRESS_UP) delayEnableWidget(panel, 0.5f);

    // A mini-game started from the menu meanwhile is the one way that the taps take.
    actAfterTap(panel, 1, [this, &area] {
        // The wallpaper tutorial may have begun since the tap. A station or a dialog opened now would lie under
        // its veil, which lets nothing through but the hall's skin button.
        if (ForceGuideForm::isBlocking()) return;
        // Weighing and cake need a waiting customer, so their tap goes through the offer card.
        // offerWaitingCustomer() ignores it unless the shop is open.
        const bool opensOnlyForCustomers = area.module == MODULE_WEIGHT || area.module == MODULE_CAKE;
        opensOnlyForCustomers ? offerWaitingCustomer(area.window) : onTouchModuleCallback(area.window);
    });
}

void HallForm::onTouchModuleCallback(WINDOW_ID windowId) {
    const Module* department = ItemList::getInstance()->getModuleByWindowID(windowId);
    if (!department) return;

    if (gameStatus == STATUS_OPEN && (windowId == WINDOW_ID_ACTOR_AVATAR || department->IsCustomEnable)) {
        // A tap on a department while a customer is still on offer drops that customer and the
        // card. enterWithCustomer() clears the flag before it calls this method, so there the
        // customer is kept for the job.
        if (isOfferingCustomer) releaseCustomer();
        // finishJob() reads this to tell a visit to the dress-up screen, which is no job, from a
        // real one.
        openedWindow = windowId;
        GameScene::running()->showWinForm(windowId);
    } else if (gameStatus == STATUS_PREPARING) {
        const bool isDue = GTools::findValueInList(todayWorks, department->ID) >= 0;
        // finishWork() looks this module up in todayWorks. A tap on a department that is not due
        // leaves MODULE_DRESS_UP here and opens no window.
        workModule = isDue ? department->ID : MODULE_DRESS_UP;
        if (isDue && department->IsPrepareEnable) GameScene::running()->showWinForm(windowId);
    }
}

} // namespace game
