#pragma once
// Maps component type names used in scene files to factories, designer fields and hookable
// methods. A type describes itself in a static Reflect function:
//
//   static void Reflect(Engine::TypeBuilder<Toilet>& t) {
//       t.Field("_settings", &Toilet::_settings).Method("Unlock", &Toilet::Unlock);
//   }
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"

#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

struct ComponentType {
    std::string name;          // short name, as scene files use it
    std::string qualifiedName; // with namespaces, dot-separated
    std::type_index type = typeid(void);
    std::function<Component*(GameObject&)> create;
    std::map<std::string, std::function<void(Component&, const JsonValue&, LoadContext&)>> fields;
    std::map<std::string, std::function<void(Component&)>> methods;
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : _type(&type) {}

    // A designer field; a member of a base class of T works too.
    template <class U, class F> TypeBuilder& Field(const std::string& name, F U::*member) {
        static_assert(std::is_base_of_v<U, T>, "the field must belong to T or a base of T");
        _type->fields[name] = [member](Component& c, const JsonValue& value, LoadContext& ctx) {
            ReadValue(value, static_cast<U&>(static_cast<T&>(c)).*member, ctx);
        };
        return *this;
    }

    // A designer number that makes sense only from lowest to highest (a price, a speed).
    template <class U, class F>
    TypeBuilder& Field(const std::string& name, F U::*member, F lowest, F highest) {
        static_assert(std::is_base_of_v<U, T>, "the field must belong to T or a base of T");
        _type->fields[name] = [member, lowest, highest](Component& c, const JsonValue& value, LoadContext&) {
            static_cast<U&>(static_cast<T&>(c)).*member = InRange(value, lowest, highest);
        };
        return *this;
    }

    // A method that designer hooks may call by name.
    template <class U> TypeBuilder& Method(const std::string& name, void (U::*method)()) {
        static_assert(std::is_base_of_v<U, T>, "the method must belong to T or a base of T");
        _type->methods[name] = [method](Component& c) { (static_cast<U&>(static_cast<T&>(c)).*method)(); };
        return *this;
    }

private:
    ComponentType* _type;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Registers T under its short and qualified names; registering twice is harmless.
    template <class T> ComponentType& Register();

    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    // The registered type of a live component: the one registered for its exact dynamic type.
    const ComponentType* TypeOf(const Component& component) const;
    // Whether the component is of the named registered type or derives from it.
    bool IsOfType(const Component& component, const std::string& name) const;

private:
    ComponentType& Add(ComponentType type);
    std::map<std::string, ComponentType*> _byName;
    std::map<std::type_index, std::unique_ptr<ComponentType>> _byType;
    std::map<std::string, std::function<bool(const Component&)>> _isA;
};

template <class T> ComponentType& ComponentRegistry::Register() {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    if (auto it = _byType.find(typeid(T)); it != _byType.end()) return *it->second;
    ComponentType type;
    type.name = ShortTypeName<T>();
    type.qualifiedName = QualifiedTypeName<T>();
    type.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        type.create = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
    ComponentType& added = Add(std::move(type));
    _isA[added.name] = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    _isA[added.qualifiedName] = _isA[added.name];
    if constexpr (requires(TypeBuilder<T>& b) { T::Reflect(b); }) {
        TypeBuilder<T> builder(added);
        T::Reflect(builder);
    }
    return added;
}

} // namespace Engine
