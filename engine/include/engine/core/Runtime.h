#pragma once
// The frame loop and the registry of every live game object.
//
// Tick(dt): Start of components new since the last frame -> Update -> routines -> frame hooks
// (tweens) -> LateUpdate -> end-of-frame destruction -> completion of scene loads.
#include "engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Runtime {
public:
    static void Tick(float dt);

    // Destroys every object at once (with OnDisable/OnDestroy), stops every routine and resets
    // time, scenes and services. Tests call it between cases; the runner at exit.
    static void Reset();

    // Every live object in creation order, including inactive ones and children.
    static const std::vector<GameObject*>& Objects();
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T> static T* FindObjectOfType(bool includeInactive = false);

    // A service that advances once per frame, after routines (tweens, physics bodies).
    static void AddFrameHook(std::function<void()> hook);
    // Called by Reset so that services can drop their state.
    static uint64_t AddResetHook(std::function<void()> hook);

    static void DeliverApplicationPause(bool paused);

    // Destruction now rather than at the end of the frame (scene unloads, Reset).
    static void DestroyImmediate(GameObject* object);
};

template <class T> std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : Objects()) {
        if (go->IsDestroyQueued() || (!includeInactive && !go->ActiveInHierarchy())) continue;
        detail::AppendOfType(go->Components(), go->ComponentTypeSlots(), out);
    }
    return out;
}

template <class T> T* Runtime::FindObjectOfType(bool includeInactive) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

} // namespace Engine
