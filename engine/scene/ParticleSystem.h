// A burst or stream of small pictures, described by a property list.
#pragma once

#include "engine/render/Picture.h"
#include "engine/scene/Node.h"

#include <random>

namespace engine {

class ParticleSystem : public Node {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(const std::string& file);

    void setRemovedWhenFinished(bool removed) { removedWhenFinished_ = removed; }
    /// The property list that describes it.
    const std::string& file() const { return file_; }

protected:
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& transform, Color tint) override;
    Node* cloneSelf() const override { return make<ParticleSystem>(file_); }

private:
    struct Recipe;
    struct Particle {
        const Picture* picture;
        Color color;
        Vec2 position, velocity;
        float size, rotation, spin, life;
        float age = 0;
    };

    static const Recipe& recipeOf(const std::string& file);
    void emit();
    float between(Vec2 range) { return mix(range.x, range.y, std::generate_canonical<float, 24>(random_)); }

    std::string file_;
    const Recipe* recipe_ = nullptr;
    std::vector<Picture> pictures_;
    std::vector<Particle> particles_;
    // Its own generator: effects must not use up the numbers that decide the game.
    std::minstd_rand random_;
    float elapsed_ = 0;
    int emitted_ = 0;
    bool removedWhenFinished_ = false;
};

} // namespace engine
