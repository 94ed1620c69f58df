// The configuration files: each is read and parsed once, and has a getter by name.
#pragma once

#include "Classes/Prelude.h"
#include "Classes/services/Singleton.h"
#include "engine/core/Json.h"

namespace game {

class JsonReader : public zan::Singleton<JsonReader> {
public:
    /// Null for a file that is missing or does not parse; that answer is kept too.
    const json::Value* open(const std::string& path);
    /// False when the path was not opened.
    bool purge(const std::string& path) { return documents.erase(path) > 0; }
    void purgeAll() { documents.clear(); }
    /// For messages about a document's content.
    std::string pathOf(const json::Value* root) const;

private:
    std::map<std::string, std::unique_ptr<rapidjson::Document>> documents;
};

class ConfigDataCenter : public zan::Singleton<ConfigDataCenter> {
public:
    ~ConfigDataCenter() { JsonReader::getInstance()->purgeAll(); }

#define CONFIG_FILE(getter, purger, name)                                                                              \
    const json::Value* getter() const { return JsonReader::getInstance()->open("config/" name ".json"); }              \
    bool purger() const { return JsonReader::getInstance()->purge("config/" name ".json"); }

    CONFIG_FILE(gather, purgeGather, "Gather")
    CONFIG_FILE(messageBox, purgeMessageBox, "messageBox")
    CONFIG_FILE(sound, purgeSound, "Sound")
    CONFIG_FILE(animation, purgeAnimation, "Ani")
    CONFIG_FILE(message, purgeMessage, "Message")
    CONFIG_FILE(item, purgeItem, "Item")
    CONFIG_FILE(vegatable, purgeVegatable, "Vegatable")
    CONFIG_FILE(weight, purgeWeight, "Weight")
    CONFIG_FILE(goods, purgeGoods, "Goods")
    CONFIG_FILE(goodsEvent, purgeGoodsEvent, "GoodsEvent")
    CONFIG_FILE(sugar, purgeSugar, "Sugar")
    CONFIG_FILE(cake, purgeCake, "Cake")
    CONFIG_FILE(sugarEvent, purgeSugarEvent, "SugarEvent")
    CONFIG_FILE(roles, purgeRoles, "Role")
    CONFIG_FILE(promotion, purgePromotion, "Promotion")
    CONFIG_FILE(toy, purgeToy, "Toy")
    CONFIG_FILE(drink, purgeDrink, "Drink")
    CONFIG_FILE(puzzle, purgePuzzle, "Puzzle")
    CONFIG_FILE(casher, purgeCasher, "Casher")
    CONFIG_FILE(module, purgeModule, "Module")
    CONFIG_FILE(dailyTask, purgeDailyTask, "DailyTask")
    CONFIG_FILE(roleAction, purgeRoleAction, "RoleAction")
    CONFIG_FILE(path, purgePath, "Path")
    CONFIG_FILE(avatar, purgeAvatar, "Avatar")
    CONFIG_FILE(skins, purgeSkins, "GameSkin")
#undef CONFIG_FILE
};

} // namespace game
