/*
 * Turns content-relative paths into files, parsed JSON and shared assets. Resolve guards the way
 * in: reading, existence checks and cache keys all pass through it. Loaded assets sit in one
 * type-erased cache, where Cached looks up and Keep stores; the type saved beside each pointer
 * guards against reading it as something else.
 */
#include "engine/content/Assets.h"

#include "engine/content/Json.h"
#include "engine/content/Prefab.h"
#include "engine/core/Errors.h"

#include <map>

namespace Engine {

namespace {
// The pointer has lost its type, so the type recorded here must be the one it was made as.
struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<const void> asset;
};

std::filesystem::path& Root() {
    static std::filesystem::path root = "content";
    return root;
}
std::map<std::string, Entry>& Cache() {
    static std::map<std::string, Entry> cache;
    return cache;
}
} // namespace

void Assets::ContentRoot(const std::filesystem::path& root) {
    Root() = root;
    // Cached assets came from the old root. Those still referenced elsewhere live on through their
    // shared pointers.
    ClearCache();
}

const std::filesystem::path& Assets::ContentRoot() { return Root(); }

std::filesystem::path Assets::Resolve(const std::string& relative) {
    std::filesystem::path p(relative);
    // A Windows path such as "C:a.json" is not absolute but has a root name, and joining it could
    // discard the content root.
    if (relative.empty() || p.is_absolute() || p.has_root_name())
        throw ContentException("'" + relative + "': content paths must be relative to the content folder");
    // Refuses any ".." part, even in "a/../b.json", which would stay inside; a file name like
    // "..a" is fine.
    for (const auto& part : p)
        if (part == "..") throw ContentException("'" + relative + "': content paths may not leave the content folder");
    return Root() / p;
}

// A path that Resolve refuses counts as not existing.
bool Assets::Exists(const std::string& relative) {
    try {
        return std::filesystem::is_regular_file(Resolve(relative));
    } catch (const ContentException&) {
        return false;
    }
}

Json Assets::ReadJson(const std::string& relative, FileKind kind) {
    // Named as the content knows it, not by the machine's path.
    return ParseJson(ReadTextFile(Resolve(relative), kind, relative), relative, kind);
}

std::shared_ptr<const void> Assets::MakeFromFile(const std::string& relative, FileKind kind, const Maker& make) {
    // The document is a local that ends with this call, so the maker must not return an asset that
    // points into it.
    Json json = ReadJson(relative, kind);
    return make(JsonValue(json, relative));
}

PrefabRef Assets::LoadPrefab(const std::string& relative) { return Load<Prefab>(relative); }

namespace {
// Normalized, so "a/./b.json" and "a/b.json" share one entry.
std::string CacheKey(const std::string& relative) { return Assets::Resolve(relative).lexically_normal().string(); }
} // namespace

std::shared_ptr<const void> Assets::Cached(const std::string& relative, std::type_index type) {
    auto it = Cache().find(CacheKey(relative));
    if (it == Cache().end()) return nullptr;
    // A miss gives null, but a hit of another type throws, because the caller would otherwise cast
    // the pointer wrongly.
    if (it->second.type != type) throw ContentException(relative + ": asset already loaded as a different type");
    return it->second.asset;
}

void Assets::Keep(const std::string& relative, std::type_index type, std::shared_ptr<const void> asset) {
    Cache()[CacheKey(relative)] = Entry{type, std::move(asset)};
}

void Assets::ClearCache() { Cache().clear(); }

// Accepts a plain string or an object with an "asset" field; null gives no value, which is not an
// error.
std::optional<std::string> detail::AssetReference(const JsonValue& value, const char* what, const char* example) {
    if (value.IsNull()) return std::nullopt;
    if (value.Raw().is_string()) return value.As<std::string>();
    if (!value.Raw().is_object())
        value.Fail(std::string(what) + " is \"" + example + "\" or {\"asset\": \"" + example + "\"}, got " +
                   Excerpt(value.Raw()));
    JsonObject o(value);
    std::string path = o.Require("asset").As<std::string>();
    o.Finish();
    return path;
}

void Read(const JsonValue& value, PrefabRef& out) {
    if (value.IsNull()) {
        out = nullptr;
        return;
    }
    JsonObject o(value);
    std::string path = o.Require("prefab").As<std::string>();
    o.Finish();
    // Assigned after the load has returned, so a load that throws leaves the old reference in
    // place.
    out = WithContext([&] { return value.Where(); }, [&] { return Assets::LoadPrefab(path); });
}

} // namespace Engine
