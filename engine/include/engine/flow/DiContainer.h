#pragma once
// Dependency injection: services bound by type and optional identifier, resolved through a
// chain of parent containers. Components receive theirs in Component::Inject, before Awake.
// A service bound as `const T` (a read-only settings asset) resolves only as `const T`.
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class DiContainer;

enum class BindingScope { Transient, Single, Cached };

namespace detail {
struct Binding {
    std::type_index type = typeid(void);
    std::string typeName;
    std::string id;
    BindingScope scope = BindingScope::Transient;
    bool readOnly = false;
    bool nonLazy = false;
    bool resolving = false;
    std::function<std::shared_ptr<void>(DiContainer&)> factory;
    std::shared_ptr<void> instance;
};
// The untyped pointer a binding stores; a read-only binding never hands it out as mutable.
template <class T> void* Erase(T* p) {
    return const_cast<void*>(static_cast<const void*>(p));
}
[[noreturn]] void ThrowReadOnly(const Binding& binding);
// Creates a component of type T on a new object, injected before its Awake.
GameObject* NewInjectedObject(DiContainer& container, const std::string& name);
void FinishInjectedObject(DiContainer& container, GameObject& object);
} // namespace detail

// What one binding of a container is, as tools and tests read it back.
struct BindingDescription {
    std::string typeName; // qualified, without const
    std::string id;
    BindingScope scope = BindingScope::Transient;
    bool readOnly = false; // bound as const T
    bool nonLazy = false;
};

template <class T> class BindingBuilder {
public:
    BindingBuilder(DiContainer& container, detail::Binding* binding) : _container(&container), _binding(binding) {}

    BindingBuilder& WithId(const std::string& id);
    // The given object itself is handed out; the container does not own it.
    BindingBuilder& FromInstance(T* instance);
    // The container makes one; a constructor taking DiContainer& gets the container.
    template <class TConcrete = T> BindingBuilder& FromNew();
    // A new object named after the type, with this component on it.
    template <class TConcrete = T> BindingBuilder& FromNewComponentOnNewGameObject();
    BindingBuilder& AsSingle();
    BindingBuilder& AsCached();
    BindingBuilder& AsTransient();
    // Created as soon as the context is built, even if nobody asks for it.
    BindingBuilder& NonLazy();

private:
    DiContainer* _container;
    detail::Binding* _binding;
};

class DiContainer {
public:
    explicit DiContainer(DiContainer* parent = nullptr);
    ~DiContainer();
    DiContainer(const DiContainer&) = delete;
    DiContainer& operator=(const DiContainer&) = delete;

    DiContainer* Parent() const { return _parent; }
    // Objects this container creates survive scene loads (the game-wide context).
    void PersistentObjects(bool value) { _persistentObjects = value; }
    bool PersistentObjects() const { return _persistentObjects; }

    template <class T> BindingBuilder<T> Bind();

    // Throws DiException naming the type and identifier when nothing is bound; both throw when
    // a service bound as const T is asked for as a mutable T.
    template <class T> T& Resolve(const std::string& id = "");
    template <class T> T* TryResolve(const std::string& id = "");

    // Hands every component of the object and its children its services.
    void Inject(GameObject& root);
    // Creates every binding marked NonLazy, in binding order.
    void ResolveNonLazy();
    // This container's own bindings (not its parents'), in binding order.
    std::vector<BindingDescription> Bindings() const;
    // Throws DiException naming the first type and identifier bound more than once here, so that
    // a context whose installers bind a service twice fails as it is built, not at some resolve.
    void CheckBindings() const;

private:
    template <class T> friend class BindingBuilder;
    detail::Binding* AddBinding(std::type_index type, std::string typeName, bool readOnly);
    // Throws when the type and identifier are bound more than once in this container.
    detail::Binding* Find(std::type_index type, const std::string& id) const;
    void* ResolveBinding(detail::Binding& binding);

    DiContainer* _parent;
    bool _persistentObjects = false;
    std::vector<std::unique_ptr<detail::Binding>> _bindings; // binding order
    std::vector<std::shared_ptr<void>> _transients;
};

template <class T> BindingBuilder<T> DiContainer::Bind() {
    using Plain = std::remove_cv_t<T>;
    detail::Binding* b = AddBinding(typeid(Plain), QualifiedTypeName<Plain>(), std::is_const_v<T>);
    BindingBuilder<T> builder(*this, b);
    if constexpr (std::is_default_constructible_v<Plain> || std::is_constructible_v<Plain, DiContainer&>)
        builder.FromNew();
    return builder;
}

template <class T> T* DiContainer::TryResolve(const std::string& id) {
    for (DiContainer* c = this; c; c = c->_parent)
        if (detail::Binding* b = c->Find(typeid(std::remove_cv_t<T>), id)) {
            if (b->readOnly && !std::is_const_v<T>) detail::ThrowReadOnly(*b);
            return static_cast<T*>(c->ResolveBinding(*b));
        }
    return nullptr;
}

template <class T> T& DiContainer::Resolve(const std::string& id) {
    if (T* t = TryResolve<T>(id)) return *t;
    throw DiException("Unable to resolve type '" + QualifiedTypeName<T>() + "'" +
                      (id.empty() ? std::string(" (no identifier)") : " with identifier '" + id + "'"));
}

template <class T> BindingBuilder<T>& BindingBuilder<T>::WithId(const std::string& id) {
    _binding->id = id;
    return *this;
}

template <class T> BindingBuilder<T>& BindingBuilder<T>::FromInstance(T* instance) {
    if (!instance)
        throw DiException("Binding of '" + _binding->typeName + "' from an empty instance" +
                          (_binding->id.empty() ? std::string() : " (identifier '" + _binding->id + "')"));
    _binding->factory = [instance](DiContainer&) {
        return std::shared_ptr<void>(std::shared_ptr<void>(), detail::Erase(instance));
    };
    if (_binding->scope == BindingScope::Transient) _binding->scope = BindingScope::Cached;
    return *this;
}

template <class T> template <class TConcrete> BindingBuilder<T>& BindingBuilder<T>::FromNew() {
    static_assert(std::is_convertible_v<TConcrete*, T*>, "FromNew<TConcrete> must produce a T");
    _binding->factory = [](DiContainer& c) -> std::shared_ptr<void> {
        using Made = std::remove_cv_t<TConcrete>;
        std::shared_ptr<Made> made;
        if constexpr (std::is_constructible_v<Made, DiContainer&>) made = std::make_shared<Made>(c);
        else if constexpr (std::is_default_constructible_v<Made>) made = std::make_shared<Made>();
        else throw DiException("Type '" + QualifiedTypeName<Made>() + "' cannot be made by the container");
        if constexpr (requires(Made & t) { t.Inject(c); }) made->Inject(c);
        T* asT = made.get();
        return std::shared_ptr<void>(made, detail::Erase(asT));
    };
    return *this;
}

template <class T> template <class TConcrete> BindingBuilder<T>& BindingBuilder<T>::FromNewComponentOnNewGameObject() {
    static_assert(std::is_convertible_v<TConcrete*, T*>, "the component must be a T");
    _binding->factory = [](DiContainer& c) -> std::shared_ptr<void> {
        using Made = std::remove_cv_t<TConcrete>;
        GameObject* go = detail::NewInjectedObject(c, ShortTypeName<Made>());
        Made* made = go->AddComponent<Made>();
        detail::FinishInjectedObject(c, *go);
        T* asT = made;
        // The object belongs to the runtime, not to the container.
        return std::shared_ptr<void>(std::shared_ptr<void>(), detail::Erase(asT));
    };
    if (_binding->scope == BindingScope::Transient) _binding->scope = BindingScope::Cached;
    return *this;
}

template <class T> BindingBuilder<T>& BindingBuilder<T>::AsSingle() {
    _binding->scope = BindingScope::Single;
    return *this;
}
template <class T> BindingBuilder<T>& BindingBuilder<T>::AsCached() {
    _binding->scope = BindingScope::Cached;
    return *this;
}
template <class T> BindingBuilder<T>& BindingBuilder<T>::AsTransient() {
    _binding->scope = BindingScope::Transient;
    return *this;
}
template <class T> BindingBuilder<T>& BindingBuilder<T>::NonLazy() {
    _binding->nonLazy = true;
    return *this;
}

} // namespace Engine
