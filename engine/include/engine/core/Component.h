#pragma once
// Base of every behaviour attached to a game object. The runtime calls its hooks.
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Transform;
class DiContainer;

// The components of one object, in the order they were added.
using ComponentList = std::vector<std::unique_ptr<Component>>;

namespace detail {
// A small number of its own for every component type, given as the first of its kind is added;
// the type's typeid is kept by number.
uint32_t NextComponentTypeSlot(const std::type_info& type);
const std::type_info* ComponentTypeOfSlot(uint32_t slot);
template <class T> uint32_t ComponentTypeSlot() {
    static const uint32_t slot = NextComponentTypeSlot(typeid(T));
    return slot;
}
template <class T> T* As(Component* c);
} // namespace detail

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    // Called as its object is, unless given a name of its own: thousands of components of one
    // template keep no copy of their object's name.
    using Object::Name;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void Enabled(bool value);
    bool IsActiveAndEnabled() const;

    // Handed-in services: override to resolve fields from the container. Runs before Awake.
    virtual void Inject(DiContainer&) {}

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;

    RoutineHandle StartRoutine(Routine routine) { return Routines::Start(this, std::move(routine)); }
    void StopRoutine(RoutineHandle& handle) {
        Routines::Stop(handle);
        handle = {};
    }
    void StopAllRoutines() { Routines::StopAll(this); }

    // A component whose per-frame work is done until something it watches changes: frames skip
    // its Update and LateUpdate until it is woken (by Wake, by any change to the hierarchy, by
    // being enabled again, or by a TransformWatch it set).
    void Rest() const;
    void Wake() const;

    // Whether T replaces the empty Update / LateUpdate: frames call only those that it does. A
    // hook T declares out of this base's reach (protected or private) is its own by definition.
    template <class T> static constexpr bool OverridesUpdate() {
        if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        else return true;
    }
    template <class T> static constexpr bool OverridesLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        else return true;
    }

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class HookList;
    friend class Routines;
    template <class T> friend T* detail::As(Component* c);
    const ComponentList& SiblingComponents() const;
    const std::vector<uint32_t>& SiblingTypeSlots() const;

    GameObject* _gameObject = nullptr;
    uint32_t _attachOrder = 0; // place among the object's components, never reused
    uint32_t _typeSlot = 0;    // the number of the type it was added as
    bool _hasUpdate = false;
    bool _hasLateUpdate = false;
    bool _listed = false;     // in the frame's hook lists (started, with a hook)
    bool _ranRoutines = false; // owns or owned a routine: only then is there one to stop
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable did not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
};

namespace detail {
// By type number: 1 when components of that type are known not to be a T.
template <class T> std::vector<uint8_t>& NotT() {
    static std::vector<uint8_t> notT;
    return notT;
}
template <class T> bool KnownNotT(uint32_t slot) {
    const auto& notT = NotT<T>();
    return slot < notT.size() && notT[slot];
}

// The component as a T, or null. Scans over every component ask this often, and most answers
// are no: a type found not to be a T is remembered by its number. The answer is learnt only
// from a component whose type is still the one it was added as (not one being destroyed), and a
// yes is still worked out by dynamic_cast, which knows where the T sits in the object.
template <class T> T* As(Component* c) {
    uint32_t slot = c->_typeSlot;
    if (KnownNotT<T>(slot)) return nullptr;
    T* t = dynamic_cast<T*>(c);
    if (!t && &typeid(*c) == ComponentTypeOfSlot(slot)) {
        auto& notT = NotT<T>();
        if (slot >= notT.size()) notT.resize(slot + 1, 0);
        notT[slot] = 1;
    }
    return t;
}

// T may be an interface: a component counts when it is a T. The type numbers sit beside the
// list (one per component, same order), so a scan reads no component it can rule out by number.
template <class T> T* FirstOfType(const ComponentList& list, const std::vector<uint32_t>& slots) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!KnownNotT<T>(slots[i]))
            if (auto* t = As<T>(list[i].get())) return t;
    return nullptr;
}

template <class T>
void AppendOfType(const ComponentList& list, const std::vector<uint32_t>& slots, std::vector<T*>& out) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!KnownNotT<T>(slots[i]))
            if (auto* t = As<T>(list[i].get())) out.push_back(t);
}
} // namespace detail

template <class T> T* Component::GetComponent() const {
    return detail::FirstOfType<T>(SiblingComponents(), SiblingTypeSlots());
}

template <class T> std::vector<T*> Component::GetComponents() const {
    std::vector<T*> out;
    detail::AppendOfType(SiblingComponents(), SiblingTypeSlots(), out);
    return out;
}

} // namespace Engine
