/*
 * Maps tween progress to eased progress, from 0 at the start to 1 at the end.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

float Evaluate(Ease ease, float t) {
    // The negated test also sends NaN to 0.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    constexpr float pi = std::numbers::pi_v<float>;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * pi / 2.f);
    case Ease::OutSine:
        return std::sin(t * pi / 2.f);
    case Ease::InOutSine:
        return -(std::cos(pi * t) - 1.f) / 2.f;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad:
        // The halves meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
    case Ease::InOutCubic:
        return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * (1.f - t) * (1.f - t) * (1.f - t);
    }
    // A value outside the cases above falls back to linear.
    return t;
}

} // namespace Engine
