/*
 * Runs the weighing game, one piece at a time. A piece jumps onto the scale, the player picks its
 * button, drags the printed ticket onto it and then drags the piece into the basket. step says
 * which of these is due; it gates the buttons and chooses the hint. drawn holds the button indexes
 * of the job and doneCount the position in it, so each landing in the basket leads back to
 * createItemWeight until the list is used up.
 */
#include "Classes/stations/WeightForm.h"

#include "Classes/Entity/ItemList.h"

namespace game {
namespace {

constexpr auto kLayout = "ui/UI_Weight.csb";
constexpr int kButtons = 8;
constexpr std::size_t kPiecesPerJob = 4;
constexpr float kCustomerStartX = -200;
constexpr float kJumpHeight = 200;
constexpr int kPieceZ = 1;
constexpr int kHeldPieceZ = 10;
constexpr int kInBasketZ = 2;

} // namespace

void WeightForm::createUI() {
    loadScreen(kLayout);
    pictures = takeTemplates();
    GTools::layoutRight(widget("Img_Desktop"));
    basket = widget("Img_Basket");
    plate = widget("Img_Dot_To");
    display = widget<Label>("Label_Weight");
    showWeight(0);
    initButtons(ItemList::getInstance()->getWeightList());
    initTicket();
    // Drawn from the buttons in use, so initButtons has to run first.
    drawn = drawDistinct(numbersFrom(0, static_cast<int>(buttons.size()) - 1), kPiecesPerJob);

    addHero(widget("Panel_Container"), widget("Img_Hero_Anchor"));
    customer->waitAction();
    customer->setPositionX(kCustomerStartX);
    // The first piece waits until the customer has walked in.
    customer->run(sequence(moveTo(0.5f, homeOf(customer)), call([this] { createItemWeight(); })));
}

void WeightForm::initButtons(const std::vector<const WeightItem*>& records) {
    for (Widget* button : numbered<Widget>(widget("Panel_Buttons"), "Btn_Item_", kButtons)) {
        // With fewer records than buttons, the surplus buttons are hidden and stay out of the
        // list, so each index in it has a record.
        if (buttons.size() == records.size()) {
            button->setVisible(false);
            continue;
        }
        const WeightItem* record = records[buttons.size()];
        // The piece gets this same ID, and onButtonTouch compares the two.
        button->setTag(record->ID);
        button->find<ImageView>("Img_Item_Icon")->loadTexture(record->SmallIcon);
        button->setTouchListener(std::bind_front(&WeightForm::onButtonTouch, this));
        buttons.push_back(button);
    }
}

void WeightForm::initTicket() {
    ticket = widget<Widget>("Img_Ticket_Ticket");
    ticket->setPositionX(widget("Img_Ticket_Ticket_1")->worldPosition().x);
    // Remembered after the move, so that a dropped ticket returns to where it was printed.
    rememberHome(ticket);
    ticket->setVisible(false);
    ticket->setTouchListener(std::bind_front(&WeightForm::onTicketTouch, this));
}

void WeightForm::onScheduleGuide() {
    switch (step) {
    case Step::ChooseButton: return hints().showIndicator(buttons[drawn[doneCount]]->worldPosition());
    case Step::StickTicket: return hints().showSlideGuide(ticket->worldPosition(), plate->worldPosition());
    case Step::PutInBasket: return hints().showSlideGuide(piece->image->worldPosition(), basket->worldBox().center());
    case Step::Landing: return;
    }
}

void WeightForm::createItemWeight() {
    if (doneCount == std::ssize(drawn)) return showResultLayer();
    step = Step::ChooseButton;
    showWeight(0);

    const int index = drawn[doneCount];
    // The templates count from 1: index 2 takes Item_3.
    ImageView* picture = clone(pictures->find<ImageView>(format("Item_%d", index + 1)));
    widget("Panel_Game")->addChild(picture);
    piece = addItem<WeightWidget>(picture, EGameItemType_Weight, buttons[index]->tag());
    piece->setDefaultZOrder(kPieceZ);
    // Home is the plate, although the picture still has to jump there, so a failed drag ends on
    // the scale.
    piece->setDefaultPosition(plate->worldPosition());
    piece->touchZOrder = kHeldPieceZ;
    piece->target = basket;
    // The piece cannot be moved until its ticket sticks.
    piece->setEnabled(false);
    piece->hideScanCode();
    piece->touchCallback = [this](ItemWidget*) {
        piece->hideShaddow();
        cancelGuide();
        playSound(SOUND_ITEM_PICKED_UP);
    };
    piece->triggerCallback = [this](ItemWidget*) { putInBasket(); };
    piece->releaseCallback = [this](ItemWidget*) {
        piece->showShaddow();
        showGuide();
    };

    picture->setPosition(widget("Img_Dot_From")->worldPosition());
    picture->run(sequence(jumpTo(1, plate->worldPosition(), kJumpHeight), call([this] {
                              showWeight(piece->record->KG);
                              display->run(blink(1, 3));
                              playSound(SOUND_WEIGHED);
                              playSound(SOUND_SCALE_BEEPS);
                              showGuide();
                          })));
}

// Five characters with two decimals: 1.5 shows as 01.50 and 0 as 00.00.
void WeightForm::showWeight(float kilograms) { display->setString(format("%05.2f", kilograms)); }

void WeightForm::onButtonTouch(Widget* button, TouchEvent event) {
    // There is no piece until the customer has arrived.
    if (step != Step::ChooseButton || !piece) return;
    if (event == TouchEvent::Began) playSound(SOUND_BUTTON_CLICK);
    if (event != TouchEvent::Ended) return;
    if (button->tag() != piece->itemID) return complainAboutChoice();

    cancelGuide();
    // Set before the printing starts, so that another tap meanwhile does not print a second
    // ticket.
    step = Step::StickTicket;
    playSound(SOUND_TICKET_PRINTED);
    widget("Img_Ticket")->run(sequence(playTimeline(kLayout, "ticket"), call([this] {
                                           ticket->setVisible(true);
                                           ticket->setTouchEnabled(true);
                                           showGuide();
                                       })));
}

void WeightForm::onTicketTouch(Widget*, TouchEvent event) {
    followFinger(ticket);
    if (event == TouchEvent::Began) {
        cancelGuide();
        return playSound(SOUND_ITEM_PICKED_UP);
    }
    if (event == TouchEvent::Moved) {
        // Overlapping the piece's box is enough to stick, even before the finger is lifted.
        if (!ticket->worldBox().intersects(piece->image->worldBox())) return;
        playSound(SOUND_TICKET_STICKS);
        ticket->setVisible(false);
        ticket->setTouchEnabled(false);
        piece->setEnabled(true);
        piece->showScanCode();
        step = Step::PutInBasket;
    }
    // Reached both by a ticket let go and by one that has just stuck. The latter is hidden by now
    // and goes back at once, ready for the next piece.
    restoreWidgetPosition(ticket, 0);
    showGuide();
}

void WeightForm::putInBasket() {
    piece->setEnabled(false);
    piece->hasDone = true;
    // Kept apart from piece, which createItemWeight replaces for the next round.
    ImageView* picture = piece->image;
    basket->addChild(picture, kInBasketZ);
    picture->setPosition(basket->find("Img_Dot_0")->position());
    picture->setScale(kScaleInBasket);

    const auto land = [this, picture] {
        hints().hideTrack();
        celebrateAt(picture->worldPosition());
        // Stops the hints and the buttons for the half second before the next piece.
        step = Step::Landing;
        ++doneCount;
    };
    // Img_Dot_0 is where the flight begins, so the resting places count from 1: the first piece,
    // with doneCount 0, goes to Img_Dot_1.
    const Vec2 place = basket->find(format("Img_Dot_%d", doneCount + 1))->position();
    picture->run(sequence(moveTo(0.5f, place), call(land), delay(0.5f), call([this] { createItemWeight(); })));
}

} // namespace game
