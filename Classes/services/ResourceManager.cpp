/*
 * Turns the resource records of a screen into sprite sheets in the picture cache, and takes them
 * out again when the screen goes. Dropping a sheet and freeing its texture are separate steps: the
 * second is optional and runs a moment later.
 */
#include "Classes/services/ResourceManager.h"

namespace game {
namespace {

// Passes over a null record and one whose optional `File` is empty, as neither names a sheet to
// load.
void addSheetOf(const Resource* resource) {
    if (resource && !resource->File.empty()) PictureCache::instance().addSheet(resource->File + ".plist");
}

} // namespace

void ResourceManager::loadResourceByScene(Resource_EnumID group) {
    for (const Resource* resource : getResourceListByScene(group)) addSheetOf(resource);
}

void ResourceManager::loadResourceByResourceID(int id) { addSheetOf(getResourceByResourceID(id)); }

void ResourceManager::removeResourceByScene(Resource_EnumID group, bool clear) {
    for (const Resource* resource : getResourceListByScene(group)) {
        PictureCache::instance().removeSheet(resource->File + ".plist");
    }
    // Without `clear` the sheets go but their textures are not freed here, which is what
    // `KeepTextures` asks for.
    if (clear) delayClearMemory();
}

void ResourceManager::delayClearMemory() {
    Director::instance().schedulerFor(this).scheduleOnce("SCHEDULE_CLEAR", 0.02f,
                                                         [] { PictureCache::instance().removeUnusedTextures(); });
}

} // namespace game
