// A callback may remove its own node, form or scene. The sanitizers are the main witness here.
#include "tests/support/Testing.h"

namespace game {
namespace {

// The scene owns the form and the form owns the widget, so three nodes live here. The constructor
// links them before a frame can end, since nothing else holds what make returns.
struct Tree : Harness {
    Tree() {
        scene().addChild(form);
        form->addChild(widget);
    }
    Layer* form = make<Layer>();
    Layout* widget = Layout::backdrop();
};

TEST(Lifetime, WhatNothingHoldsGoesAtTheEndOfTheFrame) {
    Harness game;
    const int before = Node::liveCount();
    make<Node>();
    RefPtr<Node> held = make<Node>();
    held->addChild(make<Node>());
    game.step();
    // The two are the held node and its child; the loose one went with the frame. Dropping the
    // parent below frees both at once, without another step.
    EXPECT_EQ(Node::liveCount(), before + 2);
    held = nullptr;
    EXPECT_EQ(Node::liveCount(), before);
}

TEST(Lifetime, EveryKindOfCallbackMayRemoveItsNodeItsFormOrItsScene) {
    using Trigger = std::function<void(Tree&, const Callback&)>;
    const Trigger triggers[] = {
        [](Tree& t, const Callback& doom) {
            // A round takes 1.05 seconds, so an action that outlived its node would call doom
            // again within the four seconds waited below.
            t.widget->run(repeatForever(sequence(delay(0.05f), call(doom), scaleTo(1, 2))));
        },
        [](Tree& t, const Callback& doom) {
            // The move is still to be stepped in the same spawn when doom takes its node away.
            t.widget->run(spawn(call(doom), moveTo(1, {9, 9})));
        },
        [](Tree& t, const Callback& doom) { t.widget->scheduler().schedule("key", 0.05f, doom); },
        [](Tree& t, const Callback& doom) {
            t.widget->observe("news", [doom](Ref*) { doom(); });
            notifications::post("news");
        },
        [](Tree& t, const Callback& doom) {
            t.widget->setTouchListener([doom](Widget* sender, TouchEvent) {
                // This drops the stored copy of the running lambda, whose captured doom is needed
                // on the next line, so the widget must keep the listener alive for the length of
                // the call. It also keeps the click's lift from counting a second call.
                sender->setTouchListener({});
                doom();
            });
            t.click({5, 5});
        },
        [](Tree& t, const Callback& doom) {
            auto* rig = make<Skeleton>("skeleton/baohe/baohe.json");
            rig->setAnimation("baohe03", true);
            rig->setEventListener([doom](const std::string&) { doom(); });
            t.widget->addChild(rig);
        },
    };
    // The order matters: level 0 removes the widget, 1 the form, 2 the whole scene. The expected
    // count of nodes depends on it.
    const std::function<void(Tree&)> dooms[] = {[](Tree& t) { t.widget->removeFromParent(); },
                                                [](Tree& t) { t.form->removeFromParent(); },
                                                [](Tree&) { Director::instance().replaceScene(make<Scene>()); }};
    for (const Trigger& trigger : triggers) {
        for (int level = 0; level < 3; ++level) {
            Tree tree;
            int calls = 0;
            trigger(tree, [&] {
                ++calls;
                dooms[level](tree);
            });
            tree.wait(4);
            // An observer that outlived its node would hear this second post and raise calls to 2.
            notifications::post("news");
            EXPECT_EQ(calls, 1);
            // Without the widget, the scene and the form remain, which makes 2. Without the form
            // only the scene is left, and a replaced scene leaves only its successor, so 1 either
            // way.
            EXPECT_EQ(Node::liveCount(), level == 0 ? 2 : 1);
        }
    }
}

TEST(Lifetime, NothingAfterACallbackRunsOnceItHasStoppedItsAction) {
    Tree tree;
    // The call empties the list of actions that is being stepped, and hide must then not run,
    // although it would be due in the same step.
    tree.widget->run(sequence(call([&] { tree.widget->stopAllActions(); }), hide()));
    tree.wait(0.1f);
    EXPECT_TRUE(tree.widget->isVisible());
}

TEST(Notifications, SkipAnObserverThatLeftDuringThePost) {
    Tree tree;
    std::string heard;
    // The form asks first and so hears first; its handler takes the widget off the list while the
    // post is still walking it. The cast holds because the one post of this name carries an
    // Integer.
    tree.form->observe("news", [&](Ref* object) {
        heard += std::to_string(static_cast<Integer*>(object)->value);
        notifications::stopObserving(tree.widget, "news");
    });
    tree.widget->observe("news", [&](Ref*) { heard += "late"; });
    notifications::post("other");
    notifications::post("news", make<Integer>(7));
    EXPECT_EQ(heard, "7");
}

} // namespace
} // namespace game
