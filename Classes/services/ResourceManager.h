// Loads and drops the sprite sheets of a screen, so that memory stays bounded.
#pragma once

#include "Classes/Entity/Record.h"

namespace game {

enum Resource_EnumID : int {
    RESOURCE_COMMON = 1,
    RESOURCE_LOADING = 2,
    RESOURCE_HOME = 3,
    RESOURCE_HALL = 4,
    RESOURCE_BARROW = 5,
    RESOURCE_CAKE = 6,
    RESOURCE_CHECKOUT = 7,
    RESOURCE_DRINK = 9,
    RESOURCE_GOODS = 10,
    RESOURCE_PROMOTION = 11,
    RESOURCE_SUGAR = 12,
    RESOURCE_TOY = 13,
    RESOURCE_UNLOCK = 14,
    RESOURCE_VEGATABLE = 15,
    RESOURCE_WAREHOUSE = 16,
    RESOURCE_WEIGHT = 17,
    RESOURCE_FIRE_CONTROL = 18,
};

struct Resource : Record {
    using Record::Record;
    const int ID = integer("ID");
    const std::string Name = text("Name");
    const std::string Dir = text("Dir");
    const std::string File = optionalText("File"); ///< Without ".plist".
    const int Scene = integer("Scene");
};

class ResourceManager : public zan::Singleton<ResourceManager, Ref> {
public:
    void loadResourceByScene(Resource_EnumID group);
    void removeResourceByScene(Resource_EnumID group, bool clear);
    /// Shortly frees the textures that nothing uses; by then the next screen holds those it shares.
    void delayClearMemory();
    void loadResourceByResourceID(int id);

    std::vector<const Resource*> getResourceListByScene(Resource_EnumID group) const {
        return resources.where(&Resource::Scene, group);
    }
    const Resource* getResourceByResourceID(int id) const { return resources.first(&Resource::ID, id); }
    std::vector<const Resource*> getAllResource() const { return resources.all(); }

private:
    RecordTable<Resource> resources{ConfigDataCenter::getInstance()->gather()};
};

/// Keeps a group loaded for as long as the screen that has it as a member lives.
class SheetGroup {
public:
    enum Afterwards { FreeTextures, KeepTextures };

    explicit SheetGroup(Resource_EnumID group, Afterwards afterwards = FreeTextures)
        : group(group), afterwards(afterwards) {
        ResourceManager::getInstance()->loadResourceByScene(group);
    }
    SheetGroup(const SheetGroup&) = delete;
    SheetGroup& operator=(const SheetGroup&) = delete;
    ~SheetGroup() { ResourceManager::getInstance()->removeResourceByScene(group, afterwards == FreeTextures); }

private:
    Resource_EnumID group;
    Afterwards afterwards;
};

} // namespace game
