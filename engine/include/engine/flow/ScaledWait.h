#pragma once
// A wait in game time that runs at a rate read every frame, so that a change of rate (a
// booster's multiplier) takes effect in the middle of a wait.
//
//   co_await Engine::WaitScaledSeconds(delay, [this] { return _multiplier->Speed(); });
#include "engine/flow/Routine.h"

#include <functional>

namespace Engine {

// Each frame adds Time::DeltaTime() x rate() (1 without a rate) to the time spent, hands the sum
// to onElapsed and waits for the next frame, until the sum reaches seconds. The frame the wait
// starts in is the first one counted; a wait of zero seconds or less ends at once.
Routine WaitScaledSeconds(float seconds, std::function<float()> rate = nullptr,
                          std::function<void(float)> onElapsed = nullptr);

} // namespace Engine
