/*
 * Owns an object's components and keeps its cached activity in step with its parents, while
 * Lifecycle runs the hooks that follow from a change. Components and their type slots lie in two
 * parallel lists that must change together. Destroying only queues the object or component.
 */
#include "engine/core/GameObject.h"

#include "core/Lifecycle.h"
#include "engine/core/HierarchyVersion.h"

namespace Engine {

GameObject::GameObject(std::string name) : _transform(*this) { Object::Name(std::move(name)); }

GameObject::~GameObject() {
    // Components go first, while the object they point at still exists.
    // Each leaves both lists before its destructor runs, which may still scan them.
    while (!_components.empty()) {
        // Newest first; the component dies at the end of each round, after both pops.
        std::unique_ptr<Component> last = std::move(_components.back());
        _components.pop_back();
        _componentSlots.pop_back();
    }
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    Lifecycle::Register(go);
    if (parent) {
        // A child of an object under construction joins it, so Attach holds its Awake back until
        // EndConstruction.
        if (parent->gameObject()._constructing) go->_constructing = true;
        go->_transform.SetParent(parent, false);
    }
    return go;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform.Parent();
    // Reads the parent's cached value, so a refresh must run from the top down.
    _activeInHierarchy = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    for (Transform* child : _transform.Children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Taken before the refresh for Lifecycle to compare: under an inactive parent both values are
    // false and no hook runs.
    bool was = _activeInHierarchy;
    _activeSelf = active;
    RefreshActiveInHierarchy();
    Lifecycle::OnActiveChanged(*this, was);
}

bool GameObject::IsDestroyQueued() const {
    // Queueing marks just the object itself, so a child learns of it from its parents.
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (t->gameObject()._destroyQueued) return true;
    return false;
}

bool GameObject::IsPersistent() const {
    const Transform* t = &_transform;
    while (t->Parent()) t = t->Parent();
    return t->gameObject()._persistent;
}

void GameObject::ReserveComponents(size_t count) {
    _components.reserve(count);
    _componentSlots.reserve(count);
}

void GameObject::Attach(std::unique_ptr<Component> component, bool hasUpdate, bool hasLateUpdate) {
    Component& c = *component;
    c._gameObject = this;
    // The count does not drop when a component is removed, so a later one still sorts after those
    // before it.
    c._attachOrder = _attachedCount++;
    c._hasUpdate = hasUpdate;
    c._hasLateUpdate = hasLateUpdate;
    _components.push_back(std::move(component));
    _componentSlots.push_back(c._typeSlot);
    HierarchyVersion::Advance();
    // Comes last because it may run Awake at once, which may look through both lists.
    Lifecycle::Attach(*this, c);
}

void GameObject::OnParentChanged(bool wasActiveInHierarchy) {
    RefreshActiveInHierarchy();
    Lifecycle::OnActiveChanged(*this, wasActiveInHierarchy);
}

void Destroy(GameObject* object) {
    if (object) Lifecycle::QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (component) Lifecycle::QueueDestroy(*component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Marked on the root, where IsPersistent and DestroyRoots read it, so the whole tree is kept.
    object->transform().Root().gameObject()._persistent = true;
}

} // namespace Engine
