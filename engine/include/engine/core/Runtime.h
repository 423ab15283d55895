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

// Calls the hooks of a component or object at the right moments; used by the runtime and loaders.
class Lifecycle {
public:
    static void Register(GameObject* object);
    static void Attach(GameObject& object, Component& component);
    // Objects built by a loader run no hooks until construction ends.
    static void BeginConstruction(GameObject& root);
    static void EndConstruction(GameObject& root);
    static void OnActiveChanged(GameObject& object, bool wasActive);
    static void SetEnabled(Component& component, bool enabled);
    static void RunStartQueue();
    static void RunUpdate(bool late);
    static void QueueDestroy(GameObject& object);
    static void QueueDestroy(Component& component);
    static void Pause(bool paused);
    static void ProcessDestroyQueue();
    static void DestroyImmediate(GameObject& object);
    static void DestroyAll();
    // Every object that is not persistent (a scene unload).
    static void DestroySceneObjects();

private:
    static void ActivateComponent(Component& c);
    static void DeactivateComponent(Component& c);
    static void QueueStart(Component& c);
    static void DestroyComponentNow(Component& c);
    static void FreeSubtrees(const std::vector<GameObject*>& roots);
    static void DestroyRoots(bool persistent);
};

template <class T> std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : Objects()) {
        if (go->IsDestroyQueued() || (!includeInactive && !go->ActiveInHierarchy())) continue;
        for (const auto& c : go->Components())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T> T* Runtime::FindObjectOfType(bool includeInactive) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

} // namespace Engine
