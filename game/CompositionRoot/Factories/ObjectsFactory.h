#pragma once
// Makes objects from templates during play through the level's container, so that their
// components get their services before their creation hooks run, like objects placed in the level.
#include <engine/content/Assets.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class DiContainer;
class GameObject;
class Transform;
} // namespace Engine

namespace CompositionRoot::Factories {

class ObjectsFactory {
public:
    explicit ObjectsFactory(Engine::DiContainer& container) : _container(&container) {}

    // A copy placed as the template says, as a child of defaultParent (top level when none).
    // Throws Engine::ArgumentException without a template and Engine::ContentException when the
    // template cannot be built.
    Engine::GameObject* Create(const Engine::PrefabRef& prefab, Engine::Transform* defaultParent = nullptr);
    // The same, placed at a world position and rotation.
    Engine::GameObject* Create(const Engine::PrefabRef& prefab, const glm::vec3& position,
                               const glm::quat& rotation, Engine::Transform* defaultParent = nullptr);

private:
    Engine::DiContainer* _container;
};

} // namespace CompositionRoot::Factories
