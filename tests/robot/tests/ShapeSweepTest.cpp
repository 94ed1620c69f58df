// Every station window, played to its end at every screen shape from 5:4 to 2.4:1: at the height of a small laptop,
// every width from 960 to 1840 in steps of 8 pixels. A layout or a script that holds at the few sizes of the other
// tests can still fail in between, as a forecast of the robot's once did at the phones' 19.5:9. The plays are the
// optimised robot's, which ./run test builds.
#include "tests/support/Testing.h"

namespace game {
namespace {

constexpr int kHeight = 768;
constexpr int kNarrowest = 960; // 5:4
constexpr int kWidest = 1840;   // 2.4:1
constexpr int kWidthStep = 8;
/// Each window's widths are dealt round this many tests, which ctest runs side by side.
constexpr int kShares = 4;

struct Share {
    int window;
    int share;
};

void PrintTo(const Share& share, std::ostream* out) { *out << "window " << share.window << ", share " << share.share; }

std::vector<Share> shares() {
    std::vector<Share> all;
    for (const int window : Scenario::named("window").numbers()) {
        if (window < WINDOW_ID_VEGATABLE_SUPPLY || window > WINDOW_ID_BARROW) continue;
        for (int share = 0; share < kShares; ++share) all.push_back({window, share});
    }
    return all;
}

using EveryShape = testing::TestWithParam<Share>;

TEST_P(EveryShape, EndsTheWindow) {
    const Share& share = GetParam();
    for (int width = kNarrowest + share.share * kWidthStep; width <= kWidest; width += kShares * kWidthStep) {
        // Neighbouring widths meet every customer in turn.
        const auto seed = static_cast<unsigned>(width / kWidthStep);
        const std::string failure =
            failureOfOptimisedRobot({"window", std::to_string(share.window), "--seed", std::to_string(seed), "--size",
                                     format("%dx%d", width, kHeight)});
        EXPECT_EQ(failure, "") << width << "x" << kHeight << ", seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(StationWindows, EveryShape, testing::ValuesIn(shares()), [](const auto& test) {
    return format("window_%d_share_%d", test.param.window, test.param.share);
});

} // namespace
} // namespace game
