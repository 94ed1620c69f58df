// The scale: each piece is weighed, its button pressed (after a wrong one), its ticket stuck on (after a miss)
// and the piece put into the basket (after a miss, the first time).
#include "Classes/Entity/Player.h"
#include "Classes/GUI/Item/ItemKinds.h"
#include "Classes/stations/WeightForm.h"
#include "tests/robot/scripts/Effects.h"

namespace game {
namespace {

/// Every piece that went into the basket is still there, on a place of its own.
void checkBasket(Robot& robot, WeightForm& scale) {
    Node* basket = scale.find("Img_Basket");
    // Counts only the pieces that are done, in the order of the form's list, so the third done
    // piece must stand on Img_Dot_3 even if an undone one comes before it.
    int number = 0;
    for (const ItemWidget* piece : scale.getItems()) {
        if (!piece->hasDone) continue;
        ++number;
        const Node* picture = piece->image;
        robot.expect(picture->parent() == basket && picture->isVisible() &&
                         picture->scale().x == WeightForm::kScaleInBasket,
                     format("putting piece %d into the basket", number), "it is not in the basket");
        // A piece with actions may still be on its way, so its place is compared only once they
        // have ended.
        if (!picture->hasActions()) {
            robot.expect(standsAt(picture, basket->find(format("Img_Dot_%d", number))->position()),
                         format("putting piece %d into the basket", number), "it is not on its place there");
        }
    }
}

// Taps another piece's button the first time it sees a piece, then the right one, found by the tag
// that equals the piece's item ID, and waits until the ticket can be reached.
void pressButtons(Robot& robot, WeightForm& scale, const WeightWidget& piece) {
    Node* buttons = scale.find("Panel_Buttons");
    const auto* right = &robot.as<Widget>(buttons->childByTag(piece.itemID), "pressing the piece's button");
    // It outlives the call, and the piece goes in before the tap, so a wrong tap that fails is not
    // tried again.
    static NodeSet triedWrong;
    if (triedWrong.insert(piece)) {
        std::vector<Node*> others;
        for (const auto& button : buttons->children()) {
            if (button.get() != right && button->isVisible()) others.push_back(button.get());
        }
        others = robot.inSomeOrder(others);
        const Role* customer = Player::getInstance()->servedRole();
        robot.require(customer != nullptr, "nobody is served at the scale");
        // Reads the game's data: the animal of the customer, whose line it is.
        const std::string voice = customer->Name + "_wrong";
        // Counted before the tap, so that a line played earlier does not pass for the answer to
        // this one.
        const int before = played(robot, voice);
        if (!others.empty() && robot.tap(&robot.as<Widget>(others.front(), "pressing another piece's button"))) {
            robot.wait(0.5f);
            robot.expect(hasPlayedSince(robot, voice, before) && !scale.find("Img_Ticket_Ticket")->isVisible(),
                         "pressing another piece's button", "the customer did not say no, or a ticket came");
        }
    }
    const int printed = played(robot, "ticket_printed");
    if (!robot.tap(right)) return;
    expectSoon(
        robot, [&] { return robot.reachable("Img_Ticket_Ticket") != nullptr; }, "pressing the piece's button",
        "no ticket came out", 4);
    robot.expect(hasPlayedSince(robot, "ticket_printed", printed), "pressing the piece's button",
                 "the printer made no sound");
    if (doneItems(scale) == 2) robot.shot("weighing", 0.78f);
}

// Sticks the ticket on the piece, which enables it and so sends the script's next call on to the
// basket. The first try for a piece lets the ticket go amiss and returns, leaving the real one to
// a later call.
void stickTicket(Robot& robot, const WeightWidget& piece, const Widget* ticket) {
    const Vec2 home = ticket->position();
    static NodeSet missed;
    // Empty if there is no such point; the ticket then goes straight onto the piece.
    const std::optional<Vec2> amiss = pointAmiss(robot, ticket, piece.image);
    if (missed.insert(piece) && amiss && robot.drag(ticket, *amiss)) {
        robot.expect(standsAt(ticket, home) && ticket->isVisible() && !piece.isEnabled(), "letting the ticket go",
                     "it did not go back to the printer");
        return;
    }
    if (!robot.drag(ticket, piece.image->worldPosition())) return;
    robot.shot("weighing-ticket-on");
    robot.expect(!ticket->isVisible() && piece.isEnabled() && piece.image->find("Item_ScanCode")->isVisible(),
                 "sticking the ticket on", "the piece shows no scan code, or cannot be taken");
}

// Makes at most one step per call and reads from the scale which one is due: an enabled piece goes
// into the basket, a ticket within reach goes onto the piece, and otherwise a button is pressed.
const Script<WeightForm> script([](Robot& robot, WeightForm& scale) {
    const RefPtr<Node> screen = &scale;
    checkBasket(robot, scale);
    if (scale.getItems().empty()) return;
    const auto* piece = &robot.as<WeightWidget>(scale.getItems().back().get(), "weighing a piece");
    if (piece->hasDone || piece->image->hasActions()) return;
    // Two decimals, padded with zeros to five characters: 1.5 must show as 01.50.
    robot.expect(scale.find<Label>("Label_Weight")->string() == format("%05.2f", piece->record->KG), "weighing a piece",
                 "the display does not show its weight");

    if (piece->isEnabled()) {
        static NodeSet missed;
        // The count is tested first, so only a piece weighed while none is done is dropped amiss,
        // and just once.
        if (doneItems(scale) == 0 && missed.insert(*piece) &&
            dropAmiss(robot, *piece, "letting a piece go beside the basket")) {
            return;
        }
        if (!robot.drag(piece)) return;
        // Waiting for the actions to end too lets the next call's basket check compare the piece's
        // place.
        return expectSoon(
            robot, [&] { return piece->hasDone && !piece->image->hasActions(); }, "putting a piece into the basket",
            "it did not go in");
    }
    robot.expect(!robot.reach(piece->image), "weighing a piece", "it can be taken before it has a ticket");
    if (const Widget* ticket = robot.reachable("Img_Ticket_Ticket")) return stickTicket(robot, *piece, ticket);
    // A ticket that someone else asked for is still coming out of the printer.
    if (scale.find("Img_Ticket")->hasActions()) return;
    pressButtons(robot, scale, *piece);
});

} // namespace
} // namespace game
