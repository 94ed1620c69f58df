/*
 * Picks the widget class for a kind of item, hands it its id and picture, and lets it set itself
 * up. An unknown kind is logged and gives null.
 */
#include "Classes/GUI/Item/ItemFactory.h"

#include "Classes/GUI/Item/CakeWidget.h"
#include "Classes/GUI/Item/ItemKinds.h"

namespace game {
namespace {

ItemWidget* construct(EGameItemType type) {
    switch (type) {
    case EGameItemType_Normal: return make<ItemWidget>(type);
    case EGameItemType_Vegatable: return make<VegatableWidget>();
    case EGameItemType_Weight: return make<WeightWidget>();
    case EGameItemType_Goods: return make<GoodsWidget>();
    case EGameItemType_FireControl: return make<FireControlWidget>();
    case EGameItemType_Sugar: return make<SugarWidget>();
    case EGameItemType_Cake: return make<CakeWidget>();
    case EGameItemType_Toy: return make<ToyWidget>();
    case EGameItemType_Checkout: return make<CheckoutWidget>();
    default: return nullptr;
    }
}

} // namespace

ItemWidget* ItemFactory::create(ImageView* image, EGameItemType type, int id) {
    ItemWidget* item = construct(type);
    if (!item) {
        logError("%s function:%s line:%d", "Classes/GUI/Item/ItemFactory.cpp", "create", 72);
        return nullptr;
    }
    // Id and picture have to be in place before doWidget, since the overrides look up their record
    // by itemID and change or search the image.
    item->itemID = id;
    item->image = image;
    item->doWidget();
    return item;
}

} // namespace game
