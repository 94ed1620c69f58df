/*
 * Turns a layout or rig file into a Blueprint and answers questions about its clips.
 * Blueprint::load looks in the cache first and calls read only when nobody holds the file's
 * blueprint any more. read takes the channels before the clips, because readClip checks each track
 * against their number. Later, Animator samples the tracks through valueAt, which relies on what
 * readClip lets through.
 */
#include "engine/animation/Blueprint.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using json::at;

/// Those in use. A parsed file takes about ten times the memory of the file, so one that nothing uses is read again.
std::map<std::string, std::weak_ptr<const Blueprint>>& cache() {
    // Never destroyed, so it can still be used while other static objects are being torn down.
    static auto* blueprints = new std::map<std::string, std::weak_ptr<const Blueprint>>;
    return *blueprints;
}

Channel::Property propertyNamed(const std::string& name) {
    static const std::map<std::string, Channel::Property> properties{{"x", Channel::X},
                                                                     {"y", Channel::Y},
                                                                     {"rotation", Channel::Rotation},
                                                                     {"scale_x", Channel::ScaleX},
                                                                     {"scale_y", Channel::ScaleY},
                                                                     {"opacity", Channel::Opacity}};
    const auto found = properties.find(name);
    // Any name that is not in the table counts as visibility, without a line in the log.
    return found == properties.end() ? Channel::Visible : found->second;
}

Easing easingNamed(const std::string& name) {
    static const std::map<std::string, Easing> easings{
        {"smooth", ease::sineInOut()},       {"in", ease::in(2)},   {"out", ease::out(2)}, {"back", ease::backOut()},
        {"elastic", ease::elasticOut(0.4f)}, {"hold", ease::hold()}};
    const auto found = easings.find(name);
    // An unknown or missing name gives the empty easing, which is linear.
    return found == easings.end() ? Easing{} : found->second;
}

Clip readClip(const json::Value& source, std::size_t channelCount) {
    Clip clip{
        json::text(at(source, "name")), json::number(at(source, "duration")), json::flag(at(source, "loop")), {}, {}};
    for (const json::Value& sourceTrack : json::elements(at(source, "tracks"))) {
        // The sign is dropped first, because converting a negative floating-point number to an
        // unsigned index is undefined.
        Track track{static_cast<std::size_t>(std::abs(json::number(at(sourceTrack, "channel")))), {}};
        for (const json::Value& key : json::elements(at(sourceTrack, "keys"))) {
            const Vec2 timeAndValue = json::point(key);
            // A key is a list of time, value and the name of an easing. Keys are not sorted here,
            // so the file must have them in order of time for the binary search in valueAt.
            track.keys.push_back({timeAndValue.x, timeAndValue.y, easingNamed(json::text(json::element(key, 2)))});
        }
        // valueAt reads the first key without checking that there is one, and Animator indexes its
        // channels directly, so empty and out-of-range tracks must not get in.
        if (track.channel < channelCount && !track.keys.empty()) clip.tracks.push_back(std::move(track));
    }
    for (const json::Value& event : json::elements(at(source, "events"))) {
        clip.events.push_back({json::number(json::element(event, 0)), json::text(json::element(event, 1))});
    }
    return clip;
}

Blueprint read(const std::string& file) {
    Blueprint blueprint;
    blueprint.file = file;
    blueprint.document = json::load(file);
    // The result then has only its file name. The null document is how Skeleton and
    // Armature::addFile recognise a failed load.
    if (!blueprint.document) return blueprint;

    const json::Value& root = *blueprint.document;
    // Only reported: the rest of the file is still read.
    if (!at(root, "nodes").IsArray()) logError("%s: not a layout or rig", file.c_str());
    blueprint.name = json::text(at(root, "name"));
    for (const json::Value& channel : json::elements(at(root, "channels"))) {
        blueprint.channels.push_back({json::text(at(channel, "node")),
                                      propertyNamed(json::text(at(channel, "property"))),
                                      json::number(at(channel, "rest"))});
    }
    for (const json::Value& clip : json::elements(at(root, "clips"))) {
        blueprint.clips.push_back(readClip(clip, blueprint.channels.size()));
    }
    for (const json::Value& part : json::elements(at(root, "skins"))) {
        // If a skin names the same node twice, the later picture wins.
        blueprint.skins[json::text(at(part, "skin"))][json::text(at(part, "node"))] = json::text(at(part, "picture"));
    }
    return blueprint;
}

} // namespace

float Track::valueAt(float time) const {
    // Finds the first key later than `time`. Before the first key its value holds, and after the
    // last key that one's does. In between, the later key's easing shapes the way: with keys 10 at
    // 1 s and 20 at 3 s, time 2 gives progress 0.5 and, if linear, 15. The divisor cannot be zero,
    // since `next` is strictly later than `time`. Of two keys at the same time the second counts
    // from that moment on, which makes a jump.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (next == keys.begin()) return next->value;
    const Keyframe& previous = *(next - 1);
    if (next == keys.end()) return previous.value;
    return mix(previous.value, next->value, next->arrival((time - previous.time) / (next->time - previous.time)));
}

std::shared_ptr<const Blueprint> Blueprint::load(const std::string& file) {
    std::weak_ptr<const Blueprint>& cached = cache()[file];
    auto blueprint = cached.lock();
    // The cache holds only a weak pointer, so the local shared pointer is what keeps the new
    // blueprint alive until the caller has it.
    if (!blueprint) cached = blueprint = std::make_shared<const Blueprint>(read(file));
    return blueprint;
}

// Those who hold the blueprint keep it; only the next load reads the file again.
void Blueprint::unload(const std::string& file) { cache().erase(file); }

const Clip* Blueprint::clip(const std::string& clipName) const {
    // The pointer leads into `clips`, so it is good only as long as the blueprint lives. Of clips
    // with the same name the first is found.
    const auto found = std::ranges::find(clips, clipName, &Clip::name);
    if (found != clips.end()) return &*found;
    logError("%s: no clip \"%s\"", file.c_str(), clipName.c_str());
    return nullptr;
}

} // namespace engine
