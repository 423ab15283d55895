#include "engine/core/Runtime.h"

#include "core/Lifecycle.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Errors.h"
#include "engine/core/Exceptions.h"
#include "engine/flow/Time.h"

namespace Engine {

namespace {
struct RuntimeState {
    std::vector<std::function<void()>> frameHooks;
    std::vector<std::function<void()>> resetHooks;
    bool inFrame = false; // inside the update phases of a Tick
};

RuntimeState& RuntimeHooks() {
    static RuntimeState s;
    return s;
}

void RunFrameHooks() {
    auto hooks = RuntimeHooks().frameHooks;
    for (auto& h : hooks) LogExceptions("Exception in frame service", h);
}
} // namespace

void Runtime::Tick(float dt) {
    auto& s = RuntimeHooks();
    Time::BeginFrame(dt);
    s.inFrame = true;
    // Whatever escapes, the next frame and scene loads must not find the runtime "in frame".
    struct FrameGuard {
        bool& flag;
        ~FrameGuard() { flag = false; }
    } guard{s.inFrame};
    Lifecycle::RunStartQueue();
    Lifecycle::RunUpdate(false);
    Routines::Advance();
    RunFrameHooks();
    Lifecycle::RunUpdate(true);
    s.inFrame = false;
    Lifecycle::ProcessDestroyQueue();
    SceneManager::CompletePendingLoads();
}

void Runtime::Reset() {
    auto& s = RuntimeHooks();
    s.inFrame = false;
    Lifecycle::DestroyAll();
    Routines::Clear();
    SceneManager::Reset();
    Time::Reset();
    auto hooks = s.resetHooks;
    for (auto& h : hooks) h();
}

const std::vector<GameObject*>& Runtime::Objects() { return Lifecycle::Objects(); }

void Runtime::AddFrameHook(std::function<void()> hook) {
    RuntimeHooks().frameHooks.push_back(std::move(hook));
}

uint64_t Runtime::AddResetHook(std::function<void()> hook) {
    auto& s = RuntimeHooks();
    s.resetHooks.push_back(std::move(hook));
    return s.resetHooks.size();
}

void Runtime::DeliverApplicationPause(bool paused) { Lifecycle::Pause(paused); }

void Runtime::DestroyImmediate(GameObject* object) {
    if (!object) return;
    // Objects that never ran a hook (a template that failed to build) may go at any time.
    if (RuntimeHooks().inFrame && !Lifecycle::IsConstructing(*object))
        throw InvalidOperationException("DestroyImmediate cannot run inside a frame's update phases");
    Lifecycle::DestroyImmediate(*object);
}

} // namespace Engine
