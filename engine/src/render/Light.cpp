/*
 * Exposes the light's settings through reflection and takes its direction from the transform's
 * forward axis, so turning the object turns the light.
 */
#include "engine/render/Light.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Engine {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("lightType", &Light::_type)
        .Field("color", &Light::_color)
        .Field("intensity", &Light::_intensity)
        .Field("ambientColor", &Light::_ambientColor);
}

glm::vec3 Light::Direction() const { return transform().Forward(); }

} // namespace Engine
