// Drawing, checked by reading the pixels back.
#include "tests/support/Testing.h"

#include <fstream>

namespace game {
namespace {

// Draws small scenes into a 320 x 240 window and compares single pixels, or counts of them, with
// plain colours. draw() keeps a screenshot in shot and at() reads from it, so a change to the
// scene shows only after another draw(). Coordinates run up from the lower left corner, one pixel
// a unit unless a test sets another design size. Beyond colours, the tests check how many draw
// calls a frame takes and when textures enter and leave the graphics card.
constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

struct Drawing : testing::Test, Harness {
    Drawing() : Harness({320, 240}) {}

    Node* patch(Color color, Rect rect, Node* parent, int z = 0) {
        auto* layer = make<ColorLayer>(color);
        layer->setPosition(rect.origin);
        layer->setContentSize(rect.size);
        parent->addChild(layer, z);
        return layer;
    }
    /// A picture of 20 x 20 units: red over blue on the left, green over transparent on the right.
    static Picture quarters(float border = 0) {
        // Two by two texels over 20 x 20 units make each texel 10 units wide.
        auto* texture = make<Texture>(Image{2, 2, {kRed, kGreen, kBlue, kTransparent}});
        // Sharp sampling keeps neighbouring texels from blending, so colours can be compared
        // exactly.
        texture->setSharp(true);
        return {texture, {{20, 20}, {{}, {20, 20}}, {{}, {2, 2}}, border}};
    }
    Sprite* sprite(Picture picture, Vec2 corner) {
        auto* node = make<Sprite>();
        node->setPicture(std::move(picture));
        node->setAnchor({});
        node->setPosition(corner);
        scene().addChild(node);
        return node;
    }
    void draw() { shot = Director::instance().screenshot(); }
    Color at(int x, int y) const {
        // Image rows count from the top and the tests' y from the bottom: y = 0 reads row 239 of
        // 240.
        const Color pixel = shot.at(x, shot.height - 1 - y);
        // Alpha is dropped, so that a pixel equals the constants above by its colour alone.
        return {pixel.r, pixel.g, pixel.b};
    }

    Image shot;
};

TEST_F(Drawing, FollowsZOrderAndPassesOpacityDown) {
    Node* parent = patch(kRed, {{0, 0}, {20, 20}}, &scene());
    // With z at -1 the child lies behind its own parent: they share x from 10 to 20, where red
    // wins, and green shows from 20 on.
    patch(kGreen, {{10, 0}, {20, 20}}, parent, -1);
    // This node draws nothing itself and only carries the opacity: white at 128 over black reads
    // about 128, and full white once cascading is off.
    Node* faint = patch(kTransparent, {{100, 0}, {}}, &scene());
    faint->setOpacity(128);
    patch(kWhite, {{0, 0}, {20, 20}}, faint);
    draw();
    EXPECT_EQ(at(15, 5), kRed);
    EXPECT_EQ(at(25, 5), kGreen);
    EXPECT_NEAR(at(105, 5).r, 128, 1);
    faint->setCascadeOpacity(false);
    draw();
    EXPECT_EQ(at(105, 5), kWhite);
}

TEST_F(Drawing, PicturesStandUprightTileAndKeepTheirBorderInOneDrawCallEach) {
    const Picture picture = quarters();
    sprite(picture, {0, 0});
    Sprite* tiles = sprite(picture, {0, 100});
    tiles->setTiled(true);
    // Two whole tiles cover 40 units and the third is cut at 45, so x = 42 shows its red left part
    // and x = 47 is already outside.
    tiles->setContentSize({45, 20});
    // The height of 6 is less than the two borders of 5 together, and the right end must still
    // show its green corner.
    sprite(quarters(5), {100, 0})->setContentSize({100, 6});
    draw();
    EXPECT_EQ(at(5, 15), kRed);
    EXPECT_EQ(at(15, 15), kGreen);
    EXPECT_EQ(at(5, 5), kBlue);
    EXPECT_EQ(at(15, 5), kBlack);
    EXPECT_EQ(at(42, 115), kRed);
    EXPECT_EQ(at(47, 115), kBlack);
    EXPECT_EQ(at(198, 5), kGreen);
    // One call for each texture: the first two sprites share a picture, and the third has a
    // texture of its own.
    EXPECT_EQ(Director::instance().renderer()->drawCalls(), 2);
}

TEST_F(Drawing, PicturesOfTwoTexturesSideBySideShareTwoDrawCallsAndOverlappingOnesKeepTheirOrder) {
    const auto plain = [](Color color) {
        auto* texture = make<Texture>(Image{1, 1, {color}});
        return Picture::whole(texture, {20, 20});
    };
    const Picture red = plain(kRed), green = plain(kGreen);
    // Sprites 20 wide stand 30 apart, so none overlap and all the reds can go in one call and all
    // the greens in another.
    for (int i = 0; i < 6; ++i) sprite(i % 2 ? green : red, {30.f * static_cast<float>(i), 0});
    draw();
    EXPECT_EQ(at(5, 5), kRed);
    EXPECT_EQ(at(35, 5), kGreen);
    EXPECT_EQ(Director::instance().renderer()->drawCalls(), 2);

    // At 10 apart each sprite covers part of the one before, so the last red has to come after the
    // green. The first red and the green still join the batches of the earlier row, which makes
    // three calls in all.
    for (int i = 0; i < 3; ++i) sprite(i % 2 ? green : red, {10.f * static_cast<float>(i), 100});
    draw();
    EXPECT_EQ(at(5, 105), kRed);
    EXPECT_EQ(at(15, 105), kGreen);
    EXPECT_EQ(at(25, 105), kRed);
    EXPECT_EQ(Director::instance().renderer()->drawCalls(), 3);
}

TEST_F(Drawing, ABakedPictureHasItsDesignSizeAndItsPixelsWhereTheyWereDrawn) {
    const Sprite* button = sprite(PictureCache::instance().picture("ui_btn_back.png"), {0, 0});
    EXPECT_EQ(button->contentSize(), (Size{88, 88}));
    draw();
    EXPECT_EQ(at(70, 46), (Color{0xFF, 0x6F, 0x61}));
    EXPECT_EQ(at(44, 3), (Color{0xDB, 0x52, 0x46}));
    EXPECT_EQ(at(3, 3), kBlack);
}

TEST_F(Drawing, AWindowOfFewPixelsAUnitTakesTheSmallPicturesAndADenserOneTheFullOnesForWhatComesAfter) {
    const Picture small = PictureCache::instance().picture("ui_btn_back.png");
    Director::instance().setDesignSize({160, 120}); // Two pixels a unit.
    const Picture full = PictureCache::instance().picture("ui_btn_back.png");
    ASSERT_TRUE(small && full);
    // Both versions measure the same in units; only the number of texels behind them differs.
    EXPECT_EQ(small.size(), full.size());
    const auto area = [](const Picture& picture) {
        return picture.texture()->size().width * picture.texture()->size().height;
    };
    EXPECT_LT(area(small), 0.6f * area(full));
    Director::instance().setDesignSize({320, 240});
    EXPECT_EQ(PictureCache::instance().picture("ui_btn_back.png").texture(), small.texture());
}

TEST_F(Drawing, APictureFileLeftUndrawnForASecondLeavesTheCardAndComesBackWhenDrawn) {
    Sprite* button = sprite(PictureCache::instance().picture("ui_btn_back.png"), {0, 0});
    const Texture& page = *button->picture().texture();
    const Picture early = PictureCache::instance().picture("imgs/bg/bg_cake.png");
    const auto frame = [this] {
        draw();
        Director::instance().renderer()->present();
    };
    frame();
    PictureCache::preload(early);
    button->setVisible(false);
    // The page was drawn in the frame before. It stays on the card through 60 frames without being
    // drawn and leaves in the one after.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(page.isOnCard()) << "for a second";
    frame();
    EXPECT_FALSE(page.isOnCard());
    EXPECT_TRUE(early.texture()->isOnCard()) << "a picture that went up early waits for its first drawing";
    button->setVisible(true);
    frame();
    EXPECT_TRUE(page.isOnCard());
    EXPECT_EQ(at(70, 46), (Color{0xFF, 0x6F, 0x61}));
}

TEST_F(Drawing, APageThatOnlyThePictureCacheStillHoldsLeavesTheCardBeforeTheNextFrame) {
    Sprite* button = sprite(PictureCache::instance().picture("ui_btn_back.png"), {0, 0});
    // The bare pointer stays usable after the sprite is gone because the picture cache still holds
    // the page.
    const Texture* page = button->picture().texture();
    draw();
    button->removeFromParent();
    Director::instance().step();
    // The step lets go of the removed sprite but leaves the page on the card; the next drawing is
    // what takes it off.
    ASSERT_TRUE(page->isOnCard());
    draw();
    EXPECT_FALSE(page->isOnCard());
    sprite(PictureCache::instance().picture("ui_btn_back.png"), {0, 0});
    draw();
    EXPECT_TRUE(page->isOnCard());
    EXPECT_EQ(at(70, 46), (Color{0xFF, 0x6F, 0x61}));
}

TEST_F(Drawing, ClipsToARectangleOrAroundIt) {
    auto* clip = make<ClippingNode>();
    auto* stencil = make<Node>();
    stencil->setPosition({50, 60});
    stencil->setContentSize({20, 10});
    clip->setStencil(stencil);
    // Half-transparent white over black gives about 128, which the count below uses to tell
    // covered pixels from bare ones.
    clip->addChild(make<ColorLayer>(Color{255, 255, 255, 128}));
    scene().addChild(clip);
    for (const bool inverted : {false, true}) {
        clip->setInverted(inverted);
        draw();
        const auto lit = std::ranges::count_if(shot.pixels, [](Color pixel) { return std::abs(pixel.r - 128) <= 1; });
        // The stencil is 20 x 10 units, so 200 pixels are lit inside it, or all the others when
        // inverted.
        EXPECT_EQ(lit, inverted ? 320 * 240 - 200 : 200);
        EXPECT_EQ(at(55, 62) == kBlack, inverted);
    }
}

TEST_F(Drawing, KeepsItsShapeInAWindowOfAnotherShape) {
    Director::instance().setDesignSize({100, 100});
    // A square of 100 units fits 240 pixels of height at 2.4 pixels a unit, leaving bars of 40 on
    // both sides. The patch reaches far past the design area to show that the bars stay black, and
    // its height of 50 ends at pixel 120.
    patch(kRed, {{-50, 0}, {500, 50}}, &scene());
    draw();
    EXPECT_EQ(at(39, 10), kBlack);
    EXPECT_EQ(at(41, 119), kRed);
    EXPECT_EQ(at(41, 121), kBlack);
    EXPECT_EQ(at(281, 10), kBlack);
}

TEST_F(Drawing, ARenderTextureIsPaintedErasedReadShownAndSaved) {
    auto* canvas = make<RenderTexture>(Size{40, 40});
    canvas->paint(*patch(kRed, {{0, 20}, {40, 20}}, make<Node>()));
    Disc* eraser = Disc::eraser(8);
    eraser->setPosition({30, 30});
    canvas->paint(*eraser);

    const Image image = canvas->snapshot();
    // The image counts rows from the top, so row 10 lies near y = 30 in the red upper half, where
    // the eraser has cleared a disc around x = 30.
    EXPECT_EQ(image.at(5, 10), kRed);
    EXPECT_EQ(image.at(30, 10), kTransparent);
    EXPECT_EQ(image.at(5, 30), kTransparent);

    canvas->setAnchor({});
    scene().addChild(canvas);
    draw();
    EXPECT_EQ(at(5, 30), kRed);

    const TemporaryFolder folder;
    ASSERT_TRUE(image.save(folder.path / "phötö.jpg"));
    // JPEG does not keep colours exactly, so the red is only required to be strong.
    EXPECT_GT(Image::load(folder.path / "phötö.jpg").at(5, 8).r, 240);
    // Saving into a folder that does not exist has to fail by its return value.
    EXPECT_FALSE(image.save(folder.path / "no such folder/photo.jpg"));
}

TEST_F(Drawing, ABakedPictureWithAnImpossibleSizeIsReportedBroken) {
    const TemporaryFolder folder;
    for (const std::string& size :
         {std::string("\xff\xff\xff\x7f\x02\0\0\0", 8), std::string("\0\0\0\0\x02\0\0\0", 8)}) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is decoded.
        std::ofstream(folder.path / "page.png", std::ios::binary) << "TVPX" << size << "not zstd";
        std::string problem;
        EXPECT_TRUE(Image::decode(folder.path / "page.png", problem).empty());
        EXPECT_NE(problem.find("broken"), std::string::npos) << problem;
    }
}

TEST_F(Drawing, TextHasItsInkAndItsOutline) {
    // A blue ground holds neither colour looked for, so every exact red or green pixel comes from
    // the text's fill or outline.
    patch(kBlue, {{}, {320, 240}}, &scene());
    auto* text = make<Text>(
        TextStyle{.font = "fonts/ERASBD.TTF", .size = 80, .color = kRed, .outlineWidth = 3, .outlineColor = kGreen});
    text->setString("+50");
    text->setPosition({160, 120});
    scene().addChild(text);
    draw();
    for (const Color color : {kRed, kGreen}) EXPECT_GT(std::ranges::count(shot.pixels, color), 500) << color;
}

TEST_F(Drawing, ParticlesShowAndThenRemoveThemselves) {
    addParticles(kStarParticles, &scene(), {160, 120}, 0);
    wait(0.2f);
    draw();
    EXPECT_GT(std::ranges::count_if(shot.pixels, [](Color pixel) { return pixel.r > 200; }), 500);
    wait(1);
    // Nothing here removes the particle node; it has to leave the scene by itself once it is done.
    EXPECT_TRUE(scene().children().empty());
}

} // namespace
} // namespace game
