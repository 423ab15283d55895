/*
 * Keeps a shader name and four maps of named values: floats, colours, vectors and textures. Asset
 * files and descriptions built in code are both filled in through ReadFrom, which lays the JSON
 * over what the material already has. Reading a name that is not there gives zero or an empty
 * string, not an error.
 */
#include "engine/render/Material.h"

#include "engine/content/Assets.h"
#include "engine/content/Json.h"

#include <filesystem>

namespace Engine {

namespace {
template <class T> void ReadGroup(JsonObject& d, const char* key, std::map<std::string, T>& out) {
    auto group = d.Find(key);
    // A missing group and a null one both leave the map as it is.
    if (!group || group->IsNull()) return;
    JsonObject named(*group);
    // Replaces entries of the same name and keeps the others.
    for (auto p = group->Raw().begin(); p != group->Raw().end(); ++p) out[p.key()] = named.Require(p.key()).As<T>();
    named.Finish();
}
} // namespace

Material::Material(std::string name, std::string shader) : _shader(std::move(shader)) {
    Name(std::move(name));
}

float Material::GetFloat(const std::string& name) const {
    // Uses find because operator[] would insert a missing name and cannot be called in a const
    // method.
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.f : it->second;
}

Color Material::GetColor(const std::string& name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? Color(0) : it->second;
}

glm::vec4 Material::GetVector(const std::string& name) const {
    auto it = _vectors.find(name);
    return it == _vectors.end() ? glm::vec4(0) : it->second;
}

std::string Material::GetTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? std::string() : it->second;
}

// The maps are copied, so changes to the clone do not reach the original. A material named "Stone"
// gives "Stone (Instance)".
std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(Name() + " (Instance)", _shader);
    copy->_floats = _floats;
    copy->_colors = _colors;
    copy->_vectors = _vectors;
    copy->_textures = _textures;
    return copy;
}

void Material::ReadFrom(const JsonValue& description) {
    JsonObject d(description);
    // Without a shader in the JSON, the one set by the constructor stays.
    if (auto shader = d.Find("shader"); shader && !shader->IsNull()) _shader = shader->As<std::string>();
    ReadGroup(d, "floats", _floats);
    ReadGroup(d, "colors", _colors);
    ReadGroup(d, "vectors", _vectors);
    ReadGroup(d, "textures", _textures);
    d.Finish();
}

std::shared_ptr<const Material> Material::FromAsset(const JsonValue& root) {
    auto m = std::make_shared<Material>(std::filesystem::path(root.File()).stem().string());
    m->ReadFrom(root);
    return m;
}

std::unique_ptr<Material> Material::FromJson(const std::string& name, const Json& description) {
    auto m = std::make_unique<Material>(name);
    m->ReadFrom(JsonValue(description, kBuiltInCode));
    return m;
}

SharedMaterialRef Material::Load(const std::string& relative) { return Assets::Load<Material>(relative); }

void Read(const JsonValue& value, SharedMaterialRef& out) {
    out = ReadAssetReference<Material>(value, "a material", "materials/X.json");
}

} // namespace Engine
