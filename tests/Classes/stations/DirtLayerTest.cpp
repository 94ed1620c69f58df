/*
 * Wipes a moved and scaled dirt layer through world coordinates and checks both the share of dirt
 * left and the pixels of its snapshot.
 */
#include "Classes/stations/DirtLayer.h"

#include "tests/support/Testing.h"

namespace game {
namespace {

TEST(DirtLayer, LosesOneDiscWhereItIsWipedHoweverItIsPlaced) {
    Harness harness;
    auto* dirt = make<DirtLayer>("imgs/bg/bg_drinks.png", 50); // Opaque all over.
    dirt->setPosition({700, 100});
    dirt->setScale(0.5f);
    harness.scene().addChild(dirt);
    EXPECT_EQ(dirt->dirtyShare(), 1);

    const Size size = dirt->contentSize();
    const double disc = std::numbers::pi * 50 * 50 / (size.width * size.height);
    // The second pass wipes the same place, so the loss must stay at one disc, within 5 percent,
    // instead of doubling.
    for (int pass = 0; pass < 2; ++pass) {
        dirt->wipeAt(dirt->convertToWorld({100, size.height - 100}));
        EXPECT_NEAR(1 - dirt->dirtyShare(), disc, disc / 20);
    }
    const Image left = dirt->snapshot();
    // Snapshot rows count from the top, so the wipe at height - 100 shows up at row 100.
    EXPECT_EQ(GTools::getSpriteColor4BByPixel(left, {100, 100}).a, 0);
    EXPECT_EQ(GTools::getSpriteColor4BByPixel(left, {100, size.height - 100}).a, kOpaque);
}

} // namespace
} // namespace game
