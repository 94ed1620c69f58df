/*
 * Shows a cake as layered pictures and answers which colour lies under a point of it. Setting it
 * up finds the layers, then applies a plain body, no cream and the raw state through the same
 * setters used later in play. Putting cream on also returns the status to Raw. The two colour
 * queries differ in the picture they sample, a fixed outline or a fresh drawing of the cake, and
 * share the conversion from world point to pixel.
 */
#include "Classes/GUI/Item/CakeWidget.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/services/GTools.h"

namespace game {
namespace {

constexpr int kPlainBody = 11;
constexpr int kNoCream = 0;
enum ZOrder { kStatusHeadZ = 1, kCoverZ = 2, kCreamZ = 5 };

std::string crustPicture(int status) { return format("imgs/cake/glass/ui_cake_glass_mask%d.png", status); }

} // namespace

// The layers have to be found before the setters run, because these use the pointers unchecked.
// Without an image the pointers stay null, so the status and cream setters must not be called
// then.
void CakeWidget::doWidget() {
    ShadowedWidget::doWidget();
    if (!image) return;
    (statusHead = image->find<ImageView>("Item_Status_Head"))->setZOrder(kStatusHeadZ);
    (cover = image->find<ImageView>("Item_Cover"))->setZOrder(kCoverZ);
    (cream = image->find<ImageView>("Item_Cream"))->setZOrder(kCreamZ);
    setGlassBodyID(kPlainBody);
    setCreamCoverID(kNoCream);
    setStatus(Raw);
}

void CakeWidget::setStatus(int newStatus) {
    status = newStatus;
    statusHead->setVisible(status == Raw);
    cover->setVisible(status != Raw);
    // Raw draws on the head and the other states on the cover: Baked is 2, so the cover gets
    // ui_cake_glass_mask2.png. A status outside 0 to 3 is stored but loads no picture.
    if (status >= Raw && status <= Burned) (status == Raw ? statusHead : cover)->loadTexture(crustPicture(status));
    if (status == Raw) hideSmoke();
    if (status == Burned) showSmoke();
}

void CakeWidget::setGlassBodyID(int id) {
    glassBodyID = id;
    if (const CakeItem* body = ItemList::getInstance()->getCakeItemByID(id)) image->loadTexture(body->BigIcon);
}

void CakeWidget::setCreamCoverID(int id) {
    creamCoverID = id;
    const CakeItem* item = ItemList::getInstance()->getCakeItemByID(id);
    cream->setVisible(item != nullptr);
    if (!item) return;
    setStatus(Raw);
    cream->loadTexture(item->BigIcon);
    cream->sizeToPicture();
}

Color CakeWidget::getColorInCakeBody(Vec2 worldPoint) const {
    return pixelUnder(Image::load(creamCoverID > kNoCream ? "imgs/cake/glass/ani_cake_collision_2.png"
                                                          : "imgs/cake/glass/ani_cake_collision_1.png"),
                      worldPoint);
}

Color CakeWidget::getColorInRender(Vec2 worldPoint) const {
    // A copy is drawn so that the cake on screen keeps its place. With anchor and position at zero
    // and scale 1, the copy fills the canvas from its corner and local points match canvas points.
    Node* copy = image->cloneTree();
    copy->setAnchor({});
    copy->setPosition({});
    copy->setScale(1);
    auto* canvas = make<RenderTexture>(image->contentSize());
    canvas->paint(*copy);
    return pixelUnder(canvas->snapshot(), worldPoint);
}

Color CakeWidget::pixelUnder(const Image& picture, Vec2 worldPoint) const {
    const Vec2 point = image->convertToLocal(worldPoint);
    if (!Rect{{}, picture.size()}.contains(point)) return kTransparent;
    // Local y grows upwards while picture rows count from the top: in a picture 200 high, y 30 is
    // row 170.
    return GTools::getSpriteColor4BByPixel(picture, {point.x, picture.size().height - point.y});
}

} // namespace game
