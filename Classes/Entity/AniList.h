// The few effects that are armatures, by number.
#pragma once

#include "Classes/Entity/Record.h"

namespace game {

enum AniId : int {
    ANI_TAPPING_HAND = 1,
    ANI_SLIDING_FINGER = 2,
    ANI_CIRCLE = 3,
    ANI_INDICATOR = 4,
    ANI_TOY_BREAKS = 5,
    ANI_ONE_STAR = 11,
    ANI_TWO_STARS = 12,
    ANI_THREE_STARS = 13,
};

struct Ani : Record {
    using Record::Record;
    const int ID = integer("ID");
    const std::string FilePath = text("FilePath");
    const std::string FileName = text("FileName"); ///< The armature's name.
    const std::string AniName = text("AniName");
};

class AniList : public zan::Singleton<AniList, Ref> {
public:
    explicit AniList(const json::Value* root = ConfigDataCenter::getInstance()->animation()) : anis(root) {}

    void initAniList(const json::Value& root) { anis.load(&root); }
    void releaseItemList() { anis.clear(); }

    const Ani* getAniByID(int id) const { return anis.first(&Ani::ID, id); }
    /// A new node each time; null when there is no such armature.
    Armature* getAnimationArmature(int id) const;
    std::string getAnimationName(int id) const;
    /// The armature with its animation started, or null.
    Armature* createPlaying(int id) const;

private:
    RecordTable<Ani> anis;
};

} // namespace game
