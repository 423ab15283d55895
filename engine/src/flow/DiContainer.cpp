/*
 * Stores bindings from a type and identifier to a factory, and makes or reuses instances according
 * to each binding's scope. ResolveBinding is the centre: it returns a kept instance, shares one
 * between Single bindings, or runs the factory, which gets this container and may resolve further
 * bindings through it. Inject passes the container to the components of an object tree, and the
 * detail helpers wrap that around creating a new object.
 */
#include "engine/flow/DiContainer.h"

#include "core/Lifecycle.h"
#include "engine/core/GameObject.h"
#include "engine/flow/MonoInstaller.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace detail {
namespace {
std::string IdentifierPart(const std::string& id) {
    return id.empty() ? std::string(" (no identifier)") : " with identifier '" + id + "'";
}
} // namespace

void ThrowReadOnly(const Binding& binding) {
    throw DiException("Type '" + binding.typeName + "' is bound read-only" + IdentifierPart(binding.id) +
                      "; resolve it as const");
}

// Leaves the object under construction, so its hooks stay held back until FinishInjectedObject
// ends it; the two calls belong together.
GameObject* NewInjectedObject(DiContainer& container, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    if (container.PersistentObjects()) DontDestroyOnLoad(go);
    Lifecycle::BeginConstruction(*go);
    return go;
}

void FinishInjectedObject(DiContainer& container, GameObject& object) {
    try {
        container.Inject(object);
    } catch (...) {
        // Never woken, so it may go at once; the resolve that asked for it fails.
        Runtime::DestroyImmediate(&object);
        throw;
    }
    // Comes after injection, so the first hooks already find their dependencies in place.
    Lifecycle::EndConstruction(object);
}
} // namespace detail

DiContainer::DiContainer(DiContainer* parent) : _parent(parent) {}
DiContainer::~DiContainer() = default;

// The binding lives on the heap, so the returned pointer survives later growth of the list.
detail::Binding* DiContainer::AddBinding(std::type_index type, std::string typeName, bool readOnly) {
    auto b = std::make_unique<detail::Binding>();
    b->type = type;
    b->typeName = std::move(typeName);
    b->readOnly = readOnly;
    _bindings.push_back(std::move(b));
    return _bindings.back().get();
}

// Searches the whole list instead of stopping at a match, because a second match must throw.
// Returns null if nothing matches; the parent is not consulted here.
detail::Binding* DiContainer::Find(std::type_index type, const std::string& id) const {
    detail::Binding* found = nullptr;
    for (const auto& b : _bindings) {
        if (b->type != type || b->id != id) continue;
        if (found)
            throw DiException("Type '" + b->typeName + "' is bound more than once" +
                              detail::IdentifierPart(id));
        found = b.get();
    }
    return found;
}

// Called for its exception alone: Find throws on a duplicate type and identifier.
void DiContainer::CheckBindings() const {
    for (const auto& b : _bindings)
        Find(b->type, b->id);
}

void* DiContainer::ResolveBinding(detail::Binding& b) {
    if (b.instance) return b.instance.get();
    // Single is one instance per context for the type: bindings of it under other identifiers
    // share the one already made, except that a mutable binding never takes a read-only one's.
    // Cached bindings each make their own.
    if (b.scope == BindingScope::Single)
        for (const auto& other : _bindings)
            if (other.get() != &b && other->type == b.type && other->scope == BindingScope::Single &&
                other->instance && (b.readOnly || !other->readOnly)) {
                // With a mutable Single "a" already made, a read-only Single "b" of the same type
                // takes its instance; the other way round, "a" runs its own factory.
                b.instance = other->instance;
                return b.instance.get();
            }
    if (!b.factory) throw DiException("Binding of '" + b.typeName + "' has no source");
    if (b.resolving) throw DiException("Circular dependency while resolving '" + b.typeName + "'");
    // Set while the factory runs: if A needs B and B needs A, the second request for A finds the
    // flag and throws instead of recursing without end.
    b.resolving = true;
    std::shared_ptr<void> made;
    try {
        made = b.factory(*this);
    } catch (...) {
        // Cleared on failure as well, or a later attempt would be reported as circular.
        b.resolving = false;
        throw;
    }
    b.resolving = false;
    void* raw = made.get();
    // The caller gets a bare pointer, so the container has to hold the owner. Three resolves of a
    // Transient add three entries here.
    if (b.scope == BindingScope::Transient) _transients.push_back(std::move(made));
    else b.instance = std::move(made);
    return raw;
}

void DiContainer::Inject(GameObject& root) {
    // The size and element are read afresh each round, so components added during injection are
    // injected too.
    for (size_t i = 0; i < root.Components().size(); ++i) {
        Component* c = root.Components()[i].get();
        // A context injects its installers itself, before they install.
        if (dynamic_cast<MonoInstaller*>(c)) continue;
        c->Inject(*this);
    }
    auto children = root.transform().Children();
    for (Transform* child : children) Inject(child->gameObject());
}

void DiContainer::ResolveNonLazy() {
    // A factory may add bindings and so reallocate the list; walking copied pointers avoids broken
    // iterators, and bindings added meanwhile are not resolved in this pass.
    std::vector<detail::Binding*> order;
    for (const auto& b : _bindings) order.push_back(b.get());
    for (detail::Binding* b : order)
        if (b->nonLazy) ResolveBinding(*b);
}

std::vector<BindingDescription> DiContainer::Bindings() const {
    std::vector<BindingDescription> out;
    for (const auto& b : _bindings)
        out.push_back({b->typeName, b->id, b->scope, b->readOnly, b->nonLazy});
    return out;
}

} // namespace Engine
