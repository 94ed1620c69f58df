// The engine without the game.
#include "bench/Bench.h"

namespace {

thread_local long allocations = 0;

} // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace bench {

using namespace game;

SpriteFrame engineFrame() {
    constexpr int kWarmUp = 20, kFrames = 200;
    Harness harness(kWindow);
    const auto addSprite = [&](Texture* texture, Vec2 corner) {
        auto* sprite = make<Sprite>();
        sprite->setPicture(Picture::whole(texture, texture->size()));
        sprite->setAnchor({});
        sprite->setPosition(corner);
        harness.scene().addChild(sprite);
        return sprite;
    };
    addSprite(make<Texture>(backdropImage()), {});
    auto* texture = make<Texture>(spriteImage());
    for (int i = 0; i < kSprites; ++i) {
        const Vec2 here = spritePosition(i, 0), there = spritePosition(i, 40);
        addSprite(texture, here)->run(repeatForever(sequence(moveTo(0.7f, there), moveTo(0.7f, here))));
    }

    std::vector<double> frames;
    frames.reserve(kFrames);
    long allocated = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        Stopwatch watch;
        const long before = allocations;
        harness.step();
        Director::instance().draw();
        if (frame >= kWarmUp) allocated += allocations - before;
        Director::instance().renderer()->present();
        finishDrawing();
        frames.push_back(watch.lapMs());
    }
    return {median(frames), allocated};
}

double flushMs() {
    const TemporaryFolder folder;
    KeyValueStore store;
    store.open(folder.path / "save.sqlite");
    std::vector<double> flushes;
    for (int value = 0; value < 500; ++value) {
        Stopwatch watch;
        store.setInt("coins", value);
        store.flush();
        flushes.push_back(watch.lapMs());
    }
    return median(flushes);
}

} // namespace bench
