#pragma once
// Base of every behaviour attached to a game object. The runtime calls its hooks.
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"

#include <memory>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Transform;
class DiContainer;

// The components of one object, in the order they were added.
using ComponentList = std::vector<std::unique_ptr<Component>>;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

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
    const ComponentList& SiblingComponents() const;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false; // OnEnable ran and OnDisable did not yet
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
};

namespace detail {
// T may be an interface: a component counts when it is a T.
template <class T> T* FirstOfType(const ComponentList& list) {
    for (const auto& c : list)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> void AppendOfType(const ComponentList& list, std::vector<T*>& out) {
    for (const auto& c : list)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}
} // namespace detail

template <class T> T* Component::GetComponent() const { return detail::FirstOfType<T>(SiblingComponents()); }

template <class T> std::vector<T*> Component::GetComponents() const {
    std::vector<T*> out;
    detail::AppendOfType(SiblingComponents(), out);
    return out;
}

} // namespace Engine
