// The customer being served, so that the screens of one job can find it without holding each other.
#pragma once

#include "Classes/Entity/RoleArmature.h"

namespace game {

class Player : public zan::Singleton<Player, Ref> {
public:
    void reset() { customer = nullptr; }
    /// Null when nobody is being served.
    const Role* servedRole() const { return customer ? customer->role : nullptr; }

    /// Owned by the hall, which clears this before it goes.
    RoleArmature* customer = nullptr;
};

} // namespace game
