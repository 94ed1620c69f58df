/*
 * Looks up and saves lasting unlocks as flags in the key-value store. Department numbers are first
 * turned into keys through the item registry; an unknown number counts as neither bought nor
 * locked.
 */
#include "Classes/Entity/Permission.h"

#include "Classes/Entity/ItemList.h"

namespace game {
namespace {

void saveFlag(const std::string& key, bool value) {
    KeyValueStore::instance().setBool(key, value);
    KeyValueStore::instance().flush();
}

} // namespace

bool Permission::getModulePermission(int moduleId) const {
    const Module* department = ItemList::getInstance()->getModuleByID(moduleId);
    return department && getItemPermission(department->Key);
}

bool Permission::isModuleLocked(int moduleId) const {
    const Module* department = ItemList::getInstance()->getModuleByID(moduleId);
    // Not the opposite of `getModulePermission`: a free department without a saved flag gives
    // false in both.
    return department && department->IsUnlock && !getItemPermission(department->Key);
}

void Permission::unlockModule(int moduleId) {
    if (const Module* department = ItemList::getInstance()->getModuleByID(moduleId)) saveFlag(department->Key, true);
}

void Permission::unlockItemPermission(const std::string& key) { saveFlag(key, true); }

void Permission::disableShowAd() { saveFlag(kShowAdKey, false); }

} // namespace game
