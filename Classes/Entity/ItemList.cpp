/*
 * Fills the registry's tables from the configuration centre when the registry is constructed. A
 * null root leaves its table empty without a log, so lookups in it find nothing.
 */
#include "Classes/Entity/ItemList.h"

namespace game {

ItemList::ItemList() {
    const ConfigDataCenter& config = *ConfigDataCenter::getInstance();
    vegatables.load(config.vegatable());
    weights.load(config.weight());
    goods.load(config.goods());
    goodsEvents.load(config.goodsEvent());
    sugars.load(config.sugar());
    sugarEvents.load(config.sugarEvent());
    cakes.load(config.cake());
    promotions.load(config.promotion());
    toys.load(config.toy());
    drinks.load(config.drink());
    puzzles.load(config.puzzle());
    // The checkout goods come from the source named `casher`.
    checkoutItems.load(config.casher());
    modules.load(config.module());
    dailyTasks.load(config.dailyTask());
    avatars.load(config.avatar());
    skins.load(config.skins());
}

} // namespace game
