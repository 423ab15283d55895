/*
 * Turns references written in JSON into live objects, components and callable methods, using the
 * context's map from id to object. Every lookup goes through Lookup, which fails at the place
 * where an unknown id is written. The map must already hold the object, so references can be
 * resolved only after the objects of the same context have been created. Among an object's
 * components the first that fits wins, without any report of further matches.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

namespace Engine {

namespace {
// {"ref": "id"(, "component": "Type")}: the id and the type name (empty when not given).
std::pair<JsonValue, std::string> ReadReference(const JsonValue& reference, bool componentAllowed) {
    JsonObject o(reference);
    JsonValue id = o.Require("ref");
    std::string component;
    // Where a component makes no sense the key is not asked for, so under strict rules Finish
    // reports it as unknown.
    if (componentAllowed) o.Read("component", component);
    o.Finish();
    return {id, component};
}

// Takes the id as a JsonValue, not a string, so that a failure can name its key path.
GameObject* Lookup(const std::map<std::string, GameObject*>& ids, const JsonValue& id) {
    std::string name = id.As<std::string>();
    auto it = ids.find(name);
    if (it == ids.end()) id.Fail("reference to unknown id " + Quoted(name));
    return it->second;
}
} // namespace

GameObject* LoadContext::FindObject(const JsonValue& reference) const {
    return Lookup(ids, ReadReference(reference, false).first);
}

// A component must pass both tests: the type name, if one is given, and accepts, which stands for
// the field's own type. A named type that exists on the object but does not suit the field is
// therefore still refused.
Component* LoadContext::FindComponent(const JsonValue& reference, const std::function<bool(Component&)>& accepts) const {
    auto [id, wanted] = ReadReference(reference, true);
    GameObject* go = Lookup(ids, id);
    auto& registry = ComponentRegistry::Instance();
    for (const auto& c : go->Components()) {
        if (!wanted.empty() && !registry.IsOfType(*c, wanted)) continue;
        if (accepts(*c)) return c.get();
    }
    // Built by append: GCC 12 at -O2 warns falsely (-Wrestrict) on " " + std::string.
    std::string message = "object " + Quoted(id.As<std::string>()) + " has no component";
    if (!wanted.empty()) message.append(" ").append(Quoted(wanted));
    reference.Fail(message.append(" of the field's type"));
}

// Here the target is a plain id string, not a {"ref": ...} object. Without "component", every
// component of the object is searched for the method.
PersistentCalls::Call LoadContext::ResolveCall(const JsonValue& call) const {
    JsonObject o(call);
    JsonValue targetValue = o.Require("target");
    std::string method = o.Require("method").As<std::string>();
    std::string typeName;
    o.Read("component", typeName);
    o.Finish();
    std::string target = targetValue.As<std::string>();
    GameObject* go = Lookup(ids, targetValue);
    auto& registry = ComponentRegistry::Instance();
    for (const auto& c : go->Components()) {
        if (!typeName.empty() && !registry.IsOfType(*c, typeName)) continue;
        // The named type's method first, then the component's own registered type.
        const ComponentType* types[] = {typeName.empty() ? nullptr : registry.Find(typeName), registry.TypeOf(*c)};
        // If the named type and the component's registered type both have the method, the named
        // type's entry is taken. A null entry means that no type was named or the registry has
        // none.
        for (const ComponentType* type : types) {
            if (!type) continue;
            auto m = type->methods.find(method);
            if (m == type->methods.end()) continue;
            // Stored as a Ref, which PersistentCalls::Invoke asks for a live component before it
            // calls the method.
            return {Ref<Component>(c.get()), m->second};
        }
    }
    call.Fail("no method " + Quoted(method) + " on " + (typeName.empty() ? std::string("any component") : Quoted(typeName)) +
              " of object " + Quoted(target));
}

namespace detail {
Transform* TransformOf(GameObject* go) { return go ? &go->transform() : nullptr; }

// Reads {"asset": "path"} and returns the path without loading anything.
std::string AssetPath(const JsonValue& value) {
    JsonObject o(value);
    std::string path = o.Require("asset").As<std::string>();
    o.Finish();
    return path;
}
} // namespace detail

} // namespace Engine
