#pragma once
// A light for the front end's scene pass: a directional light shining along its transform's
// forward axis (+Z), with a colour and intensity, and the ambient light of the scene it lights.
// A scene carries one; the front end lights with the first active one it finds.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace Engine {

template <class T> class TypeBuilder;
template <class E> struct EnumRange;

enum class LightType { Directional = 0 };

template <> struct EnumRange<LightType> {
    static constexpr LightType first = LightType::Directional, last = LightType::Directional;
};

class Light : public Component {
public:
    static void Reflect(TypeBuilder<Light>& t);

    LightType Type() const { return _type; }
    Engine::Color Color() const { return _color; }
    void Color(const Engine::Color& color) { _color = color; }
    // Never below 0.
    float Intensity() const { return _intensity > 0.f ? _intensity : 0.f; }
    void Intensity(float intensity) { _intensity = intensity; }
    Engine::Color AmbientColor() const { return _ambientColor; }
    void AmbientColor(const Engine::Color& color) { _ambientColor = color; }

    // The direction the light travels, in world space.
    glm::vec3 Direction() const;

private:
    LightType _type = LightType::Directional;
    Engine::Color _color{1.f, 0.96f, 0.9f, 1.f};
    float _intensity = 1.f;
    Engine::Color _ambientColor{0.4f, 0.42f, 0.46f, 1.f};
};

} // namespace Engine
