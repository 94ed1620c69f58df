/*
 * Builds easings by pairing a curve with the one number it takes. Apart from hold, the curves are
 * written as "in" formulas, and the two templates derive the other forms from them. A formula need
 * not hit 0 and 1 exactly, because Easing::operator() returns the progress itself at both ends and
 * calls the curve only in between.
 */
#include "engine/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace engine::ease {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using Curve = float (*)(float, float);

float power(float t, float rate) { return std::pow(t, rate); }
float sine(float t, float) { return 1 - std::cos(t * kPi / 2); }
// At t = 0 this would give 1/1024, not 0; Easing::operator() answers for that end instead.
float exponential(float t, float) { return std::exp2(10 * (t - 1)); }
float elastic(float t, float period) { return exponential(t, 0) * std::cos((t - 1) * 2 * kPi / period); }
// Negative while t < overshoot / (overshoot + 1), about 0.63 for 1.7. Reversed, that dip becomes a
// rise above 1 before the end.
float back(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }

// The "out" and "in-out" forms of a curve follow from its "in" form.
template <Curve In> float reversed(float t, float parameter) { return 1 - In(1 - t, parameter); }
// At t = 0.75 this gives 1 - In(0.5) / 2.
template <Curve In> float mirrored(float t, float parameter) {
    return t < 0.5f ? In(2 * t, parameter) / 2 : 1 - In(2 - 2 * t, parameter) / 2;
}

} // namespace

Easing in(float rate) { return {power, rate}; }
Easing out(float rate) { return {reversed<power>, rate}; }
Easing inOut(float rate) { return {mirrored<power>, rate}; }
Easing sineIn() { return {sine}; }
Easing sineOut() { return {reversed<sine>}; }
Easing sineInOut() { return {mirrored<sine>}; }
Easing exponentialIn() { return {exponential}; }
Easing exponentialOut() { return {reversed<exponential>}; }
Easing elasticIn(float period) { return {elastic, period}; }
Easing elasticOut(float period) { return {reversed<elastic>, period}; }
Easing elasticInOut(float period) { return {mirrored<elastic>, period}; }
Easing backOut() { return {reversed<back>, 1.7f}; }
Easing hold() {
    return {[](float, float) { return 0.f; }};
}

} // namespace engine::ease
