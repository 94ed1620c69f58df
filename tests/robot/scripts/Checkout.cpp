// The till: every good is scanned (the first after a miss), every piece of money put in its own box (the first
// after a try at another box), and the ticket handed over (after a miss).
#include "Classes/Entity/ItemList.h"
#include "Classes/stations/CheckoutForm.h"
#include "tests/robot/scripts/Effects.h"
#include "tests/robot/scripts/Till.h"

namespace game {
namespace {

std::string shownTotal(CheckoutForm& till) { return till.find<Label>("Label_Price")->string(); }

/// The slots of a box that show a piece of money.
int filledSlots(CheckoutForm& till, int kind) {
    Node* box = till.find(format("Panel_Box_%d", kind + 1));
    int count = 0;
    for (int slot = 1; slot <= kSlotsPerBox; ++slot) count += box->find(format("Img_Dot%d", slot))->isVisible();
    return count;
}

std::array<int, kMoneyKinds> allSlots(CheckoutForm& till) {
    std::array<int, kMoneyKinds> slots{};
    for (int kind = 0; kind < kMoneyKinds; ++kind) slots[kind] = filledSlots(till, kind);
    return slots;
}

void scan(Robot& robot, CheckoutForm& till, const ItemWidget& good) {
    static NodeSet missed;
    if (doneItems(till) == 0 && missed.insert(good) && dropAmiss(robot, good, "letting a good go beside the scanner")) {
        return;
    }
    if (doneItems(till) == 2) robot.shot("checkout-scan", 4.3f);
    if (!robot.drag(&good)) return;
    const std::string move = format("scanning good %d", good.itemID);
    expectSoon(
        robot, [&] { return good.hasDone; }, move, "the scanner did not take it", 3);
    robot.expect(shownTotal(till) == totalOfBagged(till), move,
                 format("the till shows %s, not %s", shownTotal(till).c_str(), totalOfBagged(till).c_str()));
}

/// Tries another box first, if the way there does not pass over its own.
bool tryOtherBox(Robot& robot, CheckoutForm& till, Widget* piece, const Node* ownBox) {
    static std::map<int, NodeSet> tried; // By the kind of money.
    if (tried[piece->tag()].contains(till)) return false;
    for (int kind = 0; kind < kMoneyKinds; ++kind) {
        const Node* other = till.find(format("Panel_Box_%d", kind + 1));
        const Vec2 to = other->worldBox().center();
        if (other == ownBox || passesOver(robot, piece, to, ownBox)) continue;
        tried[piece->tag()].insert(till);
        const Vec2 home = piece->position();
        const auto slots = allSlots(till);
        if (!robot.drag(piece, to)) return false;
        expectSoon(
            robot, [&] { return standsAt(piece, home) && piece->isVisible() && allSlots(till) == slots; },
            "putting money in another box", "it was taken, or it did not go back");
        return true;
    }
    return false;
}

std::vector<Widget*> moneyPieces(Robot& robot, CheckoutForm& till) {
    std::vector<Widget*> pieces;
    for (const char* panel : {"Panel_Paper", "Panel_Coin"}) {
        for (const auto& node : till.find(panel)->children()) pieces.push_back(&robot.as<Widget>(node.get(), "paying"));
    }
    return pieces;
}

/// Whether each box shows as many pieces in its slots as there are pieces of its kind.
bool everyPieceInItsBox(Robot& robot, CheckoutForm& till) {
    std::array<int, kMoneyKinds> pieces{};
    for (const Widget* piece : moneyPieces(robot, till)) ++pieces.at(piece->tag());
    return allSlots(till) == pieces;
}

bool pay(Robot& robot, CheckoutForm& till) {
    const auto pieces = moneyPieces(robot, till);
    // A piece let go a moment ago is still on its way into a slot or back home, and would change the boxes
    // while this move is judged.
    robot.waitUntil([&] { return std::ranges::none_of(pieces, &Node::hasActions); });
    for (Widget* piece : robot.inSomeOrder(pieces)) {
        const Node* box = till.seek(format("Panel_Box_%d", piece->tag() + 1));
        if (!box || !robot.reach(piece)) continue;
        if (tryOtherBox(robot, till, piece, box)) return true;
        auto slots = allSlots(till);
        if (!robot.drag(piece, box->worldBox().center())) continue;
        ++slots[piece->tag()];
        expectSoon(
            robot, [&] { return !piece->isVisible() && allSlots(till) == slots; }, "putting money away",
            format("a piece of kind %d is not in a slot of its own box", piece->tag()));
        robot.shot("checkout-pay", 1.5f);
        return true;
    }
    return false;
}

void handOverTicket(Robot& robot, CheckoutForm& till, const Widget* ticket) {
    robot.shot("checkout-ticket");
    const Node* customer = till.find("Panel_Hero_Target");
    static NodeSet missed;
    if (missed.insert(till)) {
        const Vec2 home = ticket->position();
        const std::optional<Vec2> amiss = pointAmiss(robot, ticket, customer);
        if (!amiss || !robot.drag(ticket, *amiss)) return;
        return expectSoon(
            robot, [&] { return standsAt(ticket, home) && ticket->isVisible(); }, "letting the ticket go",
            "it did not go back to the till");
    }
    if (!robot.drag(ticket, customer->worldBox().center())) return;
    robot.expect(!ticket->isVisible(), "handing over the ticket", "the customer did not take it");
    expectSoon(
        robot, [&] { return till.isFinished(); }, "handing over the ticket", "no result came", 2);
}

const Script<CheckoutForm> script([](Robot& robot, CheckoutForm& till) {
    const RefPtr<Node> screen = &till;
    // Whatever went into the bag stays counted.
    if (std::ranges::none_of(till.getItems(), [](const ItemWidget* good) { return good->image->hasActions(); })) {
        robot.expect(shownTotal(till) == totalOfBagged(till), "scanning", "the till lost a price");
    }
    for (const ItemWidget* good : till.getItems()) {
        if (!till.find("Panel_Content")->hasActions() && good->isEnabled() && robot.reach(good->image))
            return scan(robot, till, *good);
    }
    // The money comes once every good is in the bag, and the ticket once every piece of money is put away.
    const bool allBagged = std::ranges::all_of(
        till.getItems(), [](const ItemWidget* good) { return good->hasDone && !good->image->isVisible(); });
    const bool moneyLeft = std::ranges::any_of(moneyPieces(robot, till), &Node::isShown);
    robot.expect(allBagged || !moneyLeft, "scanning", "the money came before every good was in the bag");
    if (pay(robot, till)) return;
    if (const Widget* ticket = robot.reachable("Img_Ticket")) {
        robot.expect(allBagged && everyPieceInItsBox(robot, till), "putting money away",
                     "the ticket came before every piece of money was in a slot of its box");
        handOverTicket(robot, till, ticket);
    }
});

} // namespace
} // namespace game
