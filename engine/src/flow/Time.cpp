/*
 * Keeps the frame clock in one static state shared by the Time methods. BeginFrame advances it,
 * and the getters for deltas, totals and frames repeat the same numbers until it runs again.
 */
#include "engine/flow/Time.h"

#include "engine/core/Exceptions.h"

#include <cmath>

namespace Engine {
namespace {
struct TimeState {
    float delta = 0.f;
    float unscaledDelta = 0.f;
    float scale = 1.f;
    double total = 0.0;
    double unscaledTotal = 0.0;
    long long frames = 0;
};
TimeState& Clock() {
    static TimeState s;
    return s;
}
} // namespace

float Time::DeltaTime() { return Clock().delta; }
float Time::UnscaledDeltaTime() { return Clock().unscaledDelta; }
float Time::TimeScale() { return Clock().scale; }
// Takes effect at the next BeginFrame; the current delta stays as it was.
void Time::TimeScale(float scale) {
    // The negated comparison also rejects NaN, which fails every ordering test.
    if (!(scale >= 0.f) || !std::isfinite(scale)) throw ArgumentException("Time scale must be a finite value >= 0");
    Clock().scale = scale;
}
double Time::TotalTime() { return Clock().total; }
double Time::UnscaledTotalTime() { return Clock().unscaledTotal; }
long long Time::FrameCount() { return Clock().frames; }

void Time::BeginFrame(float unscaledDelta) {
    auto& s = Clock();
    s.unscaledDelta = unscaledDelta;
    // A frame of 0.02 at scale 0.5 gives 0.01; at scale 0 scaled time stands still.
    s.delta = unscaledDelta * s.scale;
    s.total += s.delta;
    s.unscaledTotal += unscaledDelta;
    ++s.frames;
}

void Time::Reset() { Clock() = TimeState{}; }

} // namespace Engine
