/*
 * Finds pictures by name and shares one texture among those on the same page. A name is looked up
 * in the index first and otherwise loaded as a file of its own. Textures are counted by reference:
 * sheets, animations and pictures held elsewhere keep a page in use, and `removeUnusedTextures`
 * drops those that only the cache still holds. Frames come from loaded sheets, so a sheet has to
 * be added before an animation is built from it.
 */
#include "engine/render/PictureCache.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "engine/scene/Director.h"

namespace engine {

// Never deleted, so its textures are not torn down among the static objects at exit.
PictureCache& PictureCache::instance() {
    static auto* cache = new PictureCache;
    return *cache;
}

namespace {

// The bake draws a second set of pictures, at 0.625 of their density, for windows of up to this many pixels a unit
// (tools/bake/art.py says the same). On the card it takes about half the memory of the full set.
constexpr float kSmallSetUpTo = 1.25f;
// Lets a scale that comes out a little above the limit, such as 1.255, still count as small.
constexpr float kSlack = 0.01f;
constexpr auto kFullIndex = "pictures.json", kSmallIndex = "small/pictures.json";

} // namespace

// Asked for each picture, so that a window made larger takes the full set for the pictures that come after. Those
// already on screen keep theirs, which is only softer.
const PictureCache::Index& PictureCache::index() {
    // The search for the small set is made once and remembered until `clear`.
    if (!hasSmallSet_) hasSmallSet_ = files::locate(kSmallIndex).has_value();
    const bool isSmall = *hasSmallSet_ && Director::instance().worldToPixels().a <= kSmallSetUpTo + kSlack;
    const char* file = isSmall ? kSmallIndex : kFullIndex;
    if (index_ && indexFile_ == file) return *index_;
    // Emptied and named before loading, so an index that cannot be read counts as an empty one and
    // is not tried again for each picture. Switching sets also invalidates references to the old
    // entries.
    index_.emplace();
    indexFile_ = file;
    const auto document = json::load(indexFile_);
    if (!document) return *index_;
    for (const json::Value& entry : json::elements(*document)) {
        const auto field = [&](const char* key) -> const json::Value& { return json::at(entry, key); };
        (*index_)[json::text(field("name"))] = {json::text(field("page")),
                                                json::size(field("pageSize")),
                                                {json::size(field("size")), json::rect(field("trimmed")),
                                                 json::rect(field("source")), json::number(field("border"))}};
    }
    return *index_;
}

Picture PictureCache::picture(const std::string& name) {
    const auto found = index().find(name);
    if (found == index().end()) return pictureOutsideIndex(name);
    const Entry& entry = found->second;
    RefPtr<Texture>& texture = textures_[entry.page];
    // Only the path and size are given here; the renderer reads the file when the texture is
    // uploaded.
    if (!texture) texture = make<Texture>(entry.page, entry.pageSize);
    return {texture, entry.region, name};
}

Picture PictureCache::pictureOutsideIndex(const std::string& file) {
    if (!hasTexture(file)) {
        Image image = Image::load(file);
        // Nothing is stored on failure, so the next request tries the file again.
        if (image.empty()) return {};
        textures_[file] = make<Texture>(std::move(image));
    }
    Texture* texture = textures_[file];
    return Picture::whole(texture, texture->size(), file);
}

void PictureCache::preload(const Picture& picture) {
    const Window* window = Director::instance().window();
    // Without an open window this does nothing, and the upload waits for the first draw.
    if (picture && window && window->isOpen()) Director::instance().renderer()->upload(*picture.texture());
}

void PictureCache::addSheet(const std::string& file) {
    if (sheets_.contains(file)) return;
    const auto document = loadPropertyList(file);
    if (!document) return;
    // Reached only after the list has loaded, so a sheet that failed can be added again later.
    auto& frames = sheets_[file];
    for (const json::Value& name : json::elements(json::at(*document, "frames"))) {
        preload(frames[json::text(name)] = picture(json::text(name)));
    }
}

Picture PictureCache::frame(const std::string& name) const {
    // Sheets are searched in order of their file names, which decides between two frames of the
    // same name.
    for (const auto& [file, frames] : sheets_) {
        if (const auto found = frames.find(name); found != frames.end()) return found->second;
    }
    return {};
}

bool PictureCache::addNumberedAnimation(const std::string& prefix, const std::string& name, int count) {
    constexpr float kSecondsPerFrame = 0.1f;
    FrameAnimation animation{{}, kSecondsPerFrame};
    // A count of 4 asks for 01, 02 and 03; the first missing number ends the animation.
    for (int number = 1; number < count; ++number) {
        Picture next = frame(format("%s%02d.png", prefix.c_str(), number));
        if (!next) break;
        animation.frames.push_back(std::move(next));
    }
    if (animation.frames.empty()) return false;
    addAnimation(name, std::move(animation));
    return true;
}

const FrameAnimation* PictureCache::animation(const std::string& name) const {
    const auto found = animations_.find(name);
    // The pointer leads into the cache and is good until that animation is removed or the cache
    // cleared.
    return found == animations_.end() ? nullptr : &found->second;
}

void PictureCache::removeUnusedTextures() {
    // A count of 1 is the cache's own reference. Remove sheets and animations first, since their
    // pictures hold references too.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

// Forgets the index and the search for the small set as well, so both are done afresh at the next
// request.
void PictureCache::clear() { *this = {}; }

} // namespace engine
