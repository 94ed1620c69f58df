// Three orders: for each a gift box jumps in, takes a toy of the wanted kind, and jumps out.
#include "Classes/stations/ToyForm.h"

#include "Classes/Entity/ItemList.h"

namespace game {
namespace {

constexpr float kBoxJumpHeight = 200;
constexpr float kToyJumpHeight = 100;
constexpr Vec2 kLidLift{0, 200};
constexpr int kPackedToyTag = 1000;
enum ZOrderInBox { kShadowZ = -1, kToyInsideZ = 1, kBodyZ = 2, kLidShadowZ = 4, kLidZ = 5, kToyOutsideZ = 10 };

/// In the order of their pictures' numbers. There are two such sets, used in turn.
constexpr const char* kBoxParts[] = {"Img_Box_Body", "Img_Box", "Img_Box_Cover_Shadow", "Img_Box_Cover"};

} // namespace

// Fixes the draw order of the box's parts, centres both dots and puts the box on the first, where
// each round starts and ends. The list of shelves must be complete before resetSellMode runs,
// since its length decides when selling is over.
void ToyForm::initSellMode() {
    sellPanel->setVisible(true);
    giftBox = sellPanel->find("Img_Box");
    GTools::setWidgetZOrder(giftBox, "Img_Box_Shadow", kShadowZ);
    GTools::setWidgetZOrder(giftBox, "Img_Box_Body", kBodyZ);
    GTools::setWidgetZOrder(giftBox, "Img_Box_Cover_Shadow", kLidShadowZ);
    GTools::setWidgetZOrder(giftBox, "Img_Box_Cover", kLidZ);
    for (Node* dot : numbered(sellPanel, "Img_Box_Dot", 2)) dot->setPositionX(winSize.width / 2);
    giftBox->setPosition(widget("Img_Box_Dot1")->worldPosition());
    orderBubble = sellPanel->find("Img_Dialog");

    for (int pair = 0; pair < kPairs; ++pair) {
        // A pair whose drawn shelf is empty is left out, because resetSellMode takes front() of
        // each listed shelf.
        if (const int shelf = drawShelfOfPair(pair); !shelfToys[shelf].empty()) order.push_back(shelf);
    }
    customer->setTouchCallback([this](RoleArmature*, TouchEvent) { playGoodsTipsAnimation(); });
    resetSellMode();
}

// Starts one order, and runs again when the box has jumped out. packedCount is both the number of
// packed toys and the index of the next order, so the end check must come before the lookup.
void ToyForm::resetSellMode() {
    if (packedCount == std::ssize(order)) return showResultLayer();
    // With packedCount 0 this is 0 and the parts load pictures 1 to 4; with 1 it is 4 and they
    // load 5 to 8; with 2 it is back to the first set.
    int number = packedCount % 2 * static_cast<int>(std::size(kBoxParts));
    for (const char* part : kBoxParts)
        giftBox->find<ImageView>(part)->loadTexture(format("imgs/toy/ani_toy_box_%d.png", ++number));

    const ToyItem* wanted = shelfToys[order[packedCount]].front()->record;
    orderBubble->setScale(0);
    orderBubble->find<ImageView>("Img_Dialog_Item")->loadTexture(wanted->SmallIcon);
    orderBubble->run(sequence(delay(0.5f), squash()));

    for (ItemWidget* toy : getItems()) {
        // Matching goes by ID, so another toy of the same kind does as well as the one at the
        // front of the shelf.
        toy->target = toy->itemID == wanted->ID ? giftBox : nullptr;
        toy->triggerCallback = [this](ItemWidget* dropped) { pack(dropped); };
    }
    enableToys(true);
    playBoxEnterAnimation();
    showGuide();
}

void ToyForm::playBoxEnterAnimation() {
    Node* lid = giftBox->find("Img_Box_Cover");
    lid->setPosition({});
    lid->setOpacity(kOpaque);
    hideSubWidgetByName(giftBox, "Img_Box_Cover_Shadow");
    hideSubWidgetByName(giftBox, "Img_Box_Shadow");
    giftBox->run(sequence(jumpTo(1, widget("Img_Box_Dot2")->worldPosition(), kBoxJumpHeight), call([this, lid] {
                              lid->run(sequence(moveBy(0.3f, kLidLift), fadeOut(0.2f)));
                              showSubWidgetByName(giftBox, "Img_Box_Shadow");
                          })));
}

void ToyForm::pack(ItemWidget* toy) {
    // Counted at the drop, while the box is still here; the exit's last step then finds the next
    // order under this index.
    ++packedCount;
    toy->hasDone = true;
    enableToys(false);

    ImageView* packed = clone(toy->image.get());
    toy->image->setVisible(false);
    packed->setTag(kPackedToyTag);
    packed->setPosition(giftBox->convertToLocal(toy->image->worldPosition()));
    giftBox->addChild(packed, kToyOutsideZ);
    // Halfway through the one-second jump the toy goes from z 10 to z 1, behind the body at z 2,
    // and so seems to fall in.
    packed->run(sequence(delay(0.5f), call([this, packed] {
                             packed->setZOrder(kToyInsideZ);
                             celebrateAt(packed->worldPosition());
                         })));
    // The lid takes 0.4 s to close after the landing, so the toy is removed at 0.5 s behind a
    // closed lid.
    packed->run(sequence(jumpTo(1, giftBox->find("Img_Box_Center")->position(), kToyJumpHeight),
                         call([this] { playBoxExitAnimation(); }), delay(0.5f), removeSelf()));
}

void ToyForm::playBoxExitAnimation() {
    Node* lid = giftBox->find("Img_Box_Cover");
    lid->stopAllActions(); // It is still lifting if the toy caught the box in the air.
    lid->run(sequence(fadeIn(0.2f), moveTo(0.2f, {})));
    const auto takeOff = [this] {
        showSubWidgetByName(giftBox, "Img_Box_Cover_Shadow");
        hideSubWidgetByName(giftBox, "Img_Box_Shadow");
    };
    giftBox->run(sequence(delay(0.5f), call(takeOff),
                          jumpTo(1, widget("Img_Box_Dot1")->worldPosition(), kBoxJumpHeight),
                          call([this] { resetSellMode(); })));
}

} // namespace game
