// What is unlocked, with coins for good or by a video for this run, and whether ads are shown.
#pragma once

#include "Classes/Prelude.h"
#include "Classes/services/Singleton.h"

#include <set>

namespace game {

inline constexpr auto kShowAdKey = "Enum_SaveID_IsShowAd";

class Permission : public zan::Singleton<Permission> {
public:
    /// Whether the department was bought. False also for one that is free.
    bool getModulePermission(int moduleId) const;
    /// Whether it has a price that was not paid yet.
    bool isModuleLocked(int moduleId) const;
    void unlockModule(int moduleId);

    bool getItemPermission(const std::string& key) const { return KeyValueStore::instance().getBool(key); }
    void unlockItemPermission(const std::string& key);

    bool isVideoUnlock(const std::string& key) const { return videoUnlocks.contains(key); }
    void setVideoUnlock(const std::string& key) { videoUnlocks.insert(key); }
    void resetVideoLocks() { videoUnlocks.clear(); }

    bool isEnableShowAd() const { return KeyValueStore::instance().getBool(kShowAdKey); }
    void disableShowAd();

private:
    std::set<std::string> videoUnlocks;
};

} // namespace game
