#pragma once
// A named thing in a scene: a transform, an active flag, a layer and components.
#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/space/Transform.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject : public Object {
public:
    // New objects belong to the runtime; remove them with Engine::Destroy.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    // Its own flag and every parent's, kept up to date as they change: frames ask it often.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void Layer(int layer) { _layer = layer; }
    const std::string& Tag() const { return _tag; }
    void Tag(std::string tag) { _tag = std::move(tag); }

    // This object or one above it was marked by Engine::Destroy; freed at the end of the frame.
    bool IsDestroyQueued() const;
    // Survives scene loads.
    bool IsPersistent() const;
    uint64_t CreationIndex() const { return _creationIndex; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    // T may be an interface: the first component that is a T.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const ComponentList& Components() const { return _components; }
    // Room for this many components, for a loader that knows how many it adds: thousands of
    // copies of a template keep no spare room.
    void ReserveComponents(size_t count);
    // Each component's type number, in the same order (the scans' index).
    const std::vector<uint32_t>& ComponentTypeSlots() const { return _componentSlots; }

private:
    friend class Lifecycle;
    friend class Transform;
    friend class TransformWatch;
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component, bool hasUpdate, bool hasLateUpdate);
    // Called after a reparent so that activation follows the new hierarchy.
    void OnParentChanged(bool wasActiveInHierarchy);
    // Works ActiveInHierarchy out again for this object and everything below it.
    void RefreshActiveInHierarchy();

    Transform _transform;
    ComponentList _components;
    std::vector<uint32_t> _componentSlots; // beside _components, kept in step with it
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyQueued = false;
    bool _persistent = false;
    bool _constructing = false; // built by a loader: hooks wait until construction ends
    bool _freeing = false;      // doomed, freed before the teardown in progress returns
    uint64_t _walk = 0;         // the last walk over doomed objects that visited it
    int _layer = 0;
    std::string _tag = "Untagged";
    uint64_t _creationIndex = 0;
    uint32_t _attachedCount = 0; // components ever attached: each one's place in order
};

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    static_cast<Component&>(*raw)._typeSlot = detail::ComponentTypeSlot<T>();
    Attach(std::move(component), Component::OverridesUpdate<T>(), Component::OverridesLateUpdate<T>());
    return raw;
}

template <class T> T* GameObject::GetComponent() const {
    return detail::FirstOfType<T>(_components, _componentSlots);
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    detail::AppendOfType(_components, _componentSlots, out);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform.Children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : _transform.Children())
        for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

// Queues the object (with its children) or the component for removal at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

} // namespace Engine
