#pragma once
// Easing curves for tweens: progress in 0..1 mapped onto 0..1, exact at both ends.
namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic
};

float Evaluate(Ease ease, float t);

} // namespace Engine
