/*
 * Sends presses, moves and lifts through the director's input and compares which widgets hear of
 * them, and in what order. Each panel adds its name and a sign for the event to one shared log,
 * which a test takes and empties after every gesture. Points are given in the design's
 * coordinates, and the window is shaped differently on purpose, so the mapping between the two is
 * exercised by every touch.
 */
#include "tests/support/Testing.h"

namespace game {
namespace {

struct Touches : testing::Test, Harness {
    // The height decides the scale: 1000 / 640 = 1.5625. The design is then 1500 wide, which
    // leaves 210 on either side.
    Touches() : Harness({1920, 1000}) { Director::instance().setDesignSize({960, 640}); } // With bars at the sides.

    Layout* panel(const char* name, Rect rect, Node* parent = nullptr, int z = 0) {
        auto* widget = make<Layout>();
        widget->setPosition(rect.origin);
        widget->setContentSize(rect.size);
        widget->setTouchEnabled(true);
        // The letters follow the order of TouchEvent: v for began, m for moved, ^ for ended inside
        // and x for cancelled. A reordered enum would change every expected text.
        widget->setTouchListener(
            [this, name](Widget*, TouchEvent event) { log += format("%s%c ", name, "vm^x"[static_cast<int>(event)]); });
        (parent ? parent : &scene())->addChild(widget, z);
        return widget;
    }
    std::string taken() { return std::exchange(log, {}); }

    static constexpr Rect kSquare{{0, 0}, {100, 100}};
    static constexpr Vec2 kInside{50, 50}, kOutside{300, 300};
    std::string log;
};

TEST_F(Touches, GoToTheTopOfTheDrawingOrderThatIsShownAndSwitchedOn) {
    Layout* a = panel("a", kSquare);
    Layout* b = panel("b", kSquare);
    // A negative z puts this child under its own parent, yet still above "a", because the whole of
    // b's branch is drawn later.
    panel("behind", kSquare, b, -1);
    const auto whoGetsIt = [&] {
        click(kInside);
        return taken();
    };
    EXPECT_EQ(whoGetsIt(), "bv b^ ");
    b->setTouchEnabled(false);
    EXPECT_EQ(whoGetsIt(), "behindv behind^ ");
    a->setZOrder(1);
    EXPECT_EQ(whoGetsIt(), "av a^ ");
    a->setScale(0);
    b->setVisible(false);
    EXPECT_EQ(whoGetsIt(), "");
}

TEST_F(Touches, EndInsideAndAreCancelledOutsideOrWithTheFocus) {
    Layout* a = panel("a", kSquare);
    press(kInside);
    // A finger that leaves the panel is still followed, so the panel hears the move; only the
    // place of the lift turns the end into a cancel.
    moveFinger(kOutside);
    lift(kOutside);
    EXPECT_EQ(taken(), "av am ax ");

    press(kInside);
    // The cancel comes at once, and the lift that follows finds no gesture to end.
    Director::instance().focusLost();
    lift(kInside);
    EXPECT_EQ(taken(), "av ax ");

    press(kInside);
    a->setScale(0.1f); // Squashed away under a finger that has not moved.
    // The panel now reaches only to 10 while the finger is at 50, but what counts is where the
    // finger stood when it last went down or moved.
    lift(kInside);
    EXPECT_EQ(taken(), "av a^ ");
}

TEST_F(Touches, ASecondFingerIsIgnored) {
    panel("a", kSquare);
    // Placed so that kOutside is its middle: it would answer if the second finger were heard.
    panel("palm", {kOutside - kInside, kSquare.size});
    press(kInside, 1);
    press(kOutside, 2);
    moveFinger(kOutside, 2);
    lift(kOutside, 2);
    lift(kInside, 1);
    EXPECT_EQ(taken(), "av a^ ");
}

TEST_F(Touches, TellWhetherTheFollowedFingerIsDown) {
    panel("a", kSquare);
    const auto isDown = [] { return Director::instance().input().isFingerDown(); };
    EXPECT_FALSE(isDown());
    press(kOutside, 1); // On nothing that takes it.
    EXPECT_TRUE(isDown());
    press(kInside, 2);
    lift(kInside, 2);
    EXPECT_TRUE(isDown()) << "the ignored finger's lift";
    lift(kOutside, 1);
    EXPECT_FALSE(isDown());

    press(kInside);
    Director::instance().focusLost();
    EXPECT_FALSE(isDown());
}

TEST_F(Touches, SwitchingTouchOffEndsTheGestureSilently) {
    Layout* a = panel("a", kSquare);
    press(kInside);
    // No x is logged, and switching touch on again does not revive the gesture.
    a->setTouchEnabled(false);
    a->setTouchEnabled(true);
    moveFinger(kInside);
    lift(kInside);
    EXPECT_EQ(taken(), "av ");
}

TEST_F(Touches, HidingTheNodeUnderTheFingerOrItsParentCancelsTheGestureOnce) {
    // The parent stands at 500 to keep "b" away from the first press. Its size of 10 by 10 does
    // not limit where its child can be touched.
    Layout* parent = panel("p", {{500, 0}, {10, 10}});
    Layout* a = panel("a", kSquare);
    Layout* b = panel("b", kSquare, parent);
    press(kInside);
    a->setVisible(false);
    moveFinger(kInside);
    a->setVisible(true);
    lift(kInside);
    EXPECT_EQ(taken(), "av ax ");

    a->setVisible(false);
    // Cancels out the parent's 500, so "b" now lies under the finger.
    b->setPosition({-500, 0});
    press(kInside);
    parent->setVisible(false);
    lift(kInside);
    EXPECT_EQ(taken(), "bv bx ");
}

TEST_F(Touches, AListClipsItsItemsAndADragScrollsItUnlessTheItemOptsOut) {
    auto* list = make<ListView>();
    list->setPosition({0, 200});
    list->setContentSize({100, 200});
    scene().addChild(list);
    std::vector<Layout*> items;
    for (const char* name : {"1", "2", "3", "4"}) list->pushBackItem(items.emplace_back(panel(name, kSquare)));
    // Four items of 100 in a window of 200 leave 200 to scroll.
    EXPECT_EQ(list->range(), 200);
    // The third item lies here, at 100 to 200, but below the list's lower edge at 200.
    click({50, 150});
    EXPECT_EQ(taken(), "");

    const auto dragUp = [&] {
        press({50, 210});
        // The first move of 20 makes the list take the gesture over and cancel the item; only the
        // 100 after it scroll.
        for (const float y : {230.f, 330.f}) moveFinger({50, y});
        lift({50, 330});
    };
    dragUp();
    EXPECT_EQ(taken(), "2v 2x ");
    EXPECT_NEAR(list->offset(), 100, 0.01f);

    // After the scroll the third item lies at 200 to 300, under the press. It keeps both moves,
    // and is cancelled because the lift at 330 is above it.
    items[2]->setScrollsList(false);
    dragUp();
    EXPECT_EQ(taken(), "3v 3m 3m 3x ");
    EXPECT_NEAR(list->offset(), 100, 0.01f);
}

} // namespace
} // namespace game
