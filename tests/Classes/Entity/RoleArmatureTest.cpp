/*
 * Drives a customer through the harness's clock and checks its place, animation and sounds at
 * chosen moments. Tests that need their own records write them and lay them over the assets before
 * they create the customer, so that it is built from those.
 */
#include "tests/support/Testing.h"

namespace game {
namespace {

struct Customer : testing::Test, Harness {
    RoleArmature* addCustomer() {
        RoleArmature* customer = RoleArmature::create(RoleList::getInstance()->getRoleByID(0), 1);
        scene().addChild(customer);
        return customer;
    }
    TemporaryFolder assets;
};

TEST_F(Customer, WalksItsStepsInOrderAtItsSpeedAndThenWaits) {
    // The dots are 180 across and 240 up from each other, which makes a walk of 300.
    assets.write("ui/UI_Hall_Path.csb", R"({"nodes": [{"name": "Panel_Path", "children": [
        {"name": "Dot_0", "at": [100, 200]}, {"name": "Dot_30", "at": [280, 440]}]}]})");
    // The rows are shuffled on purpose, since Index gives the order. The step with Index 3 names a
    // dot that the layout lacks, and the one after it must be reached all the same.
    assets.write("config/Path.json", R"([
        {"PathID": 3, "Index": 4, "Action": 2, "Dot": "Dot_30", "Zorder": 5, "ScaleX": 1},
        {"PathID": 3, "Index": 1, "Action": 0, "Dot": "Dot_0", "ScaleX": 1},
        {"PathID": 3, "Index": 3, "Action": 3, "Dot": "Dot_31"},
        {"PathID": 3, "Index": 2, "Action": 1, "Dot": "Dot_30", "ScaleX": -1, "Delay": 1}])");
    assets.overlayAssets();
    RoleArmature* customer = addCustomer();
    int doorsOpened = 0, taps = 0;
    scene().observe(ENotify_OpenDoor, [&](Ref*) { ++doorsOpened; });
    customer->setTouchCallback([&](RoleArmature*, TouchEvent) { ++taps; });
    const auto tapCustomer = [&] { click(customer->getBody()->worldBox().center()); };

    customer->inPathID = 3;
    customer->startGo();
    step();
    wait(1);
    // A second start on the way must change nothing: after one second the customer is halfway, at
    // 150 a second. The tap that follows must not count either, so `taps` is 1 at the end.
    customer->startGo();
    tapCustomer();
    EXPECT_AT(customer->position(), 190, 320);
    EXPECT_EQ(customer->currentAnimation(), "walk");
    // The walk takes 2 s and its "Delay" adds 1 s after it, so the door is still shut at 2.9 s and
    // open at 3.1 s.
    wait(1.9f);
    EXPECT_EQ(doorsOpened, 0);
    wait(0.2f);
    EXPECT_EQ(doorsOpened, 1);
    EXPECT_EQ(customer->zOrder(), 5);
    EXPECT_TRUE(customer->find("Image_Dialog")->isVisible());
    EXPECT_EQ(sounds->timesPlayed(customer->role->WaitSoundID), 1);
    tapCustomer();
    EXPECT_EQ(taps, 1);
    wait(10);
    EXPECT_EQ(customer->currentAnimation(), "tap_foot");
}

TEST_F(Customer, CheersOrSulksForItsWholeReactionThoughItsImpatienceWasDue) {
    // Impatience shows 10 s after the customer came to stand; the child answers a moment before, and the impatience
    // falls due within the reaction.
    constexpr float kSecondsToImpatience = 10, kMoment = 0.1f, kIntoTheReaction = 0.3f;
    for (const auto& [answer, reaction] :
         {std::pair{&RoleArmature::happyAndGoBack, "accept"}, std::pair{&RoleArmature::denyAndGoBack, "refuse"}}) {
        RoleArmature* customer = addCustomer();
        customer->idleAction();
        wait(kSecondsToImpatience - kMoment);
        (customer->*answer)();
        // The answer came at 9.9 s, so this is 10.2 s: the impatience has fallen due, but must not
        // replace the reaction.
        wait(kIntoTheReaction);
        EXPECT_EQ(customer->currentAnimation(), reaction);
        customer->removeFromParent();
    }
}

TEST_F(Customer, AnUnknownRoleIsNullAndAMissingActionIsSkipped) {
    // Only action 0 exists here. The order and the stars below ask for others, which must be
    // logged and leave the idle animation running.
    assets.write("config/RoleAction.json", R"([{"ID": 0, "ActionID": 0, "Name": "", "ActionName": "idle"}])");
    assets.overlayAssets();
    EXPECT_EQ(RoleArmature::create(RoleList::getInstance()->getRoleByID(9), 1), nullptr);
    RoleArmature* customer = addCustomer();
    customer->acceptOrder();
    customer->playRateStarAnimation();
    wait(2);
    EXPECT_EQ(customer->currentAnimation(), "idle");
    EXPECT_TRUE(logged("role 0 has no action 1"));
}

} // namespace
} // namespace game
