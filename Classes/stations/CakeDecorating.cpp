// Choosing cream and body, placing decorations, and handing the cake over.
#include "Classes/stations/CakeForm.h"

#include "Classes/Entity/ItemList.h"
#include "Classes/Entity/Permission.h"

namespace game {
namespace {

// Each class has its button, Btn_Item_1 to Btn_Item_3, and each must be ticked before the cake can
// be handed over.
constexpr int kToolClasses[] = {CakeForm::Cream, CakeForm::Body, CakeForm::Decoration};
constexpr int kDecorationZ = 21;
/// Where a new decoration lands, as shares of the cake's size.
constexpr Vec2 kFirstPlace{0.5f, 0.7f};
constexpr Vec2 kTrashMouth{0, 30};

} // namespace

void CakeForm::initSellMode() {
    makePanel->setVisible(false);
    decorationPanel->setVisible(true);
    Node* toolBar = widget("Img_Tools_Bg");
    GTools::layoutRight(toolBar);
    slideIn(toolBar, winSize.width, 0);

    takeToolList("ImgLock");
    addArrows(toolList, toolBar->find<Widget>("Btn_Up"), toolBar->find<Widget>("Btn_Down"));
    (trash = decorationPanel->find("Img_Trash"))->setVisible(false);
    for (const int toolClass : kToolClasses) {
        onTap(toolBar->find<Widget>(format("Btn_Item_%d", toolClass)),
              [this, toolClass] { onToolClassCallback(toolClass); });
    }
    // _toolClass is still NoClass here, so this first call gets past the test for a repeated tap
    // and fills the list.
    onToolClassCallback(Cream);
}

// A tap on the class that is already open changes nothing. The icons' handlers keep a reference to
// their item, so the items have to outlive the icons.
void CakeForm::onToolClassCallback(int toolClass) {
    if (std::exchange(_toolClass, toolClass) == toolClass) return;
    listChoices(ItemList::getInstance()->getCakeItemsByClass(toolClass), [this](ImageView* icon, const CakeItem& item) {
        icon->setTag(item.ID);
        onRelease(icon, [this, icon, &item] {
            if (offerVideoFor(item)) return delayEnableWidget(icon, kChoiceSeconds);
            ButtonAction(icon);
            delayExecute(icon, kChoiceSeconds, [this, &item] { onToolItemCallback(item.ID); });
        });
    });
}

void CakeForm::finishVideoWatch(const std::string& tag) { Permission::getInstance()->setVideoUnlock(tag); }

// The tick must be set before checkDecorationIsFinish, which reads the progress from the ticks
// alone. Cream and body are set on the cake, while each decoration picked adds a node of its own.
// An unknown id does nothing.
void CakeForm::onToolItemCallback(int id) {
    const CakeItem* item = ItemList::getInstance()->getCakeItemByID(id);
    if (!item) return;
    tickOf(item->Type)->setVisible(true);
    if (item->Type == Cream) cake->setCreamCoverID(id);
    if (item->Type == Body) cake->setGlassBodyID(id);
    if (item->Type == Decoration) addDecoration(*item);
    checkDecorationIsFinish();
    addParticleOnNode(kStarParticles, this, cakeImage->worldPosition(), kEffectZ);
    playSound(SOUND_CAKE_DECORATED);
}

// Decorations

void CakeForm::addDecoration(const CakeItem& item) {
    auto* decoration = make<DecorationNode>();
    decoration->setItemID(item.ID);
    decoration->setItemIcon(item.SmallIcon);
    decoration->setPosition(cakeImage->contentSize().extent() * kFirstPlace);
    rememberHome(decoration);
    decoration->addTouchEventListener(std::bind_front(&CakeForm::onTouchDragItemCallback, this));
    cakeImage->addChild(decoration, kDecorationZ);
    decorations.push_back(decoration);
    // A selected latecomer would take the touches that are meant to carry the cake.
    if (_cakeStep == Step::HandingOver) decoration->setNodeEnable(false);
}

// A lifted finger has three outcomes: over the trash the decoration is thrown away, on a visible
// pixel of the cake this spot becomes its home, and elsewhere it jumps back to the home it had.
void CakeForm::onTouchDragItemCallback(DecorationNode* decoration, TouchEvent event) {
    const Vec2 finger = decoration->touch().location;
    decoration->setPosition(decoration->convertToParent(finger));
    if (event == TouchEvent::Began) {
        trash->setVisible(true);
        ButtonAction(trash);
    } else if (event == TouchEvent::Ended) {
        if (decoration->worldBox().intersects(trash->worldBox())) return throwAway(decoration);
        if (cake->getColorInCakeBody(finger).a != 0) rememberHome(decoration);
        restoreWidgetPosition(decoration, 0);
        trash->setVisible(false);
    }
}

// It leaves the list first, so that finishDecorating cannot pull it back out of its flight. Its
// class keeps the tick.
void CakeForm::throwAway(DecorationNode* decoration) {
    constexpr float kSeconds = 0.4f;
    playSound(SOUND_BUTTON_CLICK);
    std::erase(decorations, decoration);
    decoration->setNodeEnable(false);
    const Vec2 mouth = decoration->convertToParent(trash->worldPosition() + kTrashMouth);
    decoration->run(
        sequence(spawn(jumpTo(kSeconds, mouth, trash->contentSize().height), scaleTo(kSeconds, 0)), removeSelf()));
    // The flight takes 0.4 seconds; the trash waits 0.5, so that it is still there when the
    // decoration arrives.
    trash->run(sequence(delay(0.5f), hide()));
}

// Handing over

void CakeForm::checkDecorationIsFinish() {
    if (!std::ranges::all_of(kToolClasses, [this](int toolClass) { return tickOf(toolClass)->isVisible(); })) return;
    // Later picks come through here too; the exchange lets the button appear just once.
    if (!std::exchange(_isDecorationDone, true)) showDoneButton();
}

// The decorations go deaf so that touches carry the cake instead. The cake itself can be dragged
// only after the customer has stepped up, as its new target and its enabling come with the last
// action.
void CakeForm::finishDecorating() {
    doneButton->setVisible(false);
    trash->setVisible(false);
    for (DecorationNode* decoration : decorations) {
        decoration->setNodeEnable(false);
        restoreWidgetPosition(decoration, 0); // One may be in the hand just now.
    }
    _cakeStep = Step::HandingOver;
    customer->run(sequence(moveTo(1, widget("Img_Hero_Dot_1")->position()), scaleTo(0, 2), call([this] {
                               cake->target = widget("Panel_Hero_Block");
                               cake->isCollideByPoint = true;
                               cake->setEnabled(true);
                               hints().showSlideGuide(cakeImage->worldPosition(), cake->target->worldBox().center());
                           })));
}

// The flight, the shrinking and the hiding follow one another, so the result comes after a second.
void CakeForm::playFinishDecorationAnimation() {
    hints().hideTrack();
    cakeImage->run(sequence(moveTo(0.5f, cake->target->worldBox().center()), scaleTo(0.5f, 0.2f), hide(),
                            call([this] { showResultLayer(); })));
}

} // namespace game
