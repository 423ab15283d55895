#pragma once
// Reading designer fields from scene and template files, by the rules of JsonValue.h.
//
// Values: plain values (numbers, booleans, strings, enumerations as their numbers, vectors,
// rotations), lists, {"ref": "id"(, "component": "Type")} for objects, transforms and components
// (or their interfaces), {"asset": "settings/X.json"} for settings assets, {"prefab":
// "prefabs/X.json"} for templates, lists of persistent calls, and any type with a
// Read(const JsonValue&, T&).
#include "engine/content/Assets.h"
#include "engine/content/JsonValue.h"
#include "engine/content/PersistentCalls.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Component;

// What a file being loaded knows: the objects it names by "id".
struct LoadContext {
    std::map<std::string, GameObject*> ids;

    // The object a {"ref": "id"} names.
    GameObject* FindObject(const JsonValue& reference) const;
    // The component of the referenced object that the reference names, or the first one accepted.
    Component* FindComponent(const JsonValue& reference, const std::function<bool(Component&)>& accepts) const;
    PersistentCalls::Call ResolveCall(const JsonValue& call) const;
};

template <class T> void ReadValue(const JsonValue& value, T& out, LoadContext& ctx);

namespace detail {
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};
template <class T> struct IsSharedRecord : std::false_type {};
template <class T> struct IsSharedRecord<std::shared_ptr<T>> : std::bool_constant<!std::is_const_v<T>> {};

Transform* TransformOf(GameObject* go);
// The path of {"asset": "settings/X.json"}.
std::string AssetPath(const JsonValue& value);

template <class T> T* ReadPointer(const JsonValue& v, LoadContext& ctx) {
    if (v.IsNull()) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        return ctx.FindObject(v);
    } else if constexpr (std::is_same_v<T, Transform>) {
        return TransformOf(ctx.FindObject(v));
    } else if constexpr (std::is_polymorphic_v<T>) {
        Component* c = ctx.FindComponent(v, [](Component& comp) { return dynamic_cast<T*>(&comp) != nullptr; });
        return c ? dynamic_cast<T*>(c) : nullptr;
    } else {
        // A plain struct: a settings asset.
        std::string path = AssetPath(v);
        using Asset = std::remove_const_t<T>;
        return const_cast<Asset*>(&WithContext([&] { return v.Where(); },
                                               [&]() -> const Asset& { return Assets::Settings<Asset>(path); }));
    }
}
} // namespace detail

template <class T> void ReadValue(const JsonValue& v, T& out, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, PersistentCalls>) {
        out = PersistentCalls{};
        for (const JsonValue& call : v.Items()) out.AddCall(ctx.ResolveCall(call));
    } else if constexpr (detail::IsVector<T>::value) {
        T list;
        for (const JsonValue& item : v.Items()) {
            typename T::value_type value{};
            ReadValue(item, value, ctx);
            list.push_back(std::move(value));
        }
        out = std::move(list);
    } else if constexpr (detail::IsSharedRecord<T>::value) {
        // A record the object shares with others (a save record): a fresh one per object.
        if (v.IsNull()) {
            out = nullptr;
        } else {
            auto record = std::make_shared<typename T::element_type>();
            ReadValue(v, *record, ctx);
            out = std::move(record);
        }
    } else if constexpr (detail::IsRef<T>::value) {
        out = detail::ReadPointer<std::remove_pointer_t<decltype(out.Get())>>(v, ctx);
    } else if constexpr (std::is_pointer_v<T>) {
        out = detail::ReadPointer<std::remove_pointer_t<T>>(v, ctx);
    } else {
        v.ReadTo(out);
    }
}

} // namespace Engine
