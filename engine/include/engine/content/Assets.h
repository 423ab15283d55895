#pragma once
// Content on disk: the content root and the one cache of assets read from it.
#include "engine/content/Files.h"
#include "engine/content/JsonValue.h"
#include "engine/content/PrefabRef.h"
#include "engine/core/Errors.h"
#include "engine/core/Exceptions.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace Engine {

// How Load<T> makes a T from its file: a type with `static constexpr FileKind kAssetKind` and
// `static std::shared_ptr<const T> FromAsset(const JsonValue& root)` makes itself; any other type
// is a settings asset, a plain struct read with Read(const JsonValue&, T&).
template <class T>
concept MadeAsset = requires(const JsonValue& root) {
    { T::kAssetKind } -> std::convertible_to<FileKind>;
    { T::FromAsset(root) } -> std::convertible_to<std::shared_ptr<const T>>;
};

class Assets {
public:
    static void ContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();
    // A path inside the content root; absolute paths and ".." are refused.
    static std::filesystem::path Resolve(const std::string& relative);
    static bool Exists(const std::string& relative);
    // The parsed file, named in errors by its content path (callers include Json.h).
    static Json ReadJson(const std::string& relative, FileKind kind);

    // The asset at a content path, read once and shared read-only after; keyed by its location,
    // so that two spellings of one file share it and two content roots never do.
    template <class T> static std::shared_ptr<const T> Load(const std::string& relative);
    template <class T> static const T& Settings(const std::string& relative) { return *Load<T>(relative); }
    static PrefabRef LoadPrefab(const std::string& relative);

    static void ClearCache();

private:
    // Keyed by location; null when not loaded yet.
    static std::shared_ptr<const void> Cached(const std::string& relative, std::type_index type);
    static void Keep(const std::string& relative, std::type_index type, std::shared_ptr<const void> asset);
    // Reads and parses the file and makes the asset from its root, out of line so that the JSON
    // parser is compiled once.
    using Maker = std::function<std::shared_ptr<const void>(const JsonValue& root)>;
    static std::shared_ptr<const void> MakeFromFile(const std::string& relative, FileKind kind, const Maker& make);
    template <class T> static std::shared_ptr<const T> Make(const std::string& relative);
};

template <class T> std::shared_ptr<const T> Assets::Make(const std::string& relative) {
    std::shared_ptr<const void> made;
    if constexpr (MadeAsset<T>) {
        made = MakeFromFile(relative, T::kAssetKind,
                            [](const JsonValue& root) -> std::shared_ptr<const void> { return T::FromAsset(root); });
    } else {
        made = MakeFromFile(relative, FileKind::Settings, [](const JsonValue& root) -> std::shared_ptr<const void> {
            auto value = std::make_shared<T>();
            root.ReadTo(*value);
            return value;
        });
    }
    return std::static_pointer_cast<const T>(made);
}

template <class T> std::shared_ptr<const T> Assets::Load(const std::string& relative) {
    if (auto cached = Cached(relative, typeid(T))) return std::static_pointer_cast<const T>(cached);
    std::shared_ptr<const T> asset = Make<T>(relative);
    Keep(relative, typeid(T), asset);
    return asset;
}

namespace detail {
// The path of "dir/X.json" or {"asset": "dir/X.json"}; nothing for null. what names the kind
// ("a material is \"materials/X.json\" or ...") in the error.
std::optional<std::string> AssetReference(const JsonValue& value, const char* what, const char* example);
} // namespace detail

// A field naming a shared asset by path, as above; null for null. A file that cannot be read is an
// error naming the field too.
template <class T>
std::shared_ptr<const T> ReadAssetReference(const JsonValue& value, const char* what, const char* example) {
    auto path = detail::AssetReference(value, what, example);
    if (!path) return nullptr;
    return WithContext([&] { return value.Where(); }, [&] { return Assets::Load<T>(*path); });
}

} // namespace Engine
