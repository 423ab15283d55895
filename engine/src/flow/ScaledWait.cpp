/*
 * Waits in a coroutine by adding each frame's delta, times an optional rate, until the sum reaches
 * seconds; a zero wait never yields.
 */
#include "engine/flow/ScaledWait.h"

#include "engine/flow/Time.h"

namespace Engine {

Routine WaitScaledSeconds(float seconds, std::function<float()> rate, std::function<void(float)> onElapsed) {
    float elapsed = 0.f;
    while (elapsed < seconds) {
        elapsed += rate ? Time::DeltaTime() * rate() : Time::DeltaTime();
        if (onElapsed) onElapsed(elapsed);
        co_await NextFrame{};
    }
}

} // namespace Engine
