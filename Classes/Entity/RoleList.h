// The kinds of customer, and the names of their animations.
#pragma once

#include "Classes/Entity/Record.h"

namespace game {

inline constexpr int kRoleCount = 4;

// The values are matched against the ActionID column of the role action records, so a number may
// change only together with that data. The gap between 3 and 7 is harmless, as nothing here counts
// through the ids.
enum RoleActionId : int {
    ROLE_ACTION_IDLE = 0,
    ROLE_ACTION_ACCEPT = 1,
    ROLE_ACTION_REFUSE = 2,
    ROLE_ACTION_TALK = 3,
    ROLE_ACTION_WAVE = 7,
    ROLE_ACTION_LOOK_AROUND = 8,
    ROLE_ACTION_WALK_AWAY = 9, ///< Seen from behind.
    ROLE_ACTION_WALK_SADLY = 10,
    ROLE_ACTION_WALK = 11,
    ROLE_ACTION_WALK_WITH_BAG = 12,
    ROLE_ACTION_ALT_IDLE = 13,
};

// Each field is read once, while the record is being built, and is const from then on. The quoted
// names are the keys looked up in the data, so a key has to keep the spelling used there even
// where a field is renamed.
struct Role : Record {
    using Record::Record;
    const int ID = integer("ID");
    const std::string Name = text("Name");
    const std::string Json = text("Json");
    const std::string Atals = text("Atals");
    const int DefaultActionID = integer("DefaultActionID");
    // The type needs its namespace because the member has the same name and hides it inside the
    // struct.
    const engine::Size Size = size("Size");  ///< Of the touch area.
    const Vec2 ClothPos = point("ClothPos"); ///< Of the order bubble.
    const Vec2 RateStarPos = point("RateStarPos");
    const Vec2 SelectUIPos = point("SelectUIPos");
    const Vec2 CheckOutPos1 = point("CheckOutPos1");
    const Vec2 CheckOutPos2 = point("CheckOutPos2");
    const RES_SOUND_ID WaitSoundID = soundId("WaitSoundID");
    const RES_SOUND_ID WrongSoundID = soundId("WrongSoundID");
    const RES_SOUND_ID ThanksSoundID = soundId("ThanksSoundID");
    const RES_SOUND_ID DespairSoundID = soundId("DespairSoundID");
    const RES_SOUND_ID ByeSoundID = soundId("ByeSoundID");
    const std::string Icon = text("Icon");
};

// One row per pair of role and action, so ID alone does not identify a row.
struct RoleAction : Record {
    using Record::Record;
    const int ID = integer("ID"); ///< Of the role.
    const std::string Name = text("Name");
    const std::string ActionName = text("ActionName");
    const int ActionID = integer("ActionID");
};

// RoleArmature keeps the Role pointer it was made from for its whole life, so the table should not
// be released while a customer is still on screen.
class RoleList : public zan::Singleton<RoleList, Ref> {
public:
    const Role* getRoleByID(int id) const { return roles.first(&Role::ID, id); }
    void initItemList(const json::Value& root) { roles.load(&root); }
    void releaseItemList() { roles.clear(); }

private:
    RecordTable<Role> roles{ConfigDataCenter::getInstance()->roles()};
};

class RoleActionList : public zan::Singleton<RoleActionList, Ref> {
public:
    // Both numbers have to match: role 2 with action 11 finds the row whose ID is 2 and whose
    // ActionID is 11, not another role's walk.
    const RoleAction* getRoleActionByID(int roleId, int actionId) const {
        return actions.first(
            [&](const RoleAction& action) { return action.ID == roleId && action.ActionID == actionId; });
    }
    void initItemList(const json::Value& root) { actions.load(&root); }
    void releaseItemList() { actions.clear(); }

private:
    RecordTable<RoleAction> actions{ConfigDataCenter::getInstance()->roleAction()};
};

} // namespace game
