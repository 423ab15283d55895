#include "CompositionRoot/Settings/SettingsJson.h"

#include <engine/core/Exceptions.h>
#include <engine/content/Prefab.h>

namespace CompositionRoot::Settings::detail {

void RequireObject(const Engine::Json& j, const char* record) {
    if (!j.is_object()) throw Engine::ContentException(std::string(record) + " must be a JSON object");
}

void CheckKeys(const Engine::Json& j, const char* record, std::initializer_list<const char*> known) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool found = false;
        for (const char* k : known)
            found = found || it.key() == k;
        if (!found)
            throw Engine::ContentException(std::string(record) + " has no field \"" + it.key() + "\"");
    }
}

Engine::PrefabRef ReadTemplate(const Engine::Json& j) {
    if (j.is_null()) return nullptr;
    if (!j.is_object() || !j.contains("prefab") || !j.at("prefab").is_string())
        throw Engine::ContentException("expected {\"prefab\": \"prefabs/X.json\"}, got " + j.dump());
    return Engine::Assets::LoadPrefab(j.at("prefab").get<std::string>());
}

std::vector<Engine::PrefabRef> ReadTemplates(const Engine::Json& j) {
    if (!j.is_array()) throw Engine::ContentException("expected a list of templates, got " + j.dump());
    std::vector<Engine::PrefabRef> out;
    out.reserve(j.size());
    // A hole in a list would only fail later, when a customer is built from it.
    for (const auto& item : j) {
        if (item.is_null()) throw Engine::ContentException("a template list may not hold null");
        out.push_back(ReadTemplate(item));
    }
    return out;
}

} // namespace CompositionRoot::Settings::detail
