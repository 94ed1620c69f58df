/*
 * Checks that actions, timers and easing curves keep exact time while the engine advances in fixed
 * steps. Most tests hang one node into the running scene, start something on it, wait a stretch of
 * game time and compare where the node stands. The last two tests need neither node nor scene:
 * they call the curves and the step counter directly.
 */
#include "tests/support/Testing.h"

#include <array>

namespace game {
namespace {

struct Time : testing::Test, Harness {
    Time() { scene().addChild(node); }
    // Held here because the first test takes the node out of the scene for many frames, and a node
    // that nothing holds goes at the end of a frame.
    RefPtr<Node> node = make<Node>();
};

TEST_F(Time, ActionsAndSchedulesWaitForASceneAndEndWithTheRemoval) {
    node->removeFromParent();
    int ticks = 0;
    node->run(moveBy(1, {60, 0}));
    node->scheduler().schedule("tick", 0.25f, [&] { ++ticks; });
    wait(1);
    // Outside a scene neither the move nor the timer advances, but both are kept and begin once
    // the node is added.
    EXPECT_AT(node->position(), 0, 0);

    scene().addChild(node);
    wait(0.5f);
    node->setPaused(true);
    wait(1);
    EXPECT_AT(node->position(), 30, 0);
    // The timer fired at 0.25 and 0.5 seconds; the paused second adds neither ticks nor distance.
    EXPECT_EQ(ticks, 2);

    node->setPaused(false);
    node->removeFromParent();
    scene().addChild(node);
    wait(1);
    // The removal ended the move and the timer for good. Had they only been suspended, this second
    // would have brought the node to 60.
    EXPECT_AT(node->position(), 30, 0);
    EXPECT_EQ(ticks, 2);
}

TEST_F(Time, SequencesAndRepeatsCarryLeftOverTime) {
    int rounds = 0;
    // The spawn lasts as long as its longer part, so a round takes 0.013 + 0.012 = 0.025 seconds,
    // or one and a half steps. Ten seconds hold 400 rounds only if what is left of a step goes on
    // to the next action.
    node->run(repeatForever(sequence(delay(0.013f), spawn(delay(0.012f), delay(0.002f)), call([&] { ++rounds; }))));
    // The four short moves take 0.1 seconds and reach x = 20. The remaining 9.9 seconds, at 100 a
    // second, give y = 990.
    node->run(sequence(repeat(4, moveBy(0.025f, {5, 0})), moveBy(10, {0, 1000})));
    wait(10);
    EXPECT_EQ(rounds, 400);
    EXPECT_AT(node->position(), 20, 990);
}

TEST_F(Time, AnEndlessActionThatTakesNoTimeGivesTheStepBack) {
    // A round uses up no time, so repeating until the step's time is spent would never return.
    node->run(repeatForever(place({1, 2})));
    step();
    EXPECT_AT(node->position(), 1, 2);
}

TEST_F(Time, TheSameKeyReplacesATimerAlsoFromWithinIt) {
    std::string log;
    Scheduler& timers = Director::instance().schedulerFor(this);
    timers.scheduleOnce("key", 0.1f, [&] { log += "first "; });
    timers.scheduleOnce("key", 0.2f, [&] {
        // This replaces the timer that is just running, whose captured log is still used on the
        // next line. The new one counts from 0.2 and fires at 0.4, hence nothing of it at 0.35.
        timers.scheduleOnce("key", 0.2f, [&] { log += "third"; });
        log += "second ";
    });
    wait(0.35f);
    EXPECT_EQ(log, "second ");
    wait(1);
    EXPECT_EQ(log, "second third");
}

TEST_F(Time, TimersDueTogetherRunInTheOrderTheirTargetsFirstAskedWhereverTheTargetsLie) {
    // The later of two targets in memory asks first.
    const std::array<char, 2> targets{};
    std::string log;
    // Timers sorted by the address of their target would run the other one first.
    Director::instance().schedulerFor(&targets[1]).scheduleOnce("key", 0.1f, [&] { log += "first "; });
    Director::instance().schedulerFor(&targets[0]).scheduleOnce("key", 0.1f, [&] { log += "second"; });
    wait(0.2f);
    EXPECT_EQ(log, "first second");
}

TEST_F(Time, TweensPassThroughTheirMiddleAndEndExactly) {
    node->setRotation(350);
    // The turn from 350 to 10 goes the short way, through 0. At half time the squared easing gives
    // 0.25, so the scale is 1 + 2 * 0.25 = 1.5.
    node->run(spawn(jumpTo(1, {100, 0}, 40), rotateTo(1, 10), fadeOut(1), scaleTo(1, 3, ease::in(2)), blink(1, 3)));
    wait(0.5f);
    EXPECT_AT(node->position(), 50, 40);
    EXPECT_NEAR(node->rotation(), 0, 0.01f);
    EXPECT_NEAR(node->opacity(), 128, 1);
    EXPECT_NEAR(node->scale().x, 1.5f, 0.001f);
    wait(0.5f);
    // Compared without tolerance: the end values must be set, not merely approached.
    EXPECT_EQ(node->position(), (Vec2{100, 0}));
    EXPECT_EQ(node->scale(), (Vec2{3, 3}));
    EXPECT_TRUE(node->isVisible());
    EXPECT_FALSE(node->hasActions());
}

TEST(Easing, EveryCurveRunsFromZeroToOneWithoutAJump) {
    for (const Easing easing : {ease::in(1.3f), ease::out(2), ease::inOut(1.2f), ease::sineIn(), ease::sineOut(),
                                ease::sineInOut(), ease::exponentialIn(), ease::exponentialOut(), ease::elasticIn(0.3f),
                                ease::elasticOut(0.3f), ease::elasticInOut(0.3f), ease::backOut()}) {
        for (int i = 0; i < 1000; ++i) ASSERT_NEAR(easing(i / 1000.f), easing((i + 1) / 1000.f), 0.03f) << i;
    }
}

TEST(StepCounter, GivesSixtyStepsASecondOnAnyDisplayAndBoundsItsCatchingUp) {
    for (const int hertz : {30, 60, 75, 144}) {
        StepCounter counter;
        int steps = 0;
        for (int frame = 0; frame < 10 * hertz; ++frame) steps += counter.stepsFor(1.0 / hertz);
        EXPECT_NEAR(steps, 600, 1) << hertz;
        // Thirty seconds would be 1800 steps; the bound cuts them off. The line below makes sure
        // that the rest is forgotten and not handed out over the next frames.
        EXPECT_EQ(counter.stepsFor(30), StepCounter::kMaxCatchUp);
        EXPECT_LE(counter.stepsFor(1.0 / 60), 1);
    }
}

} // namespace
} // namespace game
