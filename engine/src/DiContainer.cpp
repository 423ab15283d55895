/*
 * Holds bindings from types to factories, resolves them to instances and injects whole object
 * trees. Bindings are owned by the keyed map, while a second list of plain pointers remembers the
 * order they were added in. A resolve may reenter the container, because factories receive it as
 * their argument.
 */
#include "engine/DiContainer.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Runtime.h"

namespace Engine {

namespace detail {
// Opens the construction bracket that FinishInjectedObject closes; the two must be paired, with
// injection done before the bracket ends.
GameObject* NewInjectedObject(DiContainer& container, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    if (container.PersistentObjects()) DontDestroyOnLoad(go);
    Lifecycle::BeginConstruction(*go);
    return go;
}

void FinishInjectedObject(DiContainer& container, GameObject& object) {
    container.Inject(object);
    Lifecycle::EndConstruction(object);
}
} // namespace detail

DiContainer::DiContainer(DiContainer* parent) : _parent(parent) {}
DiContainer::~DiContainer() = default;

// A new binding starts without an identifier, so a second binding of the same type fits only once
// Rekey has given the first one its identifier.
detail::Binding* DiContainer::AddBinding(std::type_index type, std::string typeName) {
    Key key{type, ""};
    if (_bindings.count(key)) throw DiException("Type '" + typeName + "' is already bound (no identifier)");
    auto b = std::make_unique<detail::Binding>();
    b->type = type;
    b->typeName = std::move(typeName);
    detail::Binding* raw = b.get();
    _bindings.emplace(key, std::move(b));
    _order.push_back(raw);
    return raw;
}

void DiContainer::Rekey(detail::Binding* binding, const std::string& id) {
    Key oldKey{binding->type, binding->id};
    Key newKey{binding->type, id};
    if (oldKey == newKey) return;
    if (_bindings.count(newKey))
        throw DiException("Type '" + binding->typeName + "' is already bound with identifier '" + id + "'");
    // Moving the map node leaves the Binding at its address, so the pointers in _order stay valid.
    auto node = _bindings.extract(oldKey);
    node.key() = newKey;
    binding->id = id;
    _bindings.insert(std::move(node));
}

detail::Binding* DiContainer::Find(std::type_index type, const std::string& id) const {
    auto it = _bindings.find(Key{type, id});
    return it == _bindings.end() ? nullptr : it->second.get();
}

void* DiContainer::ResolveBinding(detail::Binding& b) {
    // A null result is not remembered: the next resolve runs the factory again.
    if (b.instance) return b.instance.get();
    if (!b.factory) throw DiException("Binding of '" + b.typeName + "' has no source");
    // If A's factory resolves B and B's factory resolves A, the second visit to A finds the flag
    // set and throws instead of recursing forever.
    if (b.resolving) throw DiException("Circular dependency while resolving '" + b.typeName + "'");
    b.resolving = true;
    std::shared_ptr<void> made;
    try {
        made = b.factory(*this);
    } catch (...) {
        // Without this reset, a later retry would be reported as a circular dependency.
        b.resolving = false;
        throw;
    }
    b.resolving = false;
    void* raw = made.get();
    // The caller gets a plain pointer, so the container keeps transients alive too; every resolve
    // of one adds an entry.
    if (b.scope == BindingScope::Transient) _transients.push_back(std::move(made));
    else b.instance = std::move(made);
    return raw;
}

void DiContainer::Inject(GameObject& root) {
    // The size is read again on each pass, so components added during injection are injected as
    // well.
    for (size_t i = 0; i < root.Components().size(); ++i) root.Components()[i]->Inject(*this);
    auto children = root.transform().Children();
    for (Transform* child : children) Inject(child->gameObject());
}

void DiContainer::ResolveNonLazy() {
    // Works on a copy because a factory may add bindings, which could reallocate _order during the
    // loop.
    auto order = _order;
    for (detail::Binding* b : order)
        if (b->nonLazy) ResolveBinding(*b);
}

GameObject* DiContainer::InstantiatePrefab(const Prefab& prefab, Transform* parent) {
    return prefab.Instantiate(this, parent);
}

} // namespace Engine
