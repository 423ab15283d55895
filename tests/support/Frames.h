#pragma once
// Frames at the fixed step of a headless run, for tests that drive the runtime.
#include <functional>

namespace TestSupport {

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameSeconds = 1.f / kFramesPerSecond;

// Runs `frames` frames of `dt` seconds each.
void Tick(int frames = 1, float dt = kFrameSeconds);
// The argument counts frames; a length in seconds would silently turn into a count.
void Tick(float) = delete;
void Tick(double) = delete;

// Ticks until the predicate holds, checking it before each frame and once after the last; false
// when it still does not hold after `maxFrames` frames.
bool UpdateUntil(const std::function<bool()>& predicate, int maxFrames);

} // namespace TestSupport
