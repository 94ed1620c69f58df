// The store itself: its departments, the plan of each day, the dress items and the hall's skins.
#pragma once

#include "Classes/Entity/Record.h"

namespace game {

/// The ids of config/Module.json.
enum ModuleId : int {
    MODULE_NONE = -1,
    MODULE_DRESS_UP = 0,
    MODULE_CARTS = 1,
    MODULE_GOODS = 2,
    MODULE_VEGATABLE = 3,
    MODULE_WEIGHT = 4,
    MODULE_PROMOTION = 5,
    MODULE_CAKE = 6,
    MODULE_FIRE_CONTROL = 7,
    MODULE_CHECKOUT = 8,
    MODULE_SUGAR = 9,
    MODULE_TOY = 10,
    MODULE_DRINK = 11,
    MODULE_WAREHOUSE = 12,
};

struct Module : Record {
    using Record::Record;
    const int ID = integer("ID");
    const std::string Name = text("Name");
    const std::string Key = text("Key");
    const bool IsUnlock = flag("IsUnlock"); ///< Has to be bought.
    const int Price = integer("Price");
    const int PathID = integer("PathID");                  ///< Path 2p - 1 leads a customer here, path 2p away again.
    const std::vector<int> WindowID = intList("WindowID"); ///< Before opening, and for a customer.
    const bool IsPrepareEnable = flag("IsPrepareEnable");
    const bool IsCustomEnable = flag("IsCustomEnable");
    const std::string Icon = optionalText("Icon");
    const std::string Preview = optionalText("Preview");
    const bool IsCustomCheck = flag("IsCustomCheck");
    const RES_SOUND_ID PrepareSoundID = soundId("PrepareSoundID");
    const RES_SOUND_ID Step1SoundID = soundId("Step1SoundID");
    const RES_SOUND_ID Step2SoundID = soundId("Step2SoundID");
    const std::string UnlockItemIcon = optionalText("UnlockItemIcon");
    const std::string UnlockItemName = optionalText("UnlockItemName");
};

struct DailyTask : Record {
    using Record::Record;
    const int ID = integer("ID"); ///< The day.
    const std::string Name = text("Name");
    const bool IsControl = flag("IsControl"); ///< The works are the first two of the list, not drawn from it.
    const int CustomCount = integer("CustomCount");
    const bool IsCustomControl = flag("IsCustomControl"); ///< The customers come in the order of the list.
    const std::vector<int> PrepareTask = intList("PrepareTask");
    const std::vector<int> CustomerTask = intList("CustomerTask");
};

enum DressClass : int { DRESS_SUIT = 0, DRESS_COAT = 1, DRESS_PANTS = 2, DRESS_HAT = 3, DRESS_ITEM = 4 };

struct Avatar : Record {
    using Record::Record;
    const int AvatarID = integer("AvatarID");
    const int ClassID = integer("ClassID");
    const int Index = integer("Index");
    const std::string Name = text("Name");
    const std::string UIIcon = text("UIIcon");
    const std::string AniIcon = text("AniIcon");
    const int IsLock = integer("IsLock");
    const std::string ItemKey = text("ItemKey");
    const int Price = integer("Price");
};

enum SkinClass : int { SKIN_WALLPAPER = 0, SKIN_FLOOR = 1 };

struct GameSkin : Record {
    using Record::Record;
    const int ID = integer("ID");
    const int ClassID = integer("ClassID");
    const int Index = integer("Index");
    const std::string Name = text("Name");
    const std::string ItemKey = text("ItemKey");
    const bool IsUnlock = flag("IsUnlock"); ///< Has to be bought.
    const int LockType = integer("LockType");
    const int Price = integer("Price");
    const std::string Icon = text("Icon");
    const std::string File1 = text("File1");
    const std::string File2 = optionalText("File2");
};

/// The record of config/Item.json, which nothing reads.
struct Item : Record {
    using Record::Record;
};

} // namespace game
