// The goods of the departments, and the orders that customers make of them. Members are named like their keys.
// Where a record has `IsUnlock`, true means that it has to be unlocked first.
#pragma once

#include "Classes/Entity/Record.h"

namespace game {

/// What every kind of goods has.
struct Article : Record {
    using Record::Record;
    // Read by key when the record is built. A missing `ID` reads as 0 with no log, while a missing
    // `Name` or `Key` is logged.
    const int ID = integer("ID");
    const std::string Name = text("Name");
    const std::string Key = text("Key");
};

/// Goods that stand on a shelf as copies of a group of templates in the station's layout.
struct ShelfArticle : Article {
    using Article::Article;
    const std::string ConfigName = text("ConfigName");
    const int ConfigCount = integer("ConfigCount");
    // The file holds whole hundredths: 85 gives 0.85. A missing key gives 0, not 1.
    const float StandScale = hundredths("StandScale");
    const float TargetScale = hundredths("TargetScale");
};

// The only shelf goods here without an `IsUnlock`.
struct VegatableItem : ShelfArticle {
    using ShelfArticle::ShelfArticle;
    // True for a number above 0; a missing key reads as false.
    const bool IsBig = flag("IsBig");
    const std::string GoodIcon = text("GoodIcon");
    const std::string BadIcon = text("BadIcon");
    const std::string Icon = text("Icon");
};

struct WeightItem : Article {
    using Article::Article;
    const std::string ConfigName = text("ConfigName");
    const std::string BigIcon = text("BigIcon");
    const std::string Shaddow = text("Shaddow");
    const std::string SmallIcon = text("SmallIcon");
    // 250 in the file gives 2.5.
    const float KG = hundredths("KG");
};

struct GoodsItem : ShelfArticle {
    using ShelfArticle::ShelfArticle;
    // A missing key reads as false, so the goods then count as free from the start.
    const bool IsUnlock = flag("IsUnlock");
    const std::string BigIcon = text("BigIcon");
    const std::string Shaddow = text("Shaddow"); ///< The empty place.
    const std::string SmallIcon = text("SmallIcon");
};

// The items are kept as plain numbers; nothing here checks that they match a record.
struct GoodsEvent : Record {
    using Record::Record;
    const int ID = integer("ID");
    const std::string Name = text("Name");
    const int Item1 = integer("Item1");
    const int Item2 = integer("Item2");
    const std::string Animation = text("Animation");
};

struct SugarItem : ShelfArticle {
    using ShelfArticle::ShelfArticle;
    const bool IsUnlock = flag("IsUnlock");
    const std::string BigIcon = text("BigIcon");
    const std::string SmallIcon = text("SmallIcon");
    const int BaseZOrder = integer("BaseZOrder");
};

// Up to three pairs of item and count. A pair that the row leaves out reads as 0 and 0 without a
// log.
struct SugarEvent : Record {
    using Record::Record;
    const int ID = integer("ID");
    const std::string Name = text("Name");
    const int Item1 = integer("Item1");
    const int Item1Count = integer("Item1Count");
    const int Item2 = integer("Item2");
    const int Item2Count = integer("Item2Count");
    const int Item3 = integer("Item3");
    const int Item3Count = integer("Item3Count");
};

/// An entry of a tool list, which may be behind a rewarded video.
struct Choice : Record {
    using Record::Record;
    const int ID = integer("ID");
    const std::string Name = text("Name");
    // `RecordTable::byIndexWhere` sorts by this; records with equal values keep their file order.
    const int Index = integer("Index");
    // Capitals, unlike the `Key` of an article: the text passed must match the spelling in the
    // file.
    const std::string KEY = text("KEY");
    const bool IsUnlock = flag("IsUnlock");
    const std::string BigIcon = text("BigIcon");
    const std::string SmallIcon = text("SmallIcon");
};

struct CakeItem : Choice {
    using Choice::Choice;
    // `ItemList::getCakeItemsByClass` selects by this number.
    const int Type = integer("Type");
};

struct PromotionItem : Choice {
    // Written out instead of inherited, so that each record is logged as it loads. The base and
    // all members are set before the body runs, so `ID` is ready.
    explicit PromotionItem(const Row& row) : Choice(row) { logDebug("ID=%d", ID); }
    const int Class = integer("Class");
    // The type is qualified because the member takes the name `Color` inside this class. The text
    // "null" gives black.
    const engine::Color Color = color("Color");
};

struct ToyItem : ShelfArticle {
    using ShelfArticle::ShelfArticle;
    const bool IsUnlock = flag("IsUnlock");
    const std::string BigIcon = text("BigIcon");
    const std::string DamageIcon = text("DamageIcon");
    const std::string Shaddow = text("Shaddow");
    const std::string SmallIcon = text("SmallIcon");
    const int RepairType = integer("RepairType");
    const std::string RepairConfigName = text("RepairConfigName");
    // The text "null" stands for no mask and reads as empty. Leaving the key out reads as empty
    // too, but is logged.
    const std::string RepiareMask = optionalText("RepiareMask");
    const int ChipsCount = integer("ChipsCount");
};

// Has scales of its own instead of deriving from `ShelfArticle`, which would also require a
// `ConfigName` and log each row without one.
struct DrinkItem : Article {
    using Article::Article;
    const bool IsUnlock = flag("IsUnlock");
    const std::string BigIcon = text("BigIcon");
    const float Price = hundredths("Price");
    const float StandScale = hundredths("StandScale");
    const float TargetScale = hundredths("TargetScale");
    // One text of whole numbers parted by commas; the key is required.
    const std::vector<int> Coins = intList("Coins");
};

struct PuzzleItem : Article {
    using Article::Article;
    const bool IsUnlock = flag("IsUnlock");
    const std::string ConfigName = text("ConfigName");
    const std::vector<int> Clips = intList("Clips");
};

struct CheckoutItem : Article {
    using Article::Article;
    // `ItemList::getCheckoutListByCategory` selects by this. There is no `Index` here, so such a
    // list stays in file order.
    const int Category = integer("Category");
    const bool IsUnlock = flag("IsUnlock");
    const std::string ConfigName = text("ConfigName");
    const float Price = hundredths("Price");
    const float StandScale = hundredths("StandScale");
    const float TargetScale = hundredths("TargetScale");
};

} // namespace game
