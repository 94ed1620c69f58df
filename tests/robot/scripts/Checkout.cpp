#include "Classes/stations/CheckoutForm.h"
#include "tests/robot/Robot.h"

namespace game {
namespace {

const Script<CheckoutForm> script([](Robot& robot, CheckoutForm& till) {
    for (const ItemWidget* good : till.getItems()) {
        if (doneItems(till) == 2 && good->isEnabled()) robot.shot("checkout-scan", 4.3f);
        if (!till.find("Panel_Content")->hasActions() && robot.drag(good)) return;
    }
    for (const char* panel : {"Panel_Paper", "Panel_Coin"}) {
        for (const auto& piece : till.find(panel)->children()) {
            const Node* box = till.seek(format("Panel_Box_%d", piece->tag() + 1));
            if (!box || !robot.drag(dynamic_cast<Widget*>(piece.get()), box->worldBox().center())) continue;
            return robot.shot("checkout-pay", 1.5f);
        }
    }
    if (const Widget* ticket = robot.reachable("Img_Ticket")) {
        robot.shot("checkout-ticket");
        robot.drag(ticket, till.find("Panel_Hero_Target")->worldBox().center());
    }
});

} // namespace
} // namespace game
