// The saved state by slot. Every write of a number or flag is flushed at once.
#pragma once

#include "Classes/Prelude.h"
#include "Classes/services/Singleton.h"

namespace game {

// Each slot is stored under its own name. Append only: the numbers are used in arithmetic.
#define SAVE_SLOTS(SLOT)                                                                                               \
    SLOT(IS_SOUND_ON)                                                                                                  \
    SLOT(SAVE_ID_BOOL_IS_FIRST_INSTALL)                                                                                \
    SLOT(SAVE_ID_INT_COIN)                                                                                             \
    SLOT(SAVE_ID_INT_PROMOTION_GROUP)                                                                                  \
    SLOT(SAVE_ID_INT_PROMOTION_TITLE)                                                                                  \
    SLOT(SAVE_ID_INT_PROMOTION_GOODS)                                                                                  \
    SLOT(SAVE_ID_INT_PROMOTION_FRAME)                                                                                  \
    SLOT(SAVE_ID_INT_PROMOTION_TEXTURE)                                                                                \
    SLOT(SAVE_ID_INT_PROMOTION_COLOR)                                                                                  \
    SLOT(SAVE_ID_INT_PROMOTION_ITEM1)                                                                                  \
    SLOT(SAVE_ID_INT_PROMOTION_ITEM2)                                                                                  \
    SLOT(SAVE_ID_INT_PROMOTION_ITEM3)                                                                                  \
    SLOT(SAVE_ID_INT_PROMOTION_ITEM4)                                                                                  \
    SLOT(SAVE_ID_INT_PROMOTION_ITEM5)                                                                                  \
    SLOT(SAVE_ID_INT_PROMOTION_ITEM6)                                                                                  \
    SLOT(SAVE_ID_INT_GAME_DAYS)                                                                                        \
    SLOT(SAVE_ID_BOOL_IS_RATE_OK)                                                                                      \
    SLOT(SAVE_ID_INT_AVATAR_SUITID)                                                                                    \
    SLOT(SAVE_ID_INT_AVATAR_COATID)                                                                                    \
    SLOT(SAVE_ID_INT_AVATAR_PANTSID)                                                                                   \
    SLOT(SAVE_ID_INT_AVATAR_CATID)                                                                                     \
    SLOT(SAVE_ID_INT_AVATAR_ITEMID)                                                                                    \
    SLOT(SAVE_ID_INT_SKIN_WALLPAGE)                                                                                    \
    SLOT(SAVE_ID_INT_SKIN_FLOOR)                                                                                       \
    SLOT(SAVE_ID_STRING_CHECKIN_TIME)                                                                                  \
    SLOT(SAVE_ID_STRING_CHECKOUT_TIME)                                                                                 \
    SLOT(SAVE_ID_STRING_ROLE1_DATA)                                                                                    \
    SLOT(SAVE_ID_STRING_ROLE2_DATA)                                                                                    \
    SLOT(SAVE_ID_STRING_ROLE3_DATA)                                                                                    \
    SLOT(SAVE_ID_STRING_ROLE4_DATA)                                                                                    \
    SLOT(PS_SAVE_ID_MAX)

// Expands the same list that builds the key table, so a slot added there gets its number and its
// key together and the two cannot drift apart.
#define SAVE_SLOT_ENUMERATOR(name) name,
// Numbering starts at 0 with SAVE_ID_NONE and follows the list: IS_SOUND_ON is 1, SAVE_ID_INT_COIN
// is 3, and the six promotion items run from 10 to 15, so SAVE_ID_INT_PROMOTION_ITEM1 + 2 is
// ITEM3. Inserting a slot in the middle would shift all later numbers. PS_SAVE_ID_MAX is an
// ordinary entry with its own key, at 31. The fixed int type lets a computed number be cast to
// SAVE_ID even when it names no slot, which is why the lookup checks the range.
enum SAVE_ID : int { SAVE_ID_NONE, SAVE_SLOTS(SAVE_SLOT_ENUMERATOR) };
#undef SAVE_SLOT_ENUMERATOR

// Needs no object, so the free text functions and SaveManage share one range check and one table.
class SaveMapping {
public:
    /// Empty for slot 0; empty and logged for an id outside the table.
    static const char* getSaveKey(SAVE_ID id);
};

/// An id without a key reads as the fallback and is not written.
class SaveManage : public zan::Singleton<SaveManage, Ref> {
public:
    const char* getSaveKey(SAVE_ID id) const { return SaveMapping::getSaveKey(id); }

    // The type in a slot's name is not checked against the getter used. Reading and writing a slot
    // through the same type is up to the caller.
    int getIntSave(SAVE_ID id, int fallback) const;
    float getFloatSave(SAVE_ID id, float fallback) const;
    // There is no default for the fallback, so each caller decides what a value that was not saved
    // yet means, for example whether a flag starts on or off.
    bool getBoolSave(SAVE_ID id, bool fallback) const;
    // The flush covers the whole store, so text set earlier with setSavedText goes out with it. To
    // save text and a number together, set the text first and the number last. A run of several
    // setter calls flushes once per call, which matters in a loop.
    void setIntSave(SAVE_ID id, int value);
    void setFloatSave(SAVE_ID id, float value);
    // Flushes even when the id has no key and nothing was written.
    void setBoolSave(SAVE_ID id, bool value);
};

// Takes no fallback, unlike the getters above, so the caller has to deal with a slot that holds no
// text yet.
std::string savedText(SAVE_ID id);
/// Reaches the disk with the next flush.
void setSavedText(SAVE_ID id, std::string text);

} // namespace game
