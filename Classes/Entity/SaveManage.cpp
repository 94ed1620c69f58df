/*
 * Turns slot numbers into text keys and reads or writes the values under them in the key-value
 * store. Writes go through one helper that skips a slot without a key. The number and flag setters
 * then flush, while text is left for a later flush.
 */
#include "Classes/Entity/SaveManage.h"

namespace game {
namespace {

#define SAVE_SLOT_KEY(name) #name,
// The leading entry stands for SAVE_ID_NONE, which keeps index and enum value equal: IS_SOUND_ON
// is 1 and finds its own name at index 1.
constexpr const char* em_save_mapping[] = {"", SAVE_SLOTS(SAVE_SLOT_KEY)};
#undef SAVE_SLOT_KEY

KeyValueStore& store() { return KeyValueStore::instance(); }

template <class T> void write(SAVE_ID id, void (KeyValueStore::*set)(const std::string&, T), T value) {
    const std::string key = SaveMapping::getSaveKey(id);
    if (!key.empty()) (store().*set)(key, std::move(value));
}

} // namespace

const char* SaveMapping::getSaveKey(SAVE_ID id) {
    // std::ssize is signed, so a negative id is compared as a negative number and rejected.
    if (id >= 0 && id < std::ssize(em_save_mapping)) return em_save_mapping[id];
    logError("There is no save slot %d", id);
    return "";
}

int SaveManage::getIntSave(SAVE_ID id, int fallback) const { return store().getInt(getSaveKey(id), fallback); }

float SaveManage::getFloatSave(SAVE_ID id, float fallback) const { return store().getFloat(getSaveKey(id), fallback); }

bool SaveManage::getBoolSave(SAVE_ID id, bool fallback) const { return store().getBool(getSaveKey(id), fallback); }

void SaveManage::setIntSave(SAVE_ID id, int value) {
    write(id, &KeyValueStore::setInt, value);
    store().flush();
}

void SaveManage::setFloatSave(SAVE_ID id, float value) {
    write(id, &KeyValueStore::setFloat, value);
    store().flush();
}

void SaveManage::setBoolSave(SAVE_ID id, bool value) {
    write(id, &KeyValueStore::setBool, value);
    store().flush();
}

std::string savedText(SAVE_ID id) { return store().getString(SaveMapping::getSaveKey(id)); }

void setSavedText(SAVE_ID id, std::string text) { write(id, &KeyValueStore::setString, std::move(text)); }

} // namespace game
