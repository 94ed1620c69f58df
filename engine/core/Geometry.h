// Points, sizes, rectangles, transforms and colours. The origin is bottom left and y points up.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>

namespace engine {

inline constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 v) const { return {x + v.x, y + v.y}; }
    constexpr Vec2 operator-(Vec2 v) const { return {x - v.x, y - v.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float f) const { return {x * f, y * f}; }
    constexpr Vec2 operator*(Vec2 v) const { return {x * v.x, y * v.y}; }
    constexpr Vec2& operator+=(Vec2 v) { return *this = *this + v; }
    // Exact, without tolerance: points reached by different sums may differ in the last bit.
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::hypot(x, y); }
};

inline float distance(Vec2 a, Vec2 b) { return (b - a).length(); }

/// Exactly `from` at 0 and exactly `to` at 1.
template <class T> constexpr T mix(T from, T to, float t) { return t == 1 ? to : from + (to - from) * t; }

struct Size {
    float width = 0;
    float height = 0;

    constexpr Vec2 extent() const { return {width, height}; }
    constexpr Vec2 center() const { return {width / 2, height / 2}; }
    // A negative side counts as empty too, which `Rect::intersection` relies on for rectangles
    // that lie apart.
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    constexpr bool operator==(const Size&) const = default;
};

struct Rect {
    Vec2 origin;
    Size size;

    // The corners are not put in order: a `high` below `low` gives a negative size.
    static constexpr Rect between(Vec2 low, Vec2 high) { return {low, {high.x - low.x, high.y - low.y}}; }

    constexpr float left() const { return origin.x; }
    constexpr float right() const { return origin.x + size.width; }
    constexpr float bottom() const { return origin.y; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Vec2 center() const { return origin + size.center(); }

    /// The border counts as inside.
    constexpr bool contains(Vec2 p) const { return p.x >= left() && p.x <= right() && p.y >= bottom() && p.y <= top(); }
    // Touching edges count: x from 0 to 10 meets x from 10 to 20, though their `intersection` has
    // width 0 and is `empty()`.
    constexpr bool intersects(const Rect& r) const {
        return left() <= r.right() && r.left() <= right() && bottom() <= r.top() && r.bottom() <= top();
    }
    /// The shared area; its size is `empty()` when there is none.
    constexpr Rect intersection(const Rect& r) const {
        // For x from 0 to 10 and from 15 to 20, the left is 15 and the right is 10, which makes a
        // width of -5.
        return between({std::max(left(), r.left()), std::max(bottom(), r.bottom())},
                       {std::min(right(), r.right()), std::min(top(), r.top())});
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
    // The defaults leave a point where it is.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    /// The upright box around the transformed rectangle.
    constexpr Rect apply(const Rect& r) const {
        // All four corners are needed, as a turn or a mirroring scale changes which of them lie
        // outermost.
        const Vec2 p = apply(r.origin), q = apply(Vec2{r.right(), r.bottom()});
        const Vec2 s = apply(Vec2{r.left(), r.top()}), t = apply(Vec2{r.right(), r.top()});
        return Rect::between({std::min({p.x, q.x, s.x, t.x}), std::min({p.y, q.y, s.y, t.y})},
                             {std::max({p.x, q.x, s.x, t.x}), std::max({p.y, q.y, s.y, t.y})});
    }

    /// `inner` first, then this.
    constexpr Affine operator*(const Affine& inner) const {
        // The inner shift passes through this transform as well: doubling after an inner shift of
        // 5 moves by 10.
        const Vec2 shift = apply(Vec2{inner.tx, inner.ty});
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                shift.x,
                shift.y};
    }

    /// Nothing for a transform that squeezes the plane flat.
    std::optional<Affine> inverse() const {
        // The factor by which areas grow; near 0 the divisions below would blow up. A scale of
        // 0.001 both ways gives 0.000001 and still passes.
        const float det = a * d - b * c;
        if (std::abs(det) < 1e-10f) return std::nullopt;
        // The last two terms undo the shift: doubling with a tx of 10 has a det of 4, so the new
        // tx is -20 / 4 = -5, and 10 goes back to 10 / 2 - 5 = 0.
        return Affine{d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }

    /// Scales, turns clockwise and then moves.
    static Affine placing(Vec2 position, float degrees, Vec2 scale) {
        if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
        const float sin = std::sin(degrees * kRadiansPerDegree), cos = std::cos(degrees * kRadiansPerDegree);
        // With y pointing up, the minus in the second term makes the turn clockwise: at 90 degrees
        // and scale 1, (1, 0) goes to (0, -1), but for rounding.
        return {cos * scale.x, -sin * scale.x, sin * scale.y, cos * scale.y, position.x, position.y};
    }
};

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    // `opacity` must lie within 0 and 1 for the result to fit the byte. It multiplies the alpha
    // already there and rounds: 255 at 0.5 is 127.5, which becomes 128.
    Color faded(float opacity) const {
        return {r, g, b, static_cast<std::uint8_t>(std::lround(static_cast<float>(a) * opacity))};
    }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};
inline constexpr Color kTransparent{0, 0, 0, 0};

} // namespace engine
