// Layouts, and the animator behind timelines, skeletons and armatures.
#include "tests/support/Testing.h"

namespace game {
namespace {

// Checks layouts and the clips played on them as skeletons, armatures and timelines, mostly with
// this one small rig. The fixture writes it to a temporary folder and lays that folder over the
// assets, so tests load it by file name and can rewrite it. The expected numbers come from its
// clips: "slide" moves the arm from 10 to 70 in a second with an event halfway, and "turn" loops
// from 0 to 90 degrees in half a second. The last test feeds damaged and absent files through the
// same loaders.
constexpr auto kRig = R"({"name": "toy", "size": [960, 640],
  "nodes": [{"name": "arm", "type": "sprite", "picture": "ui_star.png", "at": [10, 0]},
            {"name": "Panel_Bar", "type": "panel", "at": [900, 0], "shift": [1, 0], "size": [100, 20], "grow": [0.5, 0], "tag": 4}],
  "channels": [{"node": "arm", "property": "x", "rest": 10}, {"node": "arm", "property": "rotation", "rest": 0}],
  "clips": [{"name": "slide", "duration": 1, "tracks": [{"channel": 0, "keys": [[0, 10], [1, 70]]}], "events": [[0.5, "half"]]},
            {"name": "turn", "duration": 0.5, "loop": true, "tracks": [{"channel": 1, "keys": [[0, 0], [0.5, 90]]}]}],
  "skins": [{"skin": "rich", "node": "arm", "picture": "imgs/common/ui_coin_icon.png"}]})";

struct Animation : testing::Test, Harness {
    Animation() : Harness({1160, 640}) {
        assets.write("toy.json", kRig);
        assets.write("toy.atlas", "[]");
        assets.overlayAssets();
    }
    TemporaryFolder assets;
};

TEST_F(Animation, ASkeletonQueuesClipsReportsThemAndReturnsToRest) {
    auto* rig = make<Skeleton>("toy.json");
    scene().addChild(rig);
    std::string log;
    rig->setEventListener([&](const std::string& name) { log += "!" + name; });
    rig->setCompleteListener([&](const std::string& name) { log += "-" + name; });
    rig->playThenLoop("slide", "turn");
    wait(0.5f);
    // Halfway through the slide: 10 + 0.5 * 60 = 40.
    EXPECT_AT(rig->find("arm")->position(), 40, 0);
    wait(1.75f);
    // At 2.25 s in all, the slide ended at 1 s and the turn finished rounds at 1.5 and 2 s. The
    // third round is half done, hence 45 degrees, and x is back at its rest of 10 because "turn"
    // does not drive it.
    EXPECT_EQ(log, "!half-slide-turn-turn");
    EXPECT_AT(rig->find("arm")->position(), 10, 0);
    EXPECT_NEAR(rig->find("arm")->rotation(), 45, 0.1f);

    rig->setSkin("rich");
    EXPECT_EQ(rig->find<Sprite>("arm")->picture().name(), "imgs/common/ui_coin_icon.png");
}

TEST_F(Animation, AnArmatureIsFoundByNameAndItsClipsKnowWhetherTheyLoop) {
    EXPECT_EQ(Armature::create("toy"), nullptr);
    Armature::addFile("toy.json");
    Armature* armature = Armature::create("toy");
    scene().addChild(armature);
    // An armature already made goes on playing after its file is removed, but no new one can be
    // created.
    Armature::removeFile("toy.json");
    EXPECT_EQ(Armature::create("toy"), nullptr);
    for (const std::size_t index : {0, 1}) {
        armature->playWithIndex(index);
        wait(2);
        // After 2 s the slide, which lasts one second, is over, while the turn at index 1 loops
        // on.
        EXPECT_EQ(armature->isPlaying(), index == 1);
    }
}

TEST_F(Animation, AFileIsReadOnceWhileItsBlueprintIsHeldAndAgainOnceNothingHoldsIt) {
    auto* rig = make<Skeleton>("toy.json");
    scene().addChild(rig);
    // Changes the rig's name on disk only, so the name that a load returns tells whether the file
    // was read again.
    assets.write("toy.json", std::string(kRig).replace(std::string(kRig).find("\"toy\""), 5, "\"top\""));
    EXPECT_EQ(Blueprint::load("toy.json")->name, "toy") << "the skeleton holds it";
    rig->removeFromParent();
    wait(0.1f);
    EXPECT_EQ(Blueprint::load("toy.json")->name, "top");
}

TEST_F(Animation, TimelinesOfOneLayoutRunSideBySideAndRewind) {
    Layout* root = loadLayout("toy.json");
    scene().addChild(root);
    // Hiding comes second in the sequence, so it happens when the slide has ended at 1 s, whatever
    // the other timeline does.
    root->run(sequence(playTimeline("toy.json", "slide"), hide()));
    root->run(playTimeline("toy.json", "turn"));
    wait(1);
    EXPECT_AT(root->find("arm")->position(), 70, 0);
    EXPECT_EQ(root->find("arm")->rotation(), 90);
    EXPECT_FALSE(root->isVisible());
    rewindTimeline("toy.json", *root);
    EXPECT_AT(root->find("arm")->position(), 10, 0);
}

TEST_F(Animation, ALayoutFollowsTheWindowAndItsClonesKeepNamesAndTagsOnly) {
    Layout* root = loadLayout("toy.json");
    Node* bar = root->find("Panel_Bar");
    // The window is 200 wider than the layout's 960. A shift of 1 moves the bar by all of that,
    // 900 to 1100, and a grow of 0.5 widens it by half, 100 to 200.
    EXPECT_EQ(bar->boundingBox(), (Rect{{1100, 0}, {200, 20}}));
    // The index and the running action are set on the original so that the checks below can show
    // the copy without them.
    bar->setNodeIndex(3);
    bar->run(delay(1));
    const auto* copy = clone(root)->seek<Layout>("Panel_Bar");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->boundingBox(), bar->boundingBox());
    EXPECT_EQ(copy->tag(), 4);
    EXPECT_EQ(copy->nodeIndex(), 0);
    EXPECT_FALSE(copy->hasActions());
}

TEST_F(Animation, MissingAndBrokenAssetsAreNamedAndDoNoHarm) {
    assets.write("broken.csb", "{\"nodes\": [");
    assets.write(
        "odd.json",
        R"({"nodes": [7], "channels": [3], "clips": [{"name": "x", "tracks": [{"channel": 9, "keys": [1]}]}]})");
    assets.write("broken.png", "no picture");
    assets.write("broken.plist", "<plist><dict>");
    // The length is given because the zero bytes would otherwise end the string early: 4 + 8 + 8 =
    // 20.
    assets.write("small/imgs/common/belt_band.png", std::string("TVPX\x50\0\0\0\x37\0\0\0not zstd", 20));
    auto* odd = make<Skeleton>("odd.json");
    odd->setAnimation("x", true);
    odd->setAnimation("no_such_clip", false);
    // Every loader has to return a node that can be added and drawn even when its file is absent
    // or damaged, since the loop uses each one unchecked.
    for (Node* node : std::initializer_list<Node*>{loadLayout("broken.csb"), loadLayout("gone.csb"), odd,
                                                   make<Skeleton>("gone.json"), make<Sprite>("broken.png"),
                                                   make<ImageView>("gone.png"), make<ParticleSystem>("broken.plist"),
                                                   make<Sprite>("belt_band.png")}) {
        scene().addChild(node);
    }
    // Looking up an absent widget must still give something that can be called, and the log must
    // name both the layout and the widget.
    loadLayout("toy.json")->find<Button>("Btn_Gone")->setEnabled(false);
    wait(0.1f);
    Director::instance().draw();
    for (const char* name :
         {"broken.csb", "gone.csb", "no_such_clip", "gone.json", "broken.png", "gone.png", "broken.plist",
          "toy.json: no widget \"Btn_Gone\"", "belt_band.png: the picture is broken"}) {
        EXPECT_TRUE(logged(name)) << name;
    }
}

} // namespace
} // namespace game
