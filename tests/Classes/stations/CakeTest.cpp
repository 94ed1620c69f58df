/*
 * Plays the cake station through its real window and checks baking, decorating, unlocking and
 * handing over. The robot brings the form to the step under test, then the test makes the touches
 * itself and reads the result from the form, its cake and its decorations. Waits are part of the
 * checks, since bakes, tips and animations run on game time.
 */
#include "Classes/stations/CakeForm.h"
#include "tests/robot/scripts/Choices.h"
#include "tests/support/Testing.h"

namespace game {
namespace {

using Step = CakeForm::Step;

struct Cake : OpenWindow<CakeForm> {
    Cake() : OpenWindow(WINDOW_ID_CAKE) {}

    void playTo(Step goal) {
        playUntil([&] { return form->getStep() == goal; });
    }
    // Opens the tab of the tool class and taps one choice in its list. Rows count from 0, and the
    // closing wait gives the choice time to take effect before the caller looks at the cake.
    void choose(CakeForm::ToolClass toolClass, int row) {
        waitAndTap(format("Btn_Item_%d", toolClass));
        tap(choiceInRow(*this, *form, row, "Btn_Up", "Btn_Down"));
        wait(0.6f);
    }
    void stroke(Vec2 from, Vec2 to) {
        press(from);
        moveFinger(to);
        lift(to);
    }
};

TEST(CakeStation, OnlyABakeStoppedInTheMiddleStretchIsGood) {
    struct Bake {
        float seconds;
        const char* tip;
        int complaints;
        Step next;
    };
    Cake game;
    game.playTo(Step::ReadyToBake);
    // Complaints add up over the bakes, so the good one still expects 3. It has to come last: a
    // failed bake returns to ReadyToBake with a raw cake, while this one moves the form on to
    // Baked.
    for (const Bake bake : {Bake{1.7f, "not_baked", 1, Step::ReadyToBake},
                            {4.1f, "burned", 2, Step::ReadyToBake},
                            {6.1f, "burned", 3, Step::ReadyToBake},
                            {2.1f, "great", 3, Step::Baked}}) {
        SCOPED_TRACE(bake.seconds);
        EXPECT_EQ(game.form->getCake()->getStatus(), CakeWidget::Raw);
        game.waitAndTap("Img_Oven_Open");
        game.wait(bake.seconds);
        // After 6.1 seconds the oven has ended the bake by itself, so the stop button can no
        // longer be tapped and tap returns false.
        EXPECT_EQ(game.tap("Img_Oven_Close"), bake.seconds < 6);
        EXPECT_TRUE(game.sounds->loops.empty());
        EXPECT_EQ(game.form->find<ImageView>("Img_Bake_Tip")->picture().name(),
                  format("imgs/cake/kaoxiang_btn_%s.png", bake.tip));
        EXPECT_EQ(game.sounds->timesPlayed(RoleList::getInstance()->getRoleByID(0)->WrongSoundID), bake.complaints);

        // A click right after the tip appears must not dismiss it; the same click 1.1 seconds
        // later does.
        game.click({480, 320});
        EXPECT_EQ(game.form->getStep(), Step::Baking);
        game.wait(1.1f);
        game.click({480, 320});
        EXPECT_EQ(game.form->getStep(), bake.next);
    }
}

TEST(CakeStation, AFingerHeldOnTheStopButtonUntilTheBakeRunsOutEndsItOnce) {
    Cake game;
    game.playTo(Step::ReadyToBake);
    game.waitAndTap("Img_Oven_Open");
    const Vec2 stop = *game.reach(game.reachable("Img_Oven_Close"));
    game.press(stop);
    game.wait(7);
    game.lift(stop);
    const auto tips = [&] {
        return std::ranges::count_if(game.form->children(),
                                     [](const auto& child) { return child->seek("Img_Bake_Tip"); });
    };
    // The bake ran out under the finger and the lift came later, so a second tip here would mean
    // that the lift ended the bake again.
    EXPECT_EQ(tips(), 1);
    game.wait(1.1f);
    game.click({480, 320});
    EXPECT_EQ(tips(), 0);
    EXPECT_EQ(game.form->getStep(), Step::ReadyToBake);
}

TEST(CakeStation, ADecorationIsTurnedResizedMovedAndBinned) {
    Cake game;
    game.playTo(Step::Decorating);
    game.choose(CakeForm::Decoration, 0);
    // The RefPtr keeps the decoration alive after it is binned, so that its parent can still be
    // read at the end.
    const RefPtr<DecorationNode> berry = game.form->getDecorations().at(0);
    const Vec2 center = berry->worldPosition();

    // A stroke that starts beside the decoration turns and resizes it about its centre. This one
    // swings a quarter turn counterclockwise, which reads as -90, and its distance grows from 100
    // to 120, giving a scale of 1.2.
    game.stroke(center + Vec2{100, 0}, center + Vec2{0, 120});
    EXPECT_NEAR(berry->getRotation(), -90, 0.1f);
    EXPECT_NEAR(berry->getScale(), 1.2f, 0.01f);
    // Tripling the distance would go far past the upper limit, so the scale stops at 1.5; the next
    // stroke shrinks it to a twentieth and stops at 0.5.
    game.stroke(center + Vec2{100, 0}, center + Vec2{300, 0});
    EXPECT_EQ(berry->getScale(), 1.5f);
    EXPECT_EQ(berry->getBoundingBox().size.width, 150);
    game.stroke(center + Vec2{200, 0}, center + Vec2{10, 0});
    EXPECT_EQ(berry->getScale(), 0.5f);

    const Vec2 onCake = center + Vec2{60, -90}, besideCake = center + Vec2{170, 80};
    game.stroke(center, onCake);
    // This drop lands where the cake has no pixels, so the decoration stays at the last place that
    // was accepted.
    game.stroke(onCake, besideCake);
    EXPECT_AT(berry->worldPosition(), onCake);
    EXPECT_NE(game.form->getCake()->getColorInRender(onCake).a, 0);
    EXPECT_EQ(game.form->getCake()->getColorInRender(besideCake).a, 0);
    for (const int status : {DecorationNode::Selected, DecorationNode::Unselected}) {
        game.click(onCake);
        EXPECT_EQ(berry->getStatus(), status);
    }

    game.stroke(onCake, game.form->find("Img_Trash")->worldPosition());
    game.wait(0.6f);
    EXPECT_TRUE(game.form->getDecorations().empty());
    EXPECT_EQ(berry->parent(), nullptr);
    EXPECT_FALSE(game.form->find("Img_Trash")->isVisible());
}

TEST(CakeStation, ALockedItemNeedsItsVideoAndALateDecorationDoesNotHoldTheCakeBack) {
    Cake game;
    game.playTo(Step::Decorating);
    game.choose(CakeForm::Cream, 2);
    game.waitAndTap("Btn_Video");
    game.waitUntil([&] { return !game.form->find<ListView>("List_Tools")->items()[2]->find("ImgLock")->isVisible(); });
    // Watching the video just removes the lock. The cream has to be chosen again, and row 2 then
    // gives cover 3.
    EXPECT_EQ(game.form->getCake()->getCreamCoverID(), 0);
    game.choose(CakeForm::Cream, 2);
    EXPECT_EQ(game.form->getCake()->getCreamCoverID(), 3);

    game.playTo(Step::HandingOver);
    game.choose(CakeForm::Decoration, 0);
    game.wait(1);
    game.drag(game.form->getCake());
    game.wait(1.1f);
    EXPECT_TRUE(game.form->isFinished());
}

} // namespace
} // namespace game
