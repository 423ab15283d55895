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
TimeState& State() {
    static TimeState s;
    return s;
}
} // namespace

float Time::DeltaTime() { return State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
float Time::TimeScale() { return State().scale; }
void Time::TimeScale(float scale) {
    if (!(scale >= 0.f) || !std::isfinite(scale)) throw ArgumentException("Time scale must be a finite value >= 0");
    State().scale = scale;
}
double Time::TotalTime() { return State().total; }
double Time::UnscaledTotalTime() { return State().unscaledTotal; }
long long Time::FrameCount() { return State().frames; }

void Time::BeginFrame(float unscaledDelta) {
    auto& s = State();
    s.unscaledDelta = unscaledDelta;
    s.delta = unscaledDelta * s.scale;
    s.total += s.delta;
    s.unscaledTotal += unscaledDelta;
    ++s.frames;
}

void Time::Reset() { State() = TimeState{}; }

} // namespace Engine
