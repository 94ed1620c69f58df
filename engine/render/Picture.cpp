/*
 * Turns a picture's design-unit geometry into textured quads for the renderer. Plain, nine-cell
 * and tiled drawing all end in `drawPart`, which cuts away the trimmed margins and finds the
 * matching texels. Design units count upwards and texture rows downwards, and the flip between
 * them happens there alone.
 */
#include "engine/render/Picture.h"

namespace engine {
namespace {

/// Carries `inner` along as `from` is stretched onto `to`.
Rect remap(const Rect& inner, const Rect& from, const Rect& to) {
    // `from` must not be empty, as its sides are divisors. With x from 20 to 60 stretched onto 0
    // to 80, the factor is 2 and 30 lands on 20.
    const Vec2 factor{to.size.width / from.size.width, to.size.height / from.size.height};
    return {to.origin + (inner.origin - from.origin) * factor,
            {inner.size.width * factor.x, inner.size.height * factor.y}};
}

/// One of the nine cells that a border cuts a rectangle into.
Rect cell(Size size, float border, int column, int row) {
    const float xs[] = {0, border, size.width - border, size.width};
    const float ys[] = {0, border, size.height - border, size.height};
    return Rect::between({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
}

} // namespace

void Picture::draw(Renderer& renderer, const Affine& transform, Size size, Color tint) const {
    if (region_.border <= 0) return drawPart(renderer, transform, {{}, region_.size}, {{}, size}, tint);

    // On a small target the rims shrink to meet in the middle: a border of 20 on a width of 30
    // becomes 15.
    const float border = std::min({region_.border, size.width / 2, size.height / 2});
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            drawPart(renderer, transform, cell(region_.size, region_.border, column, row),
                     cell(size, border, column, row), tint);
        }
    }
}

void Picture::drawTiled(Renderer& renderer, const Affine& transform, Size size, Color tint) const {
    const Size tile = region_.size;
    // A tile without width or height would never move the corner on.
    if (tile.empty()) return;
    for (Vec2 corner; corner.y < size.height; corner.y += tile.height) {
        for (corner.x = 0; corner.x < size.width; corner.x += tile.width) {
            // The last tiles are cropped, not squeezed: 40-wide tiles over 100 start at 0, 40 and
            // 80, and the third shows only its first 20 units.
            const Rect area = Rect{corner, tile}.intersection({{}, size});
            drawPart(renderer, transform, {{}, area.size}, area, tint);
        }
    }
}

void Picture::drawPart(Renderer& renderer, const Affine& transform, const Rect& part, const Rect& area,
                       Color tint) const {
    const Rect painted = part.intersection(region_.trimmed);
    if (!texture_ || painted.size.empty() || area.size.empty()) return;
    Rect source = remap(painted, region_.trimmed, region_.source);
    // Mirrors the rows within the source. If it spans 100 to 150 and the lowest 10 units were
    // mapped to 100 to 110, they move to 140 to 150.
    source.origin.y = region_.source.top() - (source.top() - region_.source.bottom());
    // Mapping from `part`, not from the trimmed rectangle, leaves the margins as blank space in
    // the area.
    renderer.drawQuad(*texture_, transform, remap(painted, part, area), source, tint);
}

} // namespace engine
