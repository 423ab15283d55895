#include "engine/content/Assets.h"

#include "engine/content/Prefab.h"
#include "engine/core/Runtime.h"

namespace Engine {

namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = "content";
    return root;
}
std::map<std::string, PrefabRef>& Prefabs() {
    static std::map<std::string, PrefabRef> prefabs;
    return prefabs;
}
} // namespace

void Assets::ContentRoot(const std::filesystem::path& root) {
    Root() = root;
    ClearCache();
}

const std::filesystem::path& Assets::ContentRoot() { return Root(); }

std::filesystem::path Assets::Resolve(const std::string& relative) {
    std::filesystem::path p(relative);
    if (relative.empty() || p.is_absolute() || p.has_root_name())
        throw ContentException("'" + relative + "': content paths must be relative to the content folder");
    for (const auto& part : p)
        if (part == "..") throw ContentException("'" + relative + "': content paths may not leave the content folder");
    return Root() / p;
}

bool Assets::Exists(const std::string& relative) {
    try {
        return std::filesystem::is_regular_file(Resolve(relative));
    } catch (const ContentException&) {
        return false;
    }
}

Json Assets::ReadJson(const std::string& relative) {
    std::filesystem::path path = Resolve(relative);
    try {
        return ReadJsonFile(path);
    } catch (const ContentException& e) {
        // Name the file as the content knows it, not by the machine's path.
        std::string what = e.what();
        std::string full = path.string();
        if (what.rfind(full, 0) == 0) what = relative + what.substr(full.size());
        throw ContentException(what);
    }
}

PrefabRef Assets::LoadPrefab(const std::string& relative) {
    auto& prefabs = Prefabs();
    auto it = prefabs.find(relative);
    if (it != prefabs.end()) return it->second;
    auto prefab = std::make_shared<Prefab>(relative, ReadJson(relative));
    prefabs[relative] = prefab;
    return prefab;
}

std::map<std::string, Assets::Entry>& Assets::Cache() {
    static std::map<std::string, Entry> cache;
    return cache;
}

void Assets::ClearCache() {
    Cache().clear();
    Prefabs().clear();
}

} // namespace Engine
