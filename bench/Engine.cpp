// The engine without the game.
#include "bench/Bench.h"

namespace {

thread_local long allocations = 0;

} // namespace

// Every plain form of new and delete is replaced with malloc and free, counting, so that memory taken by one form
// and given back by another, as a library may do, still meets a matching pair; the sanitizer's would not match
// these. GCC, seeing free() given what operator new returned, takes it for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size);
}
void* operator new(std::size_t size) {
    if (void* memory = operator new(size, std::nothrow)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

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
