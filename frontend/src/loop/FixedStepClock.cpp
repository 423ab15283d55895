#include "frontend/loop/FixedStepClock.h"

#include <algorithm>

namespace Frontend::Loop {

int FixedStepClock::Advance(double realSeconds) {
    _accumulated += std::max(realSeconds, 0.0);
    int steps = static_cast<int>(_accumulated / kStep);
    // A hair below a whole step from rounding counts as the step.
    if (_accumulated - steps * kStep > kStep * (1.0 - 1e-9)) ++steps;
    if (steps > kMaxStepsPerFrame) {
        _accumulated = 0.0;
        return kMaxStepsPerFrame;
    }
    _accumulated = std::max(0.0, _accumulated - steps * kStep);
    return steps;
}

} // namespace Frontend::Loop
