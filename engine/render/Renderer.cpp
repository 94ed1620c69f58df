#include "engine/render/Renderer.h"

#include "engine/core/Allocator.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <cstddef>
#include <span>
#include <string_view>

namespace engine {
namespace {

SDL_BlendMode premultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode normalBlend(bool premultiplies) { return premultiplies ? premultipliedBlend() : SDL_BLENDMODE_BLEND; }

int whole(float value) { return static_cast<int>(std::lround(value)); }

/// glFramebufferTexture2D, on the renderers that draw into textures through framebuffers.
Renderer::AttachToFramebuffer framebufferAttacher(SDL_Renderer* device) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(device, &info) != 0 || !std::string_view(info.name).starts_with("opengl")) return nullptr;
    return reinterpret_cast<Renderer::AttachToFramebuffer>(SDL_GL_GetProcAddress("glFramebufferTexture2D"));
}

void writeRows(SDL_Texture* texture, int top, const Image& rows) {
    const SDL_Rect area{0, top, rows.width, rows.height};
    SDL_UpdateTexture(texture, &area, rows.pixels.data(), rows.width * int{sizeof(Color)});
}

} // namespace

Texture::~Texture() {
    if (owner_) owner_->discard(*this);
}

void Texture::setSharp(bool sharp) {
    sharp_ = sharp;
    if (handle_) SDL_SetTextureScaleMode(handle_, sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

Renderer::Renderer(SDL_Renderer* device)
    : device_(device), premultiplies_(SDL_SetRenderDrawBlendMode(device, premultipliedBlend()) == 0),
      attachToFramebuffer_(framebufferAttacher(device)), clip_{{}, targetSize()} {}

Renderer::~Renderer() {
    while (!uploaded_.empty()) discard(*uploaded_.back());
    if (scratch_) SDL_DestroyTexture(scratch_);
    SDL_DestroyRenderer(device_);
}

bool Renderer::upload(Texture& texture) {
    if (texture.handle_ || texture.broken_) return !texture.broken_;
    const int width = whole(texture.size_.width), height = whole(texture.size_.height);
    texture.handle_ =
        SDL_CreateTexture(device_, SDL_PIXELFORMAT_RGBA32,
                          texture.isTarget_ ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture.handle_) {
        logError("%s: %s", texture.file_.c_str(), SDL_GetError());
        texture.broken_ = true;
        return false;
    }
    texture.owner_ = this;
    uploaded_.push_back(&texture);
    texture.setSharp(texture.sharp_);
    SDL_SetTextureBlendMode(texture.handle_, normalBlend(premultiplies_));

    if (texture.isTarget_)
        texture.pending_ = {width, height, std::vector(static_cast<std::size_t>(width) * height, kTransparent)};
    if (texture.file_.empty()) {
        writeRows(texture.handle_, 0, inDeviceColors(std::exchange(texture.pending_, {})));
    } else {
        texture.broken_ = !uploadFile(texture);
    }
    return !texture.broken_;
}

// Decoding is most of the time that opening a screen takes. The bake's own format is decoded straight into what
// the card takes, a band at a time; any other picture is decoded whole and premultiplied here.
bool Renderer::uploadFile(const Texture& texture) const {
    std::string problem;
    const auto bytes = files::read(texture.file_);
    if (bytes && pixelfile::isOne(*bytes)) {
        if (pixelfile::sizeOf(*bytes) != texture.size_) {
            problem = format("%s: the picture is not of the size in the index", texture.file_.c_str());
        } else if (!pixelfile::decode(*bytes, [&](int top, const Image& band) {
                       premultiplies_ ? writeRows(texture.handle_, top, band)
                                      : writeRows(texture.handle_, top, unpremultipliedCopy(band));
                   })) {
            problem = format("%s: the picture is broken", texture.file_.c_str());
        }
    } else if (const Image image = Image::decode(texture.file_, problem); !image.empty()) {
        writeRows(texture.handle_, 0, inDeviceColors(image));
    }
    if (!problem.empty()) logError("%s", problem.c_str());
    return problem.empty();
}

Image Renderer::unpremultipliedCopy(Image image) {
    std::ranges::transform(image.pixels, image.pixels.begin(), unpremultiplied);
    return image;
}

Image Renderer::inDeviceColors(Image image) const {
    if (!premultiplies_) return image;
    for (Color& pixel : image.pixels) {
        if (pixel.a != 255) pixel = pixel.a == 0 ? kTransparent : premultiplied(pixel); // Few need the arithmetic.
    }
    return image;
}

void Renderer::discard(Texture& texture) {
    flush(); // A waiting batch may use it.
    if (texture.isTarget_) detachFromFramebuffer(texture.handle_);
    SDL_DestroyTexture(texture.handle_);
    texture.handle_ = nullptr;
    texture.owner_ = nullptr;
    std::erase(uploaded_, &texture);
    if (hasDrawnIntoTargets_) hasUnsettledDiscards_ = true;
}

// SDL keeps a framebuffer for each size of target, with the last texture of that size still attached, and a deleted
// texture lives on in the driver for as long as a framebuffer holds it.
void Renderer::detachFromFramebuffer(SDL_Texture* target) {
    constexpr unsigned kFramebuffer = 0x8D40, kColorAttachment = 0x8CE0, kTexture2D = 0x0DE1;
    if (!attachToFramebuffer_) return;
    SDL_Texture* current = SDL_GetRenderTarget(device_);
    if (SDL_SetRenderTarget(device_, target) != 0) return;
    attachToFramebuffer_(kFramebuffer, kColorAttachment, kTexture2D, 0, 0);
    SDL_SetRenderTarget(device_, current == target ? nullptr : current);
    setClip(clip_);
}

// Once anything has been drawn into a texture, Mesa's software driver keeps the storage of each texture deleted after
// that until a target is drawn into again. Clearing one pixel off screen lets that storage go.
void Renderer::settleDiscards() {
    if (!hasUnsettledDiscards_) return;
    hasUnsettledDiscards_ = false;
    if (!scratch_) scratch_ = SDL_CreateTexture(device_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1, 1);
    if (!scratch_) return;
    flush();
    SDL_Texture* target = SDL_GetRenderTarget(device_);
    SDL_SetRenderTarget(device_, scratch_);
    SDL_RenderClear(device_);
    SDL_SetRenderTarget(device_, target);
    setClip(clip_);
}

template <typename IsDue> bool Renderer::letGoOfFiles(IsDue isDue) {
    const auto isOverdue = [&](const Texture* texture) {
        return !texture->file_.empty() && texture->lastDrawn_ != Texture::kNotDrawnYet && isDue(*texture);
    };
    bool hasLetGo = false;
    for (auto overdue = std::ranges::find_if(uploaded_, isOverdue); overdue != uploaded_.end();
         overdue = std::ranges::find_if(uploaded_, isOverdue)) {
        Texture& texture = **overdue;
        discard(texture);
        texture.lastDrawn_ = Texture::kNotDrawnYet;
        hasLetGo = true;
    }
    return hasLetGo;
}

void Renderer::beginFrame(Color backdrop) {
    // A page that only the picture cache still holds belongs to a screen that has gone, as nothing can draw it without
    // asking the cache again. It goes before anything is drawn, so that the next screen need not share the card with
    // it, nor the rest of the process keep what the gone screen freed.
    if (letGoOfFiles([](const Texture& texture) { return texture.referenceCount() == 1; })) {
        allocator::giveBackFreedPages();
    }
    settleDiscards();
    drawCalls_ = 0;
    setClip({{}, targetSize()});
    SDL_SetRenderDrawColor(device_, backdrop.r, backdrop.g, backdrop.b, 255);
    SDL_RenderClear(device_);
}

void Renderer::flush() {
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));
    for (Batch& batch : std::span(batches_).first(waiting_)) {
        // Shapes take the renderer's blend mode; textured quads take their texture's.
        SDL_SetRenderDrawBlendMode(device_,
                                   batch.blend == Blend::Replace ? SDL_BLENDMODE_NONE : normalBlend(premultiplies_));
        SDL_RenderGeometry(device_, batch.texture, reinterpret_cast<const SDL_Vertex*>(batch.vertices.data()),
                           static_cast<int>(batch.vertices.size()), batch.indices.data(),
                           static_cast<int>(batch.indices.size()));
        batch.vertices.clear();
        batch.indices.clear();
        ++drawCalls_;
    }
    waiting_ = 0;
}

void Renderer::present() {
    flush();
    SDL_RenderPresent(device_);
    ++frame_;
    // The driver gets its memory back as the next frame begins.
    letGoOfFiles([this](const Texture& texture) { return frame_ - 1 - texture.lastDrawn_ > kFramesBeforeLettingGo; });
}

Image Renderer::readPixels() {
    flush();
    const Size size = targetSize();
    Image image{whole(size.width), whole(size.height), {}};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    const int pitch = image.width * int{sizeof(Color)};
    if (SDL_RenderReadPixels(device_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), pitch) != 0) return {};
    return premultiplies_ ? unpremultipliedCopy(std::move(image)) : image;
}

void Renderer::drawQuad(Texture& texture, const Affine& transform, const Rect& area, const Rect& source, Color tint) {
    if (!upload(texture)) return;
    texture.lastDrawn_ = frame_;
    const Affine toUnit{1 / texture.size_.width, 0, 0, 1 / texture.size_.height, 0, 0};
    addQuad(texture.handle_, transform, area, toUnit.apply(source), tint);
}

void Renderer::fillRect(const Affine& transform, const Rect& area, Color color) {
    if (color.a == 0) return;
    addQuad(nullptr, transform, area, {}, color);
}

void Renderer::fillCircle(const Affine& transform, float radius, Color color, Blend blend) {
    constexpr int kSegments = 50;
    Batch& batch = batchFor(nullptr, blend, transform.apply(Rect{{-radius, -radius}, {2 * radius, 2 * radius}}));
    const int first = static_cast<int>(batch.vertices.size());
    for (int i = 0; i < kSegments; ++i) {
        const float angle = static_cast<float>(i) * 360 / kSegments * kRadiansPerDegree;
        batch.vertices.push_back(
            {transform.apply(Vec2{std::cos(angle), std::sin(angle)} * radius), deviceColor(color), {}});
        if (i >= 2) batch.indices.insert(batch.indices.end(), {first, first + i - 1, first + i});
    }
}

// A quad joins the last batch of its texture unless something drawn since then overlaps it. Pictures of two pages that
// alternate side by side, such as a row of cards with labels, so take a draw call for each page, not for each picture.
Renderer::Batch& Renderer::batchFor(SDL_Texture* texture, Blend blend, const Rect& bounds) {
    for (std::size_t i = waiting_; i-- > 0;) {
        Batch& batch = batches_[i];
        if (batch.texture == texture && batch.blend == blend) {
            batch.bounds = Rect::between(
                {std::min(batch.bounds.left(), bounds.left()), std::min(batch.bounds.bottom(), bounds.bottom())},
                {std::max(batch.bounds.right(), bounds.right()), std::max(batch.bounds.top(), bounds.top())});
            return batch;
        }
        if (batch.bounds.intersects(bounds)) break;
    }
    if (waiting_ == batches_.size()) flush();
    Batch& batch = batches_[waiting_++];
    batch.texture = texture;
    batch.blend = blend;
    batch.bounds = bounds;
    return batch;
}

void Renderer::addQuad(SDL_Texture* texture, const Affine& transform, const Rect& area, const Rect& uv, Color color) {
    Batch& batch = batchFor(texture, Blend::Normal, transform.apply(area));
    const int first = static_cast<int>(batch.vertices.size());
    color = deviceColor(color);
    // Rows of a texture count downwards, so the area's bottom takes the larger v.
    batch.vertices.push_back({transform.apply(area.origin), color, {uv.left(), uv.top()}});
    batch.vertices.push_back({transform.apply(Vec2{area.right(), area.bottom()}), color, {uv.right(), uv.top()}});
    batch.vertices.push_back({transform.apply(Vec2{area.right(), area.top()}), color, {uv.right(), uv.bottom()}});
    batch.vertices.push_back({transform.apply(Vec2{area.left(), area.top()}), color, uv.origin});
    batch.indices.insert(batch.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

Color Renderer::deviceColor(Color color) const { return premultiplies_ ? premultiplied(color) : color; }

Renderer::Clip::Clip(Renderer& renderer, const Rect& pixels) : renderer_(renderer), outer_(renderer.clip_) {
    renderer.setClip(pixels.intersection(outer_));
}

void Renderer::setClip(const Rect& pixels) {
    flush();
    clip_ = pixels;
    // Edges are rounded, not sizes, so that neighbouring clips meet without gap or overlap.
    const int left = whole(pixels.left()), top = whole(pixels.bottom());
    const SDL_Rect scissor{left, top, std::max(0, whole(pixels.right()) - left),
                           std::max(0, whole(pixels.top()) - top)};
    SDL_RenderSetClipRect(device_, &scissor);
}

void Renderer::setTarget(Texture* texture) {
    flush();
    hasDrawnIntoTargets_ = hasDrawnIntoTargets_ || texture;
    SDL_SetRenderTarget(device_, texture && upload(*texture) ? texture->handle_ : nullptr);
    setClip({{}, targetSize()});
}

Size Renderer::targetSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(device_, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

} // namespace engine
