/*
 * Turns an effect number into a new armature and, on request, starts the animation that the same
 * record names. An unknown number is logged and gives null.
 */
#include "Classes/Entity/AniList.h"

namespace game {

Armature* AniList::getAnimationArmature(int id) const {
    const Ani* ani = getAniByID(id);
    if (!ani) {
        logError("ani is NULL");
        return nullptr;
    }
    // The file is added first, because the armature is then created by name alone.
    Armature::addFile(ani->FilePath);
    Armature* armature = Armature::create(ani->FileName);
    if (!armature) logError("%s function:%s line:%d", "Classes/Entity/Animation", "getAnimationArmature", 93);
    return armature;
}

std::string AniList::getAnimationName(int id) const {
    const Ani* ani = getAniByID(id);
    return ani ? ani->AniName : "";
}

Armature* AniList::createPlaying(int id) const {
    Armature* armature = getAnimationArmature(id);
    if (armature) armature->play(getAnimationName(id));
    return armature;
}

} // namespace game
