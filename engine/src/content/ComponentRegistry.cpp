/*
 * Keeps one description per component type, found by short name, qualified name or C++ type. The
 * type map owns the descriptions and the name map points into it, so both must be updated
 * together, as Add does.
 */
#include "engine/content/ComponentRegistry.h"

namespace Engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::Add(ComponentType type) {
    auto owned = std::make_unique<ComponentType>(std::move(type));
    ComponentType* raw = owned.get();
    // The same type may be added again; a different type under a taken short name is refused
    // before anything is stored.
    if (auto it = _byName.find(raw->name); it != _byName.end() && it->second->type != raw->type)
        throw InvalidOperationException("Two component types share the name '" + raw->name + "': " +
                                        it->second->qualifiedName + " and " + raw->qualifiedName);
    _byName[raw->name] = raw;
    _byName[raw->qualifiedName] = raw;
    // Adding a type again destroys its earlier description here, after the names have moved to the
    // new one. References kept from the first Add then dangle.
    _byType[raw->type] = std::move(owned);
    return *raw;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
    // Looks up the object's exact runtime type: an unregistered subclass gives null, not its
    // base's entry.
    return Find(std::type_index(typeid(component)));
}

bool ComponentRegistry::IsOfType(const Component& component, const std::string& name) const {
    auto it = _isA.find(name);
    // A name with no stored test answers false instead of throwing.
    return it != _isA.end() && it->second(component);
}

} // namespace Engine
