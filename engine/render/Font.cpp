/*
 * Renders text with SDL_ttf into a texture and returns it as a picture measured in layout units.
 * Outlined text is drawn twice, a widened layer below and the letters on top. Fonts stay open in a
 * cache keyed by file and pixel size.
 */
#include "engine/render/Font.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <SDL_ttf.h>

#include <map>

namespace engine {
namespace {

constexpr float kDensity = 2;

int toPixels(float units) { return static_cast<int>(std::lround(units * kDensity)); }

TTF_Font* openFont(const std::string& file, int pixels) {
    static auto* fonts = new std::map<std::pair<std::string, int>, TTF_Font*>;
    const auto [entry, isNew] = fonts->try_emplace({file, pixels});
    // A font that failed to open is kept as null, so its error is logged once and not at each use.
    if (!isNew) return entry->second;
    const auto path = files::locate(file);
    if (path && (TTF_WasInit() || TTF_Init() == 0)) entry->second = TTF_OpenFont(path->c_str(), pixels);
    if (entry->second) {
        TTF_SetFontWrappedAlign(entry->second, TTF_WRAPPED_ALIGN_CENTER);
    } else {
        logError("%s: %s", file.c_str(), path ? TTF_GetError() : "no such font");
    }
    return entry->second;
}

SDL_Surface* renderLayer(TTF_Font* font, const std::string& text, Color color, int outline, int wrapWidth) {
    // Set on each call, because the cached font keeps the outline of its last use.
    TTF_SetFontOutline(font, outline);
    const SDL_Color ink{color.r, color.g, color.b, color.a};
    // The outline adds its width on both sides: wrapping at 400 pixels with an outline of 2
    // becomes 404.
    return wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), ink, wrapWidth + 2 * outline)
                         : TTF_RenderUTF8_Blended(font, text.c_str(), ink);
}

} // namespace

Picture typeset(const std::string& text, const TextStyle& style) {
    TTF_Font* font = text.empty() ? nullptr : openFont(style.font, toPixels(style.size));
    if (!font) return {};
    const int outline = toPixels(style.outlineWidth), wrapWidth = toPixels(style.wrapWidth);
    SDL_Surface* letters = renderLayer(font, text, style.color, 0, wrapWidth);
    if (!letters) return {};
    if (SDL_Surface* rim = outline > 0 ? renderLayer(font, text, style.outlineColor, outline, wrapWidth) : nullptr) {
        // Moves the letters in by the outline's width, to sit centred on the rim.
        SDL_Rect inset{outline, outline, 0, 0};
        SDL_BlitSurface(letters, nullptr, rim, &inset);
        SDL_FreeSurface(std::exchange(letters, rim));
    }
    auto* texture = make<Texture>(Image::copyOf(letters));
    SDL_FreeSurface(letters);
    // A texture of 300x80 pixels is shown at 150x40 units.
    return Picture::whole(texture, {texture->size().width / kDensity, texture->size().height / kDensity});
}

} // namespace engine
