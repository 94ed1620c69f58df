// The registry of the store's data. Single lookups give null when there is no such record.
#pragma once

#include "Classes/Entity/DepartmentRecords.h"
#include "Classes/Entity/StoreRecords.h"

namespace game {

// Owns the records and hands out plain pointers into its tables. These stay valid as long as the
// registry does, since no table is loaded again or cleared after construction; callers must not
// delete them. Every lookup scans its table from the front, so of two records with one number the
// earlier wins.
class ItemList : public zan::Singleton<ItemList, Ref> {
public:
    // A new vector on each call, holding pointers that it does not own. It is empty, never null,
    // when nothing matches.
    template <class T> using List = std::vector<const T*>;

    ItemList();

    const VegatableItem* getVegatableByID(int id) const { return vegatables.first(&VegatableItem::ID, id); }

    const WeightItem* getWeightByID(int id) const { return weights.first(&WeightItem::ID, id); }
    // Copies the pointers each time, so keep the result instead of calling this inside a loop.
    List<WeightItem> getWeightList() const { return weights.all(); }

    const GoodsItem* getGoodsByID(int id) const { return goods.first(&GoodsItem::ID, id); }
    const GoodsEvent* getGoodsEvent(int id) const { return goodsEvents.first(&GoodsEvent::ID, id); }
    List<GoodsEvent> getGoodsEventList() const { return goodsEvents.all(); }

    const SugarItem* getSugarByID(int id) const { return sugars.first(&SugarItem::ID, id); }
    List<SugarItem> getSugarList() const { return sugars.all(); }
    const SugarEvent* getSugarEvent(int id) const { return sugarEvents.first(&SugarEvent::ID, id); }
    List<SugarEvent> getSugarEventList() const { return sugarEvents.all(); }

    const CakeItem* getCakeItemByID(int id) const { return cakes.first(&CakeItem::ID, id); }
    // The class is compared with `Type`, and the result is ordered by `Index`.
    List<CakeItem> getCakeItemsByClass(int type) const { return cakes.byIndexWhere(&CakeItem::Type, type); }

    List<PromotionItem> getPromotionByClass(int cls) const {
        return promotions.byIndexWhere(&PromotionItem::Class, cls);
    }
    // The second number is the record's `Index`, not its `ID`: (2, 3) finds the first promotion
    // with `Class` 2 and `Index` 3.
    const PromotionItem* getPromotionByClassAndID(int cls, int index) const {
        return promotions.first([&](const PromotionItem& item) { return item.Class == cls && item.Index == index; });
    }
    const PromotionItem* getPromotionByItemID(int id) const { return promotions.first(&PromotionItem::ID, id); }
    // The match is exact, including upper and lower case.
    const PromotionItem* getPromotionByItemKey(const std::string& key) const {
        return promotions.first(&PromotionItem::KEY, key);
    }

    const ToyItem* getToyByID(int id) const { return toys.first(&ToyItem::ID, id); }
    List<ToyItem> getToyList() const { return toys.all(); }

    const DrinkItem* getDrinkByID(int id) const { return drinks.first(&DrinkItem::ID, id); }
    List<DrinkItem> getDrinkList() const { return drinks.all(); }

    const PuzzleItem* getPuzzleByID(int id) const { return puzzles.first(&PuzzleItem::ID, id); }
    List<PuzzleItem> getPuzzleList() const { return puzzles.all(); }

    const CheckoutItem* getCheckoutItemByID(int id) const { return checkoutItems.first(&CheckoutItem::ID, id); }
    // In file order, unlike the lists by class, because these records have no `Index` to sort by.
    List<CheckoutItem> getCheckoutListByCategory(int category) const {
        return checkoutItems.where(&CheckoutItem::Category, category);
    }

    const Module* getModuleByID(int id) const { return modules.first(&Module::ID, id); }
    // A department can list several windows. The first department whose list contains the number
    // is taken.
    const Module* getModuleByWindowID(int windowId) const {
        return modules.first([&](const Module& entry) { return std::ranges::count(entry.WindowID, windowId) > 0; });
    }
    List<Module> getModules() const { return modules.all(); }

    // The day is matched against the plan's `ID` with no upper limit applied, so a day beyond the
    // plans gives null. `todaysPlan` caps the day before it asks.
    const DailyTask* getDailyTaskByDay(int day) const { return dailyTasks.first(&DailyTask::ID, day); }

    const Avatar* getAvatarByID(int avatarId) const { return avatars.first(&Avatar::AvatarID, avatarId); }
    // Ordered by `Index`; `getAvatarByID` goes by `AvatarID` instead.
    List<Avatar> getAvatarClass(int classId) const { return avatars.byIndexWhere(&Avatar::ClassID, classId); }

    const GameSkin* getGameSkinByID(int id) const { return skins.first(&GameSkin::ID, id); }
    List<GameSkin> getGameSkinByClass(int classId) const { return skins.byIndexWhere(&GameSkin::ClassID, classId); }

    // No file of plain items is read, so there are none.
    const Item* getItemByID(int) const { return nullptr; }
    List<Item> getItemListByType(int) const { return {}; }

private:
    // A new kind of record needs a table here, a load in the constructor and a lookup above. A
    // table that is never loaded stays empty, with nothing in the log.
    RecordTable<VegatableItem> vegatables;
    RecordTable<WeightItem> weights;
    RecordTable<GoodsItem> goods;
    RecordTable<GoodsEvent> goodsEvents;
    RecordTable<SugarItem> sugars;
    RecordTable<SugarEvent> sugarEvents;
    RecordTable<CakeItem> cakes;
    RecordTable<PromotionItem> promotions;
    RecordTable<ToyItem> toys;
    RecordTable<DrinkItem> drinks;
    RecordTable<PuzzleItem> puzzles;
    RecordTable<CheckoutItem> checkoutItems;
    RecordTable<Module> modules;
    RecordTable<DailyTask> dailyTasks;
    RecordTable<Avatar> avatars;
    RecordTable<GameSkin> skins;
};

} // namespace game
