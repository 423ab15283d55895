#include "core/Lifecycle.h"

#include "core/HookList.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

#include <algorithm>

namespace Engine {

namespace {
struct QueuedObject {
    GameObject* object;
    std::weak_ptr<void> alive;
};
struct QueuedComponent {
    Component* component;
    std::weak_ptr<void> alive;
};
// An object held across hooks that may free it, told from a later object at its address by its
// creation index: no alive token is made for it (thousands of roots at a level's teardown).
struct HeldObject {
    GameObject* object;
    uint64_t index;
};

// The lists a teardown walk builds, kept from one teardown to the next: a level's teardown
// would otherwise grow lists of tens of thousands of entries while it frees as many objects.
struct TeardownLists {
    std::vector<HeldObject> live;
    std::vector<GameObject*> pending;
    std::vector<GameObject*> doomed;
    bool busy = false; // a hook tearing down more while the outer teardown runs uses lists of its own
};

struct LifecycleState {
    std::vector<std::unique_ptr<GameObject>> owned; // creation order
    std::vector<GameObject*> objects;               // same order, for callers
    std::vector<Component*> startQueue;
    HookList updaters;     // started components whose type has Update
    HookList lateUpdaters; // and LateUpdate
    std::vector<QueuedObject> destroyObjects;
    std::vector<QueuedComponent> destroyComponents;
    uint64_t nextCreationIndex = 1;
    uint64_t walks = 0; // walks over doomed objects, each stamping what it visited
    uint64_t frees = 0; // objects freed so far
    // Rests taken in an earlier epoch are over; a change to the hierarchy starts a new one.
    uint32_t wakeEpoch = 1;
    uint64_t hierarchySeen = 0;
    TeardownLists teardown;
};

LifecycleState& Tracked() {
    static LifecycleState s;
    return s;
}

void NewWakeEpoch(LifecycleState& s) {
    // Past the last epoch the old marks could match again: wake every entry for real then.
    if (++s.wakeEpoch == 0) {
        s.wakeEpoch = 1;
        s.updaters.WakeAll();
        s.lateUpdaters.WakeAll();
    }
}

// The epoch a rest is taken in or checked against: what the layout caches find along the
// hierarchy (a rectangle's canvas) may have changed with it, so a change to it wakes everyone.
uint32_t WakeEpoch(LifecycleState& s) {
    if (s.hierarchySeen != HierarchyVersion::Current()) {
        s.hierarchySeen = HierarchyVersion::Current();
        NewWakeEpoch(s);
    }
    return s.wakeEpoch;
}

template <class F> void SafeHook(Component& c, const char* hook, F&& fn) {
    LogExceptions(
        [&] {
            return std::string("Exception in ") + hook + " of '" + c.gameObject().Name() + "' (" +
                   ShortTypeName(typeid(c)) + ")";
        },
        fn);
}

// Parents before children, depth first. Hooks may add children: an object's children are taken
// as they are once its own call returns. One stack for the whole walk, not a list per object.
template <class F> void ForSubtree(GameObject& root, std::vector<GameObject*>& pending, F&& fn) {
    pending.assign(1, &root);
    while (!pending.empty()) {
        GameObject& go = *pending.back();
        pending.pop_back();
        fn(go);
        const auto& children = go.transform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(&(*it)->gameObject());
    }
}

template <class F> void ForSubtree(GameObject& root, F&& fn) {
    std::vector<GameObject*> pending;
    ForSubtree(root, pending, fn);
}

// Still live: nothing was freed since `frees` was read, or it is still listed.
bool StillLive(const HeldObject& held, uint64_t frees) {
    return Tracked().frees == frees || Lifecycle::IsAlive(held.object, held.index);
}

// Every object under the roots still alive, once each, walked afresh on every call: the hooks
// of an earlier pass may have added children or freed a root.
template <class F>
void ForEachDoomed(const std::vector<HeldObject>& roots, uint64_t frees, std::vector<GameObject*>& pending,
                   F&& fn) {
    uint64_t walk = ++Tracked().walks; // a root may lie under another root
    // One stack for every root: a level has thousands.
    for (const HeldObject& q : roots)
        if (StillLive(q, frees))
            ForSubtree(*q.object, pending, [&](GameObject& go) {
                if (Lifecycle::FirstVisit(go, walk)) fn(go);
            });
}
} // namespace

void Lifecycle::Register(GameObject* object) {
    auto& s = Tracked();
    object->_creationIndex = s.nextCreationIndex++;
    s.owned.emplace_back(object);
    s.objects.push_back(object);
}

const std::vector<GameObject*>& Lifecycle::Objects() { return Tracked().objects; }

bool Lifecycle::IsAlive(const GameObject* object, uint64_t creationIndex) {
    // Listed in creation order, and only while live.
    const auto& objects = Tracked().objects;
    auto it =
        std::lower_bound(objects.begin(), objects.end(), creationIndex,
                         [](const GameObject* go, uint64_t index) { return go->_creationIndex < index; });
    return it != objects.end() && *it == object && (*it)->_creationIndex == creationIndex;
}

void Lifecycle::ActivateComponent(Component& c) {
    if (!c._awoken) {
        c._awoken = true;
        SafeHook(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have disabled, deactivated or destroyed it.
    if (c._enabled && !c._enabledCalled && !c._destroyQueued && c._gameObject->ActiveInHierarchy()) {
        c._enabledCalled = true;
        if (c._listed) Wake(c);
        SafeHook(c, "OnEnable", [&] { c.OnEnable(); });
        QueueStart(c);
    }
}

void Lifecycle::DeactivateComponent(Component& c) {
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    SafeHook(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::QueueStart(Component& c) {
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    Tracked().startQueue.push_back(&c);
}

void Lifecycle::Attach(GameObject& object, Component& component) {
    if (object._constructing || !object.ActiveInHierarchy()) return;
    ActivateComponent(component);
}

void Lifecycle::BeginConstruction(GameObject& root) {
    ForSubtree(root, [](GameObject& go) { go._constructing = true; });
}

void Lifecycle::EndConstruction(GameObject& root) {
    ForSubtree(root, [](GameObject& go) { go._constructing = false; });
    ForSubtree(root, [](GameObject& go) {
        if (!go.ActiveInHierarchy() || go._destroyQueued) return;
        for (size_t i = 0; i < go._components.size(); ++i) ActivateComponent(*go._components[i]);
    });
}

bool Lifecycle::IsConstructing(const GameObject& object) { return object._constructing; }

void Lifecycle::OnActiveChanged(GameObject& object, bool wasActive) {
    bool now = object.ActiveInHierarchy();
    if (now == wasActive || object._constructing) return;
    PropagateActive(object, now);
}

// Parents before children: a child's OnEnable may use what its parent's OnEnable set up.
void Lifecycle::PropagateActive(GameObject& object, bool active) {
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (active) {
            ActivateComponent(c);
        } else {
            DeactivateComponent(c);
            Routines::StopAll(&c);
        }
    }
    // Below the object, only the part whose own flags are on changes state.
    auto children = object._transform.Children();
    for (Transform* child : children)
        if (child->gameObject()._activeSelf) PropagateActive(child->gameObject(), active);
}

void Lifecycle::SetEnabled(Component& c, bool enabled) {
    if (c._enabled == enabled) return;
    c._enabled = enabled;
    if (c._gameObject->_constructing || !c._gameObject->ActiveInHierarchy() || !c._awoken) return;
    if (enabled) ActivateComponent(c);
    else DeactivateComponent(c);
}

void Lifecycle::RunStartQueue() {
    auto& s = Tracked();
    std::vector<Component*> queue;
    queue.swap(s.startQueue);
    auto indexOf = [](const Component* c) {
        const auto& comps = c->_gameObject->_components;
        for (size_t i = 0; i < comps.size(); ++i)
            if (comps[i].get() == c) return i;
        return comps.size();
    };
    std::stable_sort(queue.begin(), queue.end(), [&](const Component* a, const Component* b) {
        if (a->_gameObject != b->_gameObject) return a->_gameObject->_creationIndex < b->_gameObject->_creationIndex;
        return indexOf(a) < indexOf(b);
    });
    for (Component* c : queue) {
        c->_startQueued = false;
        if (c->_started || c->_destroyQueued || c->_gameObject->_destroyQueued || !c->_enabledCalled) continue;
        c->_started = true;
        List(*c);
        SafeHook(*c, "Start", [&] { c->Start(); });
    }
}

// From its first frame on, a component with a per-frame hook is in the list that calls it.
void Lifecycle::List(Component& c) {
    auto& s = Tracked();
    if (c._hasUpdate) s.updaters.Insert(c);
    if (c._hasLateUpdate) s.lateUpdaters.Insert(c);
    c._listed = c._hasUpdate || c._hasLateUpdate;
}

void Lifecycle::Unlist(const Component& c) {
    auto& s = Tracked();
    if (c._hasUpdate) s.updaters.Remove(c);
    if (c._hasLateUpdate) s.lateUpdaters.Remove(c);
}

// Only the components that have the hook, in the order of a walk over every object; one whose
// object a hook earlier in the pass deactivated is skipped, as is one freed meanwhile.
void Lifecycle::RunUpdate(bool late) {
    auto& s = Tracked();
    HookList& list = late ? s.lateUpdaters : s.updaters;
    list.Compact();
    size_t count = list.Size();
    for (size_t i = 0; i < count && i < list.Size(); ++i) {
        // Thousands of components lie far apart: ask for the next ones that are awake, then for
        // their objects, while this one runs. A hook may wake or rest others: ask each time.
        constexpr size_t kAhead = 4;
        const uint32_t epoch = WakeEpoch(s);
        if (i + 2 * kAhead < list.Size() && !list.Resting(i + 2 * kAhead, epoch))
            __builtin_prefetch(list.At(i + 2 * kAhead));
        if (i + kAhead < list.Size() && !list.Resting(i + kAhead, epoch))
            if (const Component* next = list.At(i + kAhead)) {
                __builtin_prefetch(next->_gameObject);
                // A hook's own fields lie past the base's: the next two lines as well.
                __builtin_prefetch(reinterpret_cast<const char*>(next) + 64);
                __builtin_prefetch(reinterpret_cast<const char*>(next) + 128);
            }
        if (list.Resting(i, epoch)) continue;
        Component* c = list.At(i);
        if (!c || !c->_started || !c->_enabledCalled || !c->_gameObject->ActiveInHierarchy()) continue;
        if (late) SafeHook(*c, "LateUpdate", [&] { c->LateUpdate(); });
        else SafeHook(*c, "Update", [&] { c->Update(); });
    }
}

void Lifecycle::Rest(const Component& c) {
    if (!c._listed) return;
    auto& s = Tracked();
    const uint32_t epoch = WakeEpoch(s);
    if (c._hasUpdate) s.updaters.Rest(c, epoch);
    if (c._hasLateUpdate) s.lateUpdaters.Rest(c, epoch);
}

void Lifecycle::Wake(const Component& c) {
    if (!c._listed) return;
    auto& s = Tracked();
    if (c._hasUpdate) s.updaters.Wake(c);
    if (c._hasLateUpdate) s.lateUpdaters.Wake(c);
}

void Lifecycle::WakeAll() { NewWakeEpoch(Tracked()); }

void Lifecycle::Pause(bool paused) {
    // A pause hook may load a scene at once (this runs outside a frame), freeing objects.
    std::vector<HeldObject> objects;
    for (GameObject* go : Tracked().objects) objects.push_back({go, go->_creationIndex});
    const uint64_t frees = Tracked().frees;
    for (auto& q : objects) {
        for (size_t k = 0; StillLive(q, frees) && k < q.object->_components.size(); ++k) {
            if (!q.object->ActiveInHierarchy()) break;
            Component& c = *q.object->_components[k];
            if (c._enabledCalled) SafeHook(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
        }
    }
}

bool Lifecycle::FirstVisit(GameObject& object, uint64_t walk) {
    if (object._walk == walk) return false;
    object._walk = walk;
    return true;
}

void Lifecycle::QueueDestroy(GameObject& object) {
    if (object._destroyQueued) return;
    object._destroyQueued = true;
    Tracked().destroyObjects.push_back({&object, object.AliveToken()});
}

void Lifecycle::QueueDestroy(Component& component) {
    if (component._destroyQueued) return;
    component._destroyQueued = true;
    Tracked().destroyComponents.push_back({&component, component.AliveToken()});
}

void Lifecycle::DestroyComponentNow(Component& c) {
    DeactivateComponent(c);
    if (c._awoken) SafeHook(c, "OnDestroy", [&] { c.OnDestroy(); });
    Routines::StopAll(&c);
}

void Lifecycle::FreeSubtrees(const std::vector<GameObject*>& roots) {
    auto& s = Tracked();
    TeardownLists own;
    TeardownLists& lists = s.teardown.busy ? own : s.teardown;
    struct Busy {
        TeardownLists& lists;
        explicit Busy(TeardownLists& l) : lists(l) { lists.busy = true; }
        ~Busy() {
            lists.live.clear();
            lists.doomed.clear();
            lists.busy = false;
        }
    } busy(lists);
    // Every doomed object runs OnDisable, then every one runs OnDestroy, and only then is any
    // freed: a hook may still read another doomed object it was handed (a scene's services).
    auto& live = lists.live;
    for (GameObject* root : roots) live.push_back({root, root->_creationIndex});
    const uint64_t frees = s.frees;
    ForEachDoomed(live, frees, lists.pending, [](GameObject& go) {
        go._destroyQueued = true;
        for (size_t k = 0; k < go._components.size(); ++k) DeactivateComponent(*go._components[k]);
    });
    ForEachDoomed(live, frees, lists.pending, [](GameObject& go) {
        for (size_t k = 0; k < go._components.size(); ++k) {
            Component& c = *go._components[k];
            if (c._awoken) SafeHook(c, "OnDestroy", [&] { c.OnDestroy(); });
            Routines::StopAll(&c);
        }
    });
    auto& doomed = lists.doomed;
    ForEachDoomed(live, frees, lists.pending, [&](GameObject& go) {
        go._freeing = true;
        doomed.push_back(&go);
    });
    // A root without a parent keeps the activity it has: nothing below it to work out again.
    for (auto& q : live)
        if (StillLive(q, frees) && q.object->_transform.Parent()) {
            q.object->_transform.DetachFromParent();
            q.object->RefreshActiveInHierarchy();
        }
    std::erase_if(s.objects, [](GameObject* go) { return go->_freeing; });
    std::erase_if(s.startQueue, [](Component* c) { return c->_gameObject->_freeing; });
    // Unlink children so each object's destructor frees only itself.
    for (GameObject* go : doomed) go->_transform._children.clear();
    s.frees += doomed.size();
    std::erase_if(s.owned, [](const std::unique_ptr<GameObject>& go) { return go->_freeing; });
}

void Lifecycle::DestroyRoots(bool persistent) {
    auto& s = Tracked();
    // Newest first, so that nothing outlives what it was handed; again for any object a hook
    // made meanwhile, within a bounded number of rounds.
    for (int round = 0; round < 64; ++round) {
        std::vector<GameObject*> roots;
        for (auto it = s.objects.rbegin(); it != s.objects.rend(); ++it)
            if (!(*it)->_transform.Parent() && (*it)->_persistent == persistent) roots.push_back(*it);
        if (roots.empty()) return;
        FreeSubtrees(roots);
    }
    Log::Error("Objects kept being created while their scene was unloaded");
}

void Lifecycle::DestroyQueuedComponents() {
    auto& s = Tracked();
    std::vector<QueuedComponent> comps;
    comps.swap(s.destroyComponents);
    for (auto& q : comps) {
        if (q.alive.expired()) continue;
        Component& c = *q.component;
        DestroyComponentNow(c);
        GameObject& go = *c._gameObject;
        std::erase_if(s.startQueue, [&](Component* p) { return p == &c; });
        for (size_t i = 0; i < go._components.size(); ++i)
            if (go._components[i].get() == &c) {
                // Out of both lists before its destructor runs, which may still scan them.
                std::unique_ptr<Component> doomed = std::move(go._components[i]);
                go._components.erase(go._components.begin() + static_cast<std::ptrdiff_t>(i));
                go._componentSlots.erase(go._componentSlots.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    }
}

void Lifecycle::DestroyQueuedObjects() {
    std::vector<QueuedObject> objs;
    objs.swap(Tracked().destroyObjects);
    std::vector<GameObject*> roots;
    for (auto& q : objs)
        if (!q.alive.expired()) roots.push_back(q.object);
    if (!roots.empty()) FreeSubtrees(roots);
}

void Lifecycle::ProcessDestroyQueue() {
    auto& s = Tracked();
    // Hooks may destroy more; a bounded number of rounds keeps a bad hook from looping forever.
    for (int round = 0; round < 64 && (!s.destroyObjects.empty() || !s.destroyComponents.empty()); ++round) {
        DestroyQueuedComponents();
        DestroyQueuedObjects();
    }
}

void Lifecycle::DestroyImmediate(GameObject& object) { FreeSubtrees({&object}); }

void Lifecycle::DestroyAll() {
    auto& s = Tracked();
    // Scene objects first, then the persistent ones whose services they use.
    DestroyRoots(false);
    DestroyRoots(true);
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    s.startQueue.clear();
}

void Lifecycle::DestroySceneObjects() { DestroyRoots(false); }

} // namespace Engine
