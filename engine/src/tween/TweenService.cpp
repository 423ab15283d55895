/*
 * Holds the running sequences and advances them once a frame by the frame's delta time. The first
 * Add hooks Advance and KillAll into the runtime; a sequence that is no longer active leaves the
 * list at the end of a pass.
 */
#include "engine/tween/TweenService.h"

#include "engine/core/Runtime.h"
#include "engine/flow/Time.h"
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {
struct ServiceState {
    std::vector<SequencePtr> active;
    bool hooked = false;
};

ServiceState& Service() {
    static ServiceState s;
    return s;
}
} // namespace

void TweenService::Add(SequencePtr sequence) {
    auto& s = Service();
    // The flag is not cleared by KillAll, so a reset does not lead to a second set of hooks and
    // double speed.
    if (!s.hooked) {
        s.hooked = true;
        Runtime::AddFrameHook([] { Advance(Time::DeltaTime()); });
        Runtime::AddResetHook([] { KillAll(); });
    }
    s.active.push_back(std::move(sequence));
}

void TweenService::Advance(float dt) {
    auto& s = Service();
    // Sequences created by steps during this pass start with the next frame.
    auto playing = s.active;
    for (auto& sequence : playing)
        sequence->Advance(dt);
    std::erase_if(s.active, [](const SequencePtr& q) { return !q->IsActive(); });
}

size_t TweenService::ActiveCount() {
    auto& active = Service().active;
    // Counts instead of taking the size, since inactive sequences stay listed until the next
    // Advance.
    return static_cast<size_t>(
        std::count_if(active.begin(), active.end(), [](auto& q) { return q->IsActive(); }));
}

void TweenService::KillAll() {
    auto active = std::move(Service().active);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    Service().active.clear();
    for (auto& sequence : active)
        sequence->Deactivate();
}

} // namespace Engine
