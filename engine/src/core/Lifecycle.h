#pragma once
// Calls the hooks of components and objects at the right moments and owns every live object;
// used by the runtime, game objects, components and loaders, never by game code.
#include <cstdint>
#include <vector>

namespace Engine {

class Component;
class GameObject;

class Lifecycle {
public:
    static void Register(GameObject* object);
    // Every live object in creation order, including inactive ones and children.
    static const std::vector<GameObject*>& Objects();
    // Whether the object made with this creation index is still live; its address alone may
    // since have been given to another.
    static bool IsAlive(const GameObject* object, uint64_t creationIndex);

    static void Attach(GameObject& object, Component& component);
    // Objects built by a loader run no hooks until construction ends.
    static void BeginConstruction(GameObject& root);
    static void EndConstruction(GameObject& root);
    static bool IsConstructing(const GameObject& object);
    static void OnActiveChanged(GameObject& object, bool wasActive);
    static void SetEnabled(Component& component, bool enabled);

    static void RunStartQueue();
    // Drops a component from the frame's hook lists; its destructor calls this.
    static void Unlist(const Component& component);
    static void RunUpdate(bool late);
    // A component's frame hooks are skipped from now until it is woken: by Wake, by WakeAll, by
    // any change to the hierarchy, or by being enabled or listed again.
    static void Rest(const Component& component);
    static void Wake(const Component& component);
    static void WakeAll();
    static void Pause(bool paused);

    // Whether this walk over doomed objects meets the object for the first time (and stamps it).
    static bool FirstVisit(GameObject& object, uint64_t walk);

    static void QueueDestroy(GameObject& object);
    static void QueueDestroy(Component& component);
    static void ProcessDestroyQueue();
    static void DestroyImmediate(GameObject& object);
    static void DestroyAll();
    // Every object that is not persistent (a scene unload).
    static void DestroySceneObjects();

private:
    static void ActivateComponent(Component& c);
    static void DeactivateComponent(Component& c);
    static void PropagateActive(GameObject& object, bool active);
    static void QueueStart(Component& c);
    static void List(Component& c);
    static void DestroyComponentNow(Component& c);
    static void DestroyQueuedComponents();
    static void DestroyQueuedObjects();
    static void FreeSubtrees(const std::vector<GameObject*>& roots);
    static void DestroyRoots(bool persistent);
};

} // namespace Engine
