/*
 * Builds a figure's nodes from a blueprint and lets an Animator move them on each update. Skeleton
 * gets its blueprint by file and keeps the textures of its atlas, while Armature finds its own in
 * a registry by name. Both hand clips to the shared animator, Skeleton with a queue and Armature
 * with the clip's own loop setting as the default.
 */
#include "engine/animation/Rig.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/PictureCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/LayoutLoader.h"

#include <filesystem>

namespace engine {
namespace {

// Holds strong pointers, unlike the blueprint cache, so a registered file stays loaded until
// removeFile even when no figure uses it.
std::map<std::string, std::shared_ptr<const Blueprint>>& armaturesByName() {
    static auto* armatures = new std::map<std::string, std::shared_ptr<const Blueprint>>;
    return *armatures;
}

} // namespace

Rig::Rig(std::shared_ptr<const Blueprint> blueprint, float scale)
    : blueprint_(std::move(blueprint)), parts_(buildParts(scale)),
      animator_(blueprint_, parts_, Animator::Scope::WholePose) {
    enableUpdate();
}

Node& Rig::buildParts(float scale) {
    auto* parts = make<Node>();
    parts->setName(blueprint_->file);
    parts->setScale(scale);
    populate(*parts, *blueprint_);
    addChild(parts);
    return *parts;
}

// Parts that the skin does not list keep their present picture, so skins applied in turn can add
// up.
void Rig::setSkin(const std::string& skin) {
    const auto found = blueprint_->skins.find(skin);
    if (found == blueprint_->skins.end()) return logError("%s: no skin \"%s\"", blueprint_->file.c_str(), skin.c_str());
    for (const auto& [part, picture] : found->second) {
        parts_.find<Sprite>(part)->setPicture(PictureCache::instance().picture(picture));
    }
}

Skeleton::Skeleton(const std::string& file, const std::string& atlasFile, float scale)
    : Rig(file.empty() ? std::make_shared<Blueprint>() : Blueprint::load(file), scale) {
    if (!blueprint().document) return;
    const auto atlas =
        json::load(atlasFile.empty() ? std::filesystem::path(file).replace_extension(".atlas").string() : atlasFile);
    if (!atlas) return;
    for (const json::Value& name : json::elements(*atlas)) {
        const Picture picture = PictureCache::instance().picture(json::text(name));
        PictureCache::preload(picture);
        textures_.emplace_back(picture.texture());
    }
}

// If `once` is unknown, `loop` waits for whatever is playing, or starts at once when nothing is.
void Skeleton::playThenLoop(const std::string& once, const std::string& loop) {
    setAnimation(once, false);
    addAnimation(loop, true);
}

Node* Skeleton::cloneSelf() const { return make<Skeleton>(blueprint().file); }

void Armature::addFile(const std::string& file) {
    const auto blueprint = Blueprint::load(file);
    // A later file with the same name takes the place of the earlier one.
    if (blueprint->document) armaturesByName()[blueprint->name] = blueprint;
}

void Armature::removeFile(const std::string& file) {
    std::erase_if(armaturesByName(), [&](const auto& entry) { return entry.second->file == file; });
    // Without this, a figure still in use would keep the old blueprint in the cache, and adding
    // the file again would not read it anew.
    Blueprint::unload(file);
}

std::shared_ptr<const Blueprint> Armature::registered(const std::string& name) {
    const auto found = armaturesByName().find(name);
    return found == armaturesByName().end() ? nullptr : found->second;
}

void Armature::play(const std::string& clip, std::optional<bool> loop) {
    if (const Clip* found = blueprint().clip(clip)) animator().play(clip, loop.value_or(found->loops));
}

void Armature::playWithIndex(std::size_t index, std::optional<bool> loop) {
    const auto& clips = blueprint().clips;
    // An index out of range becomes a made-up name, so that the usual lookup fails and logs it.
    play(index < clips.size() ? clips[index].name : format("number %zu", index), loop);
}

} // namespace engine
