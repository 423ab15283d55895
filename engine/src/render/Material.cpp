#include "engine/render/Material.h"

#include "engine/content/Assets.h"
#include "engine/core/Exceptions.h"

#include <filesystem>

namespace Engine {

namespace {
std::map<std::string, SharedMaterialRef>& Cache() {
    static std::map<std::string, SharedMaterialRef> cache;
    return cache;
}

template <class T, class Read>
void ReadGroup(const Json& d, const char* key, std::map<std::string, T>& out, Read read) {
    auto it = d.find(key);
    if (it == d.end() || it->is_null()) return;
    if (!it->is_object())
        throw ContentException(std::string("\"") + key + "\" must be an object of named values");
    for (auto p = it->begin(); p != it->end(); ++p) {
        try {
            out[p.key()] = read(p.value());
        } catch (const ContentException& e) {
            throw ContentException(std::string(key) + "." + p.key() + ": " + e.what());
        } catch (const Json::exception& e) {
            throw ContentException(std::string(key) + "." + p.key() + ": " + e.what());
        }
    }
}

float ReadFloat(const Json& j) {
    if (!j.is_number()) throw ContentException("expected a number, got " + j.dump());
    return j.get<float>();
}
} // namespace

Material::Material(std::string name, std::string shader) : _shader(std::move(shader)) {
    Name(std::move(name));
}

float Material::GetFloat(const std::string& name) const {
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

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(Name() + " (Instance)", _shader);
    copy->_floats = _floats;
    copy->_colors = _colors;
    copy->_vectors = _vectors;
    return copy;
}

std::unique_ptr<Material> Material::FromJson(const std::string& name, const Json& d) {
    if (!d.is_object()) throw ContentException("a material must be a JSON object");
    auto m = std::make_unique<Material>(name);
    if (auto it = d.find("shader"); it != d.end() && !it->is_null()) {
        if (!it->is_string()) throw ContentException("\"shader\" must be a name");
        m->_shader = it->get<std::string>();
    }
    ReadGroup(d, "floats", m->_floats, ReadFloat);
    ReadGroup(d, "colors", m->_colors, [](const Json& j) { return ToVec4(j); });
    ReadGroup(d, "vectors", m->_vectors, [](const Json& j) { return ToVec4(j); });
    return m;
}

SharedMaterialRef Material::Load(const std::string& relative) {
    // Keyed by location so that two content roots never share an entry.
    std::string key = Assets::Resolve(relative).lexically_normal().string();
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    Json d = Assets::ReadJson(relative);
    std::string name = std::filesystem::path(relative).stem().string();
    SharedMaterialRef material;
    try {
        material = FromJson(name, d);
    } catch (const ContentException& e) {
        throw ContentException(relative + ": " + e.what());
    }
    cache[key] = material;
    return material;
}

void Material::ClearCache() {
    Cache().clear();
}

void from_json(const Json& j, SharedMaterialRef& out) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (j.is_string()) {
        out = Material::Load(j.get<std::string>());
        return;
    }
    if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
        out = Material::Load(j["asset"].get<std::string>());
        return;
    }
    throw ContentException("a material is \"materials/X.json\" or {\"asset\": \"materials/X.json\"}, got " +
                           j.dump());
}

} // namespace Engine
