// What a layout or rig file holds: a tree of nodes, keyframe clips that move them, and skins.
#pragma once

#include "engine/actions/Easing.h"

#include <rapidjson/fwd.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One property of one node that some clip moves.
struct Channel {
    enum Property { X, Y, Rotation, ScaleX, ScaleY, Opacity, Visible };

    std::string node;
    Property property;
    float rest;
};

struct Keyframe {
    float time;
    float value;
    Easing arrival;
};

struct Track {
    std::size_t channel;
    std::vector<Keyframe> keys;

    float valueAt(float time) const;
};

struct ClipEvent {
    float time;
    std::string name;
};

struct Clip {
    std::string name;
    float duration = 0;
    bool loops = false; ///< Unless the caller says otherwise.
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;
};

struct Blueprint {
    /// The picture for each node that a skin dresses.
    using Skin = std::map<std::string, std::string>;

    /// Reads a file once for as long as anything holds what it gave. A broken one gives an empty blueprint and a line
    /// in the log.
    static std::shared_ptr<const Blueprint> load(const std::string& file);
    static void unload(const std::string& file);

    /// Null, with a line in the log, when there is none.
    const Clip* clip(const std::string& clipName) const;

    std::string file;
    std::string name;
    std::shared_ptr<const rapidjson::Document> document;
    std::vector<Channel> channels;
    std::vector<Clip> clips;
    std::map<std::string, Skin> skins;
};

} // namespace engine
