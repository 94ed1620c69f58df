/*
 * Checks when the director swaps, covers and overlays scenes, and how nodes turn their own
 * coordinates into the world's. Scenes that write their enters, exits, steps, touches and deaths
 * into one shared string let a test compare the whole order of events at once. The fixture starts
 * each test inside scene "a" with that string emptied. The last test needs no scene and works on
 * two bare nodes.
 */
#include "tests/support/Testing.h"

namespace game {
namespace {

std::string story;

struct ToldScene : Scene {
    explicit ToldScene(const char* title) {
        setName(title);
        // The action waits for the scene's first step and runs once, so "steps" appears a single
        // time however long the scene goes on.
        run(call([this] { tell("steps"); }));
    }
    ~ToldScene() override { tell("dies"); }
    void onEnter() override {
        Scene::onEnter();
        tell("enters");
    }
    void onExit() override {
        Scene::onExit();
        tell("exits");
    }
    bool onTouchBegan(const Touch&) override {
        tell("touched");
        return true;
    }
    void tell(const char* what) const { story += name() + " " + what + ", "; }
};

struct Scenes : testing::Test, Harness {
    Scenes() {
        director.replaceScene(make<ToldScene>("a"));
        step();
        // Drops what "a" told on its way in, so each story begins with the test's own doing.
        story.clear();
    }
    Director& director = Director::instance();
};

TEST_F(Scenes, AreReplacedBetweenFramesAndTheOldOneDiesFirst) {
    director.replaceScene(make<ToldScene>("b"));
    EXPECT_EQ(scene().name(), "a");
    step();
    EXPECT_EQ(story, "a exits, a dies, b enters, b steps, ");
}

TEST_F(Scenes, ACoveredOneStandsStillAndGoesOnAndTheLastIsNeverPopped) {
    Scene& first = scene();
    first.run(moveBy(1, {60, 0}));
    wait(0.5f);
    director.pushScene(make<ToldScene>("b"));
    wait(3);
    // Half a second at 60 a second gives 30; the three seconds under "b" add nothing.
    EXPECT_AT(first.position(), 30, 0);
    director.popScene();
    // By now only "a" is left, so this pop must change nothing.
    director.popScene();
    wait(0.5f);
    EXPECT_AT(first.position(), 60, 0);
    EXPECT_EQ(story, "a exits, b enters, b steps, b exits, b dies, a enters, ");
}

TEST_F(Scenes, AFadeSwitchesAtHalfTimeAndTakesNoInput) {
    director.replaceScene(make<ToldScene>("b"), 1);
    for (int i = 0; i < 60; ++i) {
        // The fade of one second spans 60 steps. The thirtieth step swaps the scenes, so the look
        // at i = 30 is the first to find "b".
        EXPECT_EQ(scene().name(), i < 30 ? "a" : "b");
        click({5, 5});
        step();
    }
    click({5, 5});
    EXPECT_EQ(story, "a exits, a dies, b enters, b steps, b touched, ");
}

TEST_F(Scenes, StandStillUnderAnOverlayAndInTheBackground) {
    scene().run(moveBy(1, {60, 0}));
    director.presentOverlay(make<ToldScene>("host"));
    wait(1);
    click({5, 5});
    director.dismissOverlay();
    director.stopAnimation();
    wait(1);
    click({5, 5});
    director.startAnimation();
    EXPECT_AT(scene().position(), 0, 0);
    // Unlike a covered scene, "a" neither exits nor enters under an overlay. The click after
    // stopAnimation leaves no trace.
    EXPECT_EQ(story, "host enters, host steps, host touched, host exits, ");
}

TEST(Space, RotatesClockwiseFromTheParentsCornerAndSurvivesScaleZero) {
    Harness game;
    auto* parent = make<Node>();
    parent->setContentSize({100, 40});
    parent->setAnchor(kCentered);
    parent->setPosition({200, 200});
    parent->setRotation(90);
    parent->setScale(2);
    auto* child = make<Node>();
    child->setPosition({100, 20});
    parent->addChild(child);
    // The child lies 50 to the right of the parent's centre. Scale 2 makes that 100, and a quarter
    // turn clockwise points it down, from (200, 200) to (200, 100).
    EXPECT_AT(child->worldPosition(), 200, 100);
    EXPECT_AT(parent->convertToLocal({200, 100}), 100, 20);

    parent->setScale(0);
    EXPECT_FALSE(parent->containsWorldPoint({200, 200}));
    // A scale of zero cannot be inverted, so every point comes back as the origin instead of as
    // infinities.
    EXPECT_AT(parent->convertToLocal({7, 7}), 0, 0);
}

} // namespace
} // namespace game
