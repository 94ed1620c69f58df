// What holds for every station.
#include "Classes/Entity/Player.h"
#include "Classes/WindowTable.h"
#include "Classes/hall/HallForm.h"
#include "Classes/ui/GameScene.h"
#include "tests/support/Testing.h"

namespace game {
namespace {

// Runs while the tests are being registered, before the first of them starts, so it must not need
// a launched game.
std::vector<WINDOW_ID> stationWindows() {
    std::vector<WINDOW_ID> ids;
    for (const WindowRow& row : windowTable()) {
        if (row.menu == MenuKind::Station && row.id != WINDOW_ID_REWARD) ids.push_back(row.id);
    }
    return ids;
}

using EveryStation = testing::TestWithParam<WINDOW_ID>;

TEST_P(EveryStation, LeftInTheMiddleFreesEverythingAndCountsNoJob) {
    Robot robot;
    robot.launchIntoHall();
    // Goes back to the hall by the back key and the question that follows it. The finger is lifted
    // as well, because play may have been broken off while something was held.
    const auto leave = [&] {
        robot.pressBackKey();
        robot.letGo();
        robot.waitAndTap("Btn_Yes");
        robot.waitUntil([&] { return robot.window() == WINDOW_ID_HALL; });
        robot.wait(0.1f);
    };
    robot.openWindow(GetParam());
    // The first visit is left before the nodes are counted, so that whatever is created once and
    // then kept does not look like a leak later.
    leave();
    const int nodesInHall = Node::liveCount();

    // Different lengths of play break the station off in different states, such as while it opens,
    // in the middle of a drag or between two steps.
    for (const float seconds : {0.3f, 1.45f, 2.6f, 4.2f, 7.1f, 12.3f, 19.7f, 33.f}) {
        robot.openWindow(GetParam());
        robot.madeProgress();
        robot.playFor(seconds, [&] { return robot.window() != GetParam(); });
        const auto* station = dynamic_cast<StationForm*>(robot.topScreen());
        // The long times may carry play to the end of the station. With the task finished or the
        // window changed, there is no unfinished job to give up.
        if (robot.window() != GetParam() || !station || station->isFinished()) break; // Nothing is left to leave.
        leave();
        EXPECT_EQ(Node::liveCount(), nodesInHall) << "left after " << seconds << " s";
        EXPECT_TRUE(robot.sounds->loops.empty());
        // A customer left behind would be taken along to the next station, and a job counted here
        // would be one the player never completed.
        EXPECT_EQ(Player::getInstance()->customer, nullptr);
        EXPECT_EQ(findForm<HallForm>(WINDOW_ID_HALL)->getJobCount(), 0);
    }
}

TEST_P(EveryStation, BuildsItsScreenOnceThoughItIsEnteredAgain) {
    OpenWindow<StationForm> game(GetParam());
    const std::size_t children = game.form->children().size(), items = game.form->getItems().size();
    // Covering the scene with another and uncovering it makes it enter a second time. Were the
    // screen built on entering, its children and items would double.
    Director::instance().pushScene(make<Scene>());
    game.step();
    Director::instance().popScene();
    game.step();
    EXPECT_EQ(game.form->children().size(), children);
    EXPECT_EQ(game.form->getItems().size(), items);
}

// The number of the window names the test, as names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Window, EveryStation, testing::ValuesIn(stationWindows()),
                         [](const auto& test) { return std::to_string(test.param); });

TEST(Station, WithoutItsCustomerGoesBackToTheHall) {
    Robot robot;
    robot.launchIntoHall();
    // Both windows are opened directly, without the customer the hall would have sent, and must
    // close by themselves.
    for (const WINDOW_ID id : {WINDOW_ID_GOODS_SELL, WINDOW_ID_CHECKOUT}) {
        GameScene::running()->showWinForm(id);
        robot.wait(4.1f);
        EXPECT_EQ(robot.window(), WINDOW_ID_HALL);
    }
    EXPECT_TRUE(robot.logged("without a customer"));
}

TEST(Station, HintsThreeSecondsAfterTheLastStepAndNotWhileSomethingIsHeld) {
    OpenWindow<StationForm> game(WINDOW_ID_BARROW);
    const Node* indicator = hints().find("Hint_Indicator");
    game.wait(2.9f);
    EXPECT_FALSE(indicator->isVisible());
    // Brackets the three seconds: hidden at 2.9, visible at 3.1.
    game.wait(0.2f);
    EXPECT_TRUE(indicator->isVisible());

    const ItemWidget* cart = game.draggable().front();
    ASSERT_TRUE(game.grab(cart->image));
    game.slideTo({20, 20});
    // Longer than the hint needs. After the cart is let go in the corner it is back in its place
    // at once, and the three seconds start anew.
    game.wait(5);
    EXPECT_FALSE(indicator->isVisible());
    game.letGo();
    EXPECT_EQ(cart->image->position(), cart->getDefaultPosition());
    game.wait(3.1f);
    EXPECT_TRUE(indicator->isVisible());
}

TEST(Station, GivesNoIdleHintWhileAFingerIsDownAndWaitsTheWholeTimeAgainAfterTheLift) {
    OpenWindow<StationForm> game(WINDOW_ID_BARROW);
    const Node* indicator = hints().find("Hint_Indicator");
    // Two points with nothing to pick up, so the finger is down without holding an item.
    constexpr Vec2 kBareFloor{500, 80}, kMoreFloor{540, 120};
    game.press(kBareFloor);
    game.wait(2);
    game.moveFinger(kMoreFloor); // Rubbing the floor, past the time of the hint.
    // Makes five seconds with the finger down. None of them count towards the hint, which needs
    // its full three seconds after the lift.
    game.wait(3);
    EXPECT_FALSE(indicator->isVisible());
    game.lift(kMoreFloor);
    game.wait(2.9f);
    EXPECT_FALSE(indicator->isVisible());
    game.wait(0.2f);
    EXPECT_TRUE(indicator->isVisible());
}

} // namespace
} // namespace game
