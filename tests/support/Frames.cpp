/*
 * Advances the engine frame by frame, for a given count or until a condition holds.
 */
#include "support/Frames.h"

#include <engine/core/Runtime.h>

namespace TestSupport {

void Tick(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        Engine::Runtime::Tick(dt);
}

bool UpdateUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Engine::Runtime::Tick(kFrameSeconds);
    }
    // With a limit of 0 this is the only check.
    return predicate();
}

} // namespace TestSupport
