#pragma once
// Content on disk: the content root, settings assets (cached by path) and templates.
#include "engine/core/Exceptions.h"
#include "engine/content/Json.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Engine {

class Prefab;
using PrefabRef = std::shared_ptr<const Prefab>;

class Assets {
public:
    static void ContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();
    // A path inside the content root; absolute paths and ".." are refused.
    static std::filesystem::path Resolve(const std::string& relative);
    static bool Exists(const std::string& relative);
    static Json ReadJson(const std::string& relative);

    // A settings asset: a plain struct read once with from_json and shared read-only after.
    template <class T> static const T& Settings(const std::string& relative);
    static PrefabRef LoadPrefab(const std::string& relative);

    static void ClearCache();

private:
    struct Entry {
        std::type_index type = typeid(void);
        std::shared_ptr<const void> value;
    };
    static std::map<std::string, Entry>& Cache();
};

template <class T> const T& Assets::Settings(const std::string& relative) {
    auto& cache = Cache();
    auto it = cache.find(relative);
    if (it != cache.end()) {
        if (it->second.type != typeid(T))
            throw ContentException(relative + ": asset already loaded as a different type");
        return *static_cast<const T*>(it->second.value.get());
    }
    Json j = ReadJson(relative);
    auto value = std::make_shared<T>();
    try {
        from_json(j, *value);
    } catch (const Json::exception& e) {
        throw ContentException(relative + ": " + e.what());
    } catch (const ContentException& e) {
        throw ContentException(relative + ": " + e.what());
    }
    cache[relative] = Entry{typeid(T), value};
    return *value;
}

} // namespace Engine
