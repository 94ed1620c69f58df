// Small motions and particle effects that the whole game shares.
#pragma once

#include "Classes/Prelude.h"

namespace game {

inline constexpr auto kStarParticles = "animation/effect_wancheng_star.plist";
inline constexpr auto kSparkleParticles = "animation/effect_huodedaoju_star2.plist";
/// Effects are drawn over everything else in their form.
inline constexpr int kEffectZ = 100;

/// The wobble of something that was touched.
inline ActionPtr squash() {
    return sequence(scaleTo(0.1f, {1.3f, 0.7f}), scaleTo(0.1f, {0.7f, 1.3f}), scaleTo(0.1f, 1));
}

/// The particles remove themselves when they are over.
inline void addParticles(const std::string& file, Node* parent, Vec2 position, int z) {
    auto* particles = make<ParticleSystem>(file);
    particles->setRemovedWhenFinished(true);
    particles->setPosition(position);
    parent->addChild(particles, z);
}

} // namespace game
