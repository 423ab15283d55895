#pragma once
// A material: a shader name and named float, colour and vector parameters.
//
// Material assets are JSON files ({"shader": "Toon", "floats": {"_OutlineWidth": 0.6},
// "colors": {"_OutlineColor": [0, 0, 0, 1]}, "vectors": {"_Offset": [0, 0, 0, 0]},
// "textures": {"_MainTex": "sprites/Tiles.png"}}), loaded once by content path and shared
// read-only. Renderers hand out their own copies to change. Textures are PNG files named by
// content path; the front end loads them.
#include "engine/content/Files.h"
#include "engine/content/JsonFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <string>

namespace Engine {

class JsonValue;

class Material : public Object {
public:
    Material() = default;
    explicit Material(std::string name, std::string shader = {});

    const std::string& Shader() const { return _shader; }
    void Shader(std::string shader) { _shader = std::move(shader); }

    // Reading a parameter the material does not have gives zero; setting one adds it.
    bool HasFloat(const std::string& name) const { return _floats.count(name) > 0; }
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }

    bool HasColor(const std::string& name) const { return _colors.count(name) > 0; }
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Color& value) { _colors[name] = value; }

    bool HasVector(const std::string& name) const { return _vectors.count(name) > 0; }
    glm::vec4 GetVector(const std::string& name) const;
    void SetVector(const std::string& name, const glm::vec4& value) { _vectors[name] = value; }

    bool HasTexture(const std::string& name) const { return _textures.count(name) > 0; }
    // The content path of a texture, "" when the material has none by that name.
    std::string GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::string path) { _textures[name] = std::move(path); }

    bool HasProperty(const std::string& name) const {
        return HasFloat(name) || HasColor(name) || HasVector(name) || HasTexture(name);
    }

    const std::map<std::string, float>& Floats() const { return _floats; }
    const std::map<std::string, Color>& Colors() const { return _colors; }
    const std::map<std::string, glm::vec4>& Vectors() const { return _vectors; }
    const std::map<std::string, std::string>& Textures() const { return _textures; }

    // A separate copy with the same shader and parameters, named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;

    // A material file as above, named after the file; throws ContentException on a wrong shape
    // or an unknown key.
    static constexpr FileKind kAssetKind = FileKind::Material;
    static std::shared_ptr<const Material> FromAsset(const JsonValue& root);
    // The same for JSON built in code.
    static std::unique_ptr<Material> FromJson(const std::string& name, const Json& description);
    // The shared asset at a content path (Assets::Load).
    static std::shared_ptr<const Material> Load(const std::string& relative);

private:
    void ReadFrom(const JsonValue& description);

    std::string _shader;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
    std::map<std::string, glm::vec4> _vectors;
    std::map<std::string, std::string> _textures;
};

using SharedMaterialRef = std::shared_ptr<const Material>;

// A scene field naming a material asset: "materials/X.json" or {"asset": "materials/X.json"}.
void Read(const JsonValue& value, SharedMaterialRef& out);

} // namespace Engine
