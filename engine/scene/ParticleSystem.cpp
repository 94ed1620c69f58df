/*
 * Simulates effects whose settings are read once per file name and shared by the systems that use
 * that file. The constructor takes the recipe, a seed and the pictures, then turns updates on.
 * After that, update emits the particles that are due, moves them and drops the expired ones, and
 * draw shows the rest. Particles point into pictures_, which must therefore not change after
 * construction.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/core/PropertyList.h"
#include "engine/render/PictureCache.h"

#include <map>

namespace engine {

/// A `Vec2` that is no point is a range to draw from.
struct ParticleSystem::Recipe {
    std::vector<std::string> pictures;
    std::vector<Color> colors;
    int count = 0;      ///< In all, or in each `duration` of an endless stream.
    float duration = 0; ///< Over which the particles are born.
    bool endless = false;
    Vec2 spread, gravity;
    Vec2 life, speed, direction, size, spin;
    float drag = 0, endScale = 1;
};

// The map is never freed and does not move its entries, so the reference stays valid. A file that
// fails to load keeps its default entry, which emits nothing, and is not tried again.
const ParticleSystem::Recipe& ParticleSystem::recipeOf(const std::string& file) {
    static auto* recipes = new std::map<std::string, Recipe>;
    const auto [entry, isNew] = recipes->try_emplace(file);
    Recipe& recipe = entry->second;
    const auto document = isNew ? loadPropertyList(file) : nullptr;
    if (!document) return recipe;

    const auto field = [&](const char* key) -> const json::Value& { return json::at(*document, key); };
    for (const auto& name : json::elements(field("pictures"))) recipe.pictures.push_back(json::text(name));
    for (const auto& color : json::elements(field("colors"))) recipe.colors.push_back(json::color(color));
    // emit picks by remainder, so it must not meet an empty list: colors fall back to white, and
    // without pictures the count is 0.
    if (recipe.colors.empty()) recipe.colors.push_back(kWhite);
    recipe.count = recipe.pictures.empty() ? 0 : std::max(0, static_cast<int>(json::number(field("count"))));
    recipe.duration = json::number(field("duration"));
    // With no duration, an endless recipe would emit its full count in each update, and the
    // constructor would divide by zero.
    recipe.endless = json::flag(field("endless")) && recipe.duration > 0;
    recipe.spread = json::point(field("spread"));
    recipe.gravity = json::point(field("gravity"));
    recipe.life = json::point(field("life"), {1, 1});
    recipe.speed = json::point(field("speed"));
    recipe.direction = json::point(field("direction"), {0, 360});
    recipe.size = json::point(field("size"), {32, 32});
    recipe.spin = json::point(field("spin"));
    recipe.drag = json::number(field("drag"));
    recipe.endScale = json::number(field("end_scale"), 1);
    return recipe;
}

ParticleSystem::ParticleSystem(const std::string& file) : file_(file), recipe_(&recipeOf(file)) {
    static std::minstd_rand seeds;
    // Both generators step alike, so with unhalved seeds successive systems would draw the same
    // sequence, one step apart.
    random_.seed(seeds() / 2);
    for (const std::string& name : recipe_->pictures) pictures_.push_back(PictureCache::instance().picture(name));
    // Older rounds still live while new ones are born: a life of up to 2 with a duration of 0.5
    // needs room for 4 + 1 rounds.
    const float lifetimes = recipe_->endless ? std::ceil(recipe_->life.y / recipe_->duration) + 1 : 1;
    particles_.reserve(static_cast<std::size_t>(static_cast<float>(recipe_->count) * lifetimes));
    enableUpdate();
}

void ParticleSystem::emit() {
    const Recipe& recipe = *recipe_;
    const float direction = between(recipe.direction) * kRadiansPerDegree;
    const float spin = between(recipe.spin);
    particles_.push_back({
        .picture = &pictures_[random_() % pictures_.size()],
        .color = recipe.colors[random_() % recipe.colors.size()],
        .position = Vec2{between({-1, 1}), between({-1, 1})} * recipe.spread,
        .velocity = Vec2{std::cos(direction), std::sin(direction)} * between(recipe.speed),
        .size = between(recipe.size),
        .rotation = spin,
        .spin = spin,
        .life = between(recipe.life),
    });
}

void ParticleSystem::update(float dt) {
    const Recipe& recipe = *recipe_;
    elapsed_ += dt;
    // At 0.5 into a duration of 2, a quarter is due: 5 of 20. The cap makes the comparisons with 1
    // below exact.
    const float born = recipe.duration > 0 ? std::min(elapsed_ / recipe.duration, 1.f) : 1;
    for (; emitted_ < static_cast<int>(born * static_cast<float>(recipe.count)); ++emitted_) emit();
    if (born == 1 && recipe.endless) {
        elapsed_ = 0;
        emitted_ = 0;
    }

    for (Particle& particle : particles_) {
        particle.age += dt;
        particle.velocity += (recipe.gravity - particle.velocity * recipe.drag) * dt;
        particle.position += particle.velocity * dt;
        particle.rotation += particle.spin * dt;
    }
    // What remains has age < life, so draw never divides by a life of 0.
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });
    if (removedWhenFinished_ && !recipe.endless && born == 1 && particles_.empty()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const Affine& transform, Color tint) {
    constexpr float kFadingShareOfLife = 0.3f;
    for (const Particle& particle : particles_) {
        const Size natural = particle.picture->size();
        if (natural.empty()) continue;
        const float progress = particle.age / particle.life;
        // Size is a width: 32 on a picture 64 wide gives 0.5, and half of that midway through life
        // if endScale is 0.
        const float scale = particle.size / natural.width * mix(1.f, recipe_->endScale, progress);
        const float opacity = std::min((1 - progress) / kFadingShareOfLife, 1.f) * static_cast<float>(tint.a) / kOpaque;
        const Affine placed = transform * Affine::placing(particle.position, particle.rotation, {scale, scale});
        particle.picture->drawPart(renderer, placed, {{}, natural}, {-natural.center(), natural},
                                   particle.color.faded(opacity));
    }
}

} // namespace engine
