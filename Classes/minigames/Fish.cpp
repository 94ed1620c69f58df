/*
 * Makes the swimmers, picks their kinds by chance, decorates them and hangs them on the hook. What
 * sets one kind apart is read from its row in fishLevelDatas, which a fish finds by its id.
 * SwimHeights remembers the last fish so that the next one keeps its distance.
 */
#include "Classes/minigames/Fish.h"

namespace minigames {

Fish* Fish::create(const std::string& frame, FISH_ID id) {
    const Picture picture = PictureCache::instance().frame(frame);
    if (!picture) return nullptr;
    auto* fish = make<Fish>();
    fish->setPicture(picture);
    fish->setFishID(id);
    return fish;
}

const FishLevelData& Fish::drawKind() {
    // Walks down the table, taking off each row's percent until the rest fits. A roll of 34 loses
    // 10 and then 20, and the remaining 4 is below the third row's 10. The last row takes whatever
    // is left.
    int share = roll(100);
    FISH_ID row = 0;
    while (row < _fishDataCounts - 1 && share >= fishLevelDatas[row].percent) share -= fishLevelDatas[row++].percent;
    return fishLevelDatas[row];
}

void Fish::addAura() {
    if (data().kind == CatchKind::Coins) return;
    const bool costsTime = data().kind == CatchKind::CostsTime;
    const FrameAnimation* frames = PictureCache::instance().animation(costsTime ? kPenaltyAnimation : kBonusAnimation);
    if (!frames) return;
    auto* aura = make<Sprite>();
    aura->setPosition(contentSize().extent() * (costsTime ? Vec2{0.7f, 0.44f} : kCentered));
    aura->run(repeatForever(animate(*frames)));
    addChild(aura);
}

void Fish::hangOn(Node* hook) {
    // The aura is a child of the fish and goes here.
    removeAllChildren();
    setPosition({0, hook->contentSize().height / 2});
    setAnchor(data().hookAnchor);
    setScaleX(1);
    setRotation(data().hookRotation);
    hook->addChild(this);
}

float SwimHeights::next(float fishHeight) {
    constexpr float kSeaBed = 100, kWaterDepth = 290;
    // After a very tall fish there may be no clear height at all.
    constexpr int kMostDraws = 100;
    float y = 0;
    for (int draws = 0; draws < kMostDraws; ++draws) {
        // Keeps the whole fish in the water: one 50 high gets a centre from 125 up to about 365,
        // so its edges stay between 100 and 390. The fish must be lower than the water is deep.
        y = rollFrom(kSeaBed + fishHeight / 2, static_cast<int>(kWaterDepth - fishHeight));
        // Half the height is still 0 for the first fish, so its first draw is taken.
        if (std::abs(y - lastY) >= lastHalfHeight) break;
    }
    lastHalfHeight = fishHeight / 2;
    return lastY = y;
}

} // namespace minigames
