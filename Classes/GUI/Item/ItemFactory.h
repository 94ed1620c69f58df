// Builds the item widget of a kind around a picture.
#pragma once

#include "Classes/GUI/Item/ItemWidget.h"
#include "Classes/services/Singleton.h"

namespace game {

class ItemFactory : public zan::Singleton<ItemFactory> {
public:
    /// Null for an unknown kind. The caller has to hold the result.
    static ItemWidget* create(ImageView* image, EGameItemType type, int id);
};

} // namespace game
