#pragma once
// Shared reading rules of the settings assets: keys are the record's field names, a missing key
// keeps the default, an unknown key is a content error (it is almost always a typo), templates
// are {"prefab": "prefabs/X.json"} or null.
#include "Model/Data/JsonFields.h"

#include <engine/content/Assets.h>
#include <engine/content/Json.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

namespace CompositionRoot::Settings::detail {

void RequireObject(const Engine::Json& j, const char* record);
void CheckKeys(const Engine::Json& j, const char* record, std::initializer_list<const char*> known);
Engine::PrefabRef ReadTemplate(const Engine::Json& j);
std::vector<Engine::PrefabRef> ReadTemplates(const Engine::Json& j);

template <class T> void ReadIfPresent(const Engine::Json& j, const char* key, T& out) {
    // Plain values follow the strict rules of every other record (no true for 1, no infinity).
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int32_t> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, std::string>) {
        Model::Data::ReadMember(j, key, out);
    } else {
        auto it = j.find(key);
        if (it == j.end()) return;
        try {
            if constexpr (std::is_same_v<T, Engine::PrefabRef>)
                out = ReadTemplate(*it);
            else if constexpr (std::is_same_v<T, std::vector<Engine::PrefabRef>>)
                out = ReadTemplates(*it);
            else
                out = it->template get<T>();
        } catch (const Engine::Json::exception& e) {
            throw Engine::ContentException(std::string("\"") + key + "\": " + e.what());
        } catch (const Engine::ContentException& e) {
            throw Engine::ContentException(std::string("\"") + key + "\": " + e.what());
        }
    }
}

} // namespace CompositionRoot::Settings::detail
