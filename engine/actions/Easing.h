// Curves that reshape a tween's progress. Each maps 0 to 0 and 1 to 1.
#pragma once

namespace engine {

struct Easing {
    float (*curve)(float t, float parameter) = nullptr;
    float parameter = 0;

    float operator()(float t) const { return !curve || t <= 0 || t >= 1 ? t : curve(t, parameter); }
};

namespace ease {

Easing in(float rate);
Easing out(float rate);
Easing inOut(float rate);
Easing sineIn();
Easing sineOut();
Easing sineInOut();
Easing exponentialIn();
Easing exponentialOut();
Easing elasticIn(float period);
Easing elasticOut(float period);
Easing elasticInOut(float period);
/// Overshoots a little and settles.
Easing backOut();
/// Stays at the start until the very end.
Easing hold();

} // namespace ease
} // namespace engine
