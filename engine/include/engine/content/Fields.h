#pragma once
// Reading designer fields from scene and template files.
//
// Values: numbers, booleans, strings, enums (as integers), [x, y(, z(, w))] vectors,
// rotations (Euler degrees or a quaternion), lists, {"ref": "id"(, "component": "Type")} for
// objects, transforms and components (or their interfaces), {"asset": "settings/X.json"} for
// settings assets, {"prefab": "prefabs/X.json"} for templates, lists of persistent calls, and
// any type with a from_json.
#include "engine/content/Assets.h"
#include "engine/core/Exceptions.h"
#include "engine/content/Json.h"
#include "engine/content/PersistentCalls.h"
#include "engine/core/Ref.h"

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Component;

// What a file being loaded knows: its name and the objects named by "id".
struct LoadContext {
    std::string file;
    std::map<std::string, GameObject*> ids;

    GameObject* FindObject(const std::string& id) const;
    // The component of the referenced object that the reference names, or the first one.
    Component* FindComponent(const Json& reference, const std::function<bool(Component&)>& accepts) const;
    PersistentCalls::Call ResolveCall(const Json& call) const;
    [[noreturn]] void Fail(const std::string& problem) const;
};

template <class T> void ReadValue(const Json& j, T& out, LoadContext& ctx);

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsSharedRecord : std::false_type {};
template <class T> struct IsSharedRecord<std::shared_ptr<T>> : std::bool_constant<!std::is_const_v<T>> {};
template <class T> struct IsRef<Ref<T>> : std::true_type {};

Transform* TransformOf(GameObject* go);

// A whole number that fits T; anything else (a fraction, 1e300, 3000000000 for an int) is a
// content error rather than a silently wrapped value.
template <class T> T ReadInteger(const Json& j, LoadContext& ctx) {
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(v);
    } else if (j.is_number_integer()) {
        auto v = j.get<int64_t>();
        if (v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
            (v < 0 || static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max())))
            return static_cast<T>(v);
    }
    ctx.Fail("expected a whole number that fits, got " + j.dump());
}

template <class T> T* ReadPointer(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
        if (!j.is_object() || !j.contains("ref")) ctx.Fail("expected {\"ref\": ...}, got " + j.dump());
        return ctx.FindObject(j.at("ref").get<std::string>());
    } else if constexpr (std::is_same_v<T, Transform>) {
        if (!j.is_object() || !j.contains("ref")) ctx.Fail("expected {\"ref\": ...}, got " + j.dump());
        return TransformOf(ctx.FindObject(j.at("ref").get<std::string>()));
    } else if constexpr (std::is_polymorphic_v<T>) {
        Component* c = ctx.FindComponent(j, [](Component& comp) { return dynamic_cast<T*>(&comp) != nullptr; });
        return c ? dynamic_cast<T*>(c) : nullptr;
    } else {
        // A plain struct: a settings asset.
        if (!j.is_object() || !j.contains("asset")) ctx.Fail("expected {\"asset\": ...}, got " + j.dump());
        return const_cast<T*>(&Assets::Settings<std::remove_const_t<T>>(j.at("asset").get<std::string>()));
    }
}
} // namespace detail

template <class T> void ReadValue(const Json& j, T& out, LoadContext& ctx) {
    try {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            out = detail::ReadInteger<T>(j, ctx);
        } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            out = j.get<T>();
        } else if constexpr (std::is_enum_v<T>) {
            out = static_cast<T>(detail::ReadInteger<std::underlying_type_t<T>>(j, ctx));
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            out = ToVec2(j);
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            out = ToVec3(j);
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            out = ToVec4(j);
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            out = ToQuat(j);
        } else if constexpr (std::is_same_v<T, PersistentCalls>) {
            if (!j.is_array()) ctx.Fail("expected a list of calls, got " + j.dump());
            out = PersistentCalls{};
            for (const auto& call : j) out.AddCall(ctx.ResolveCall(call));
        } else if constexpr (std::is_same_v<T, PrefabRef>) {
            if (j.is_null()) out = nullptr;
            else if (!j.is_object() || !j.contains("prefab")) ctx.Fail("expected {\"prefab\": ...}, got " + j.dump());
            else out = Assets::LoadPrefab(j.at("prefab").get<std::string>());
        } else if constexpr (detail::IsVector<T>::value) {
            if (!j.is_array()) ctx.Fail("expected a list, got " + j.dump());
            T list;
            list.reserve(j.size());
            for (const auto& item : j) {
                typename T::value_type v{};
                ReadValue(item, v, ctx);
                list.push_back(std::move(v));
            }
            out = std::move(list);
        } else if constexpr (detail::IsSharedRecord<T>::value) {
            // A record the object shares with others (a save record): a fresh one per object.
            if (j.is_null()) {
                out = nullptr;
            } else {
                auto record = std::make_shared<typename T::element_type>();
                ReadValue(j, *record, ctx);
                out = std::move(record);
            }
        } else if constexpr (detail::IsRef<T>::value) {
            using Target = std::remove_pointer_t<decltype(out.Get())>;
            out = detail::ReadPointer<Target>(j, ctx);
        } else if constexpr (std::is_pointer_v<T>) {
            out = detail::ReadPointer<std::remove_pointer_t<T>>(j, ctx);
        } else {
            from_json(j, out);
        }
    } catch (const Json::exception& e) {
        ctx.Fail(std::string("bad value ") + j.dump() + ": " + e.what());
    }
}

} // namespace Engine
