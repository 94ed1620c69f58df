// Collects triangles into as few draw calls as their textures allow: a quad may go before an earlier one of
// another texture that it does not overlap. It works in pixels of the present target, origin top left; the
// transforms it is given lead there.
//
// It keeps on the card only what is being drawn: a picture file that no frame has drawn for about a second
// comes down, and one that only the picture cache still holds comes down before the next frame. A screen that
// is hidden or gone so gives way to the next one, and its pages go up again when it shows. A page that went up
// early waits for its first drawing.
#pragma once

#include "engine/render/Texture.h"

#include <vector>

struct SDL_Renderer;

namespace engine {

enum class Blend {
    Normal,
    Replace, ///< Overwrites colour and alpha; with a transparent colour it erases.
};

class Renderer {
public:
    /// Takes ownership of `device`.
    explicit Renderer(SDL_Renderer* device);
    using AttachToFramebuffer = void (*)(unsigned target, unsigned attachment, unsigned kind, unsigned texture,
                                         int level);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    /// Narrows drawing to a rectangle for as long as it lives.
    class Clip {
    public:
        Clip(Renderer& renderer, const Rect& pixels);
        ~Clip() { renderer_.setClip(outer_); }
        bool empty() const { return renderer_.clip_.size.empty(); }

    private:
        Renderer& renderer_;
        Rect outer_;
    };

    /// Sends drawing into a texture for as long as it lives. Not for use within a frame.
    class Target {
    public:
        Target(Renderer& renderer, Texture& texture) : renderer_(renderer) { renderer.setTarget(&texture); }
        ~Target() { renderer_.setTarget(nullptr); }

    private:
        Renderer& renderer_;
    };

    /// Clears the whole target to `backdrop`.
    void beginFrame(Color backdrop = kBlack);
    void flush();
    void present();
    Image readPixels();
    /// Since `beginFrame`.
    int drawCalls() const { return drawCalls_; }
    Rect clipRect() const { return clip_; }

    /// `source` is in the texture's pixels, rows from the top.
    void drawQuad(Texture& texture, const Affine& transform, const Rect& area, const Rect& source, Color tint);
    void fillRect(const Affine& transform, const Rect& area, Color color);
    void fillCircle(const Affine& transform, float radius, Color color, Blend blend);

    /// Puts the texture on the graphics card now, not at its first use. False when it is broken.
    bool upload(Texture& texture);

private:
    friend class Texture;
    struct Vertex {
        Vec2 position;
        Color color;
        Vec2 uv;
    };

    bool uploadFile(const Texture& texture) const;
    static Image unpremultipliedCopy(Image image);
    Image inDeviceColors(Image image) const;
    struct Batch {
        SDL_Texture* texture = nullptr;
        Blend blend = Blend::Normal;
        Rect bounds; ///< Around its triangles, in pixels.
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    static constexpr std::size_t kMostWaiting = 32;
    /// Fewer would decode again what a screen shows only now and then, and the driver holds on to what goes.
    static constexpr long kFramesBeforeLettingGo = 60;

    Batch& batchFor(SDL_Texture* texture, Blend blend, const Rect& bounds);
    void addQuad(SDL_Texture* texture, const Affine& transform, const Rect& area, const Rect& uv, Color color);
    Color deviceColor(Color color) const;
    void setClip(const Rect& pixels);
    void setTarget(Texture* texture);
    Size targetSize() const;
    void discard(Texture& texture);
    /// Takes the picture files that `isDue` picks off the card; they go up again when next drawn. True if any went.
    template <typename IsDue> bool letGoOfFiles(IsDue isDue);
    void settleDiscards();
    void detachFromFramebuffer(SDL_Texture* target);

    SDL_Renderer* device_;
    bool premultiplies_;                      ///< False only on SDL's software renderer, which has no such blend mode.
    AttachToFramebuffer attachToFramebuffer_; ///< Null where SDL draws into textures without framebuffers.
    std::vector<Texture*> uploaded_;
    std::vector<Batch> batches_ = std::vector<Batch>(kMostWaiting); ///< The first `waiting_` wait to be drawn.
    std::size_t waiting_ = 0;
    Rect clip_;
    int drawCalls_ = 0;
    long frame_ = 0; ///< Counts presents.
    bool hasDrawnIntoTargets_ = false;
    bool hasUnsettledDiscards_ = false;
    SDL_Texture* scratch_ = nullptr; ///< One pixel to draw into.
};

} // namespace engine
