// Pictures by name, with the textures, sprite frames and frame animations behind them.
//
// The bake packs most pictures into shared pages, also those that the game names by a path, and lists
// them all in one index. Loading a sheet keeps its pages on the graphics card until it is removed.
#pragma once

#include "engine/render/Picture.h"

#include <map>
#include <optional>
#include <unordered_map>

namespace engine {

struct FrameAnimation {
    std::vector<Picture> frames;
    float secondsPerFrame = 0;
};

enum class PictureKind { File, Frame };

class PictureCache {
public:
    static PictureCache& instance();

    /// A picture file or a frame. Empty, with a line in the log, when there is none.
    Picture picture(const std::string& name);
    /// Decodes a picture's texture now, so that drawing it later does not stall.
    static void preload(const Picture& picture);

    void addSheet(const std::string& file);
    void removeSheet(const std::string& file) { sheets_.erase(file); }
    /// A frame of one of the loaded sheets; empty otherwise.
    Picture frame(const std::string& name) const;

    void addAnimation(const std::string& name, FrameAnimation animation) { animations_[name] = std::move(animation); }
    /// Caches the loaded frames prefix01.png, prefix02.png, ... below `count`. False when there is none.
    bool addNumberedAnimation(const std::string& prefix, const std::string& name, int count);
    void removeAnimation(const std::string& name) { animations_.erase(name); }
    const FrameAnimation* animation(const std::string& name) const;

    void removeUnusedTextures();
    bool hasTexture(const std::string& file) const { return textures_.contains(file); }
    void clear();

private:
    struct Entry {
        std::string page;
        Size pageSize;
        PictureRegion region;
    };
    using Index = std::unordered_map<std::string, Entry>;

    const Index& index();
    Picture pictureOutsideIndex(const std::string& file);

    std::optional<Index> index_;
    std::string indexFile_;
    std::optional<bool> hasSmallSet_;
    std::map<std::string, RefPtr<Texture>> textures_;
    std::map<std::string, std::map<std::string, Picture>> sheets_;
    std::map<std::string, FrameAnimation> animations_;
};

} // namespace engine
