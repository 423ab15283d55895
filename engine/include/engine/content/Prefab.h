#pragma once
// A template object read from a JSON file (an object description as ObjectBuilder.h reads it),
// shared by every copy made from it.
#include "engine/content/Files.h"
#include "engine/content/JsonFwd.h"
#include "engine/content/PrefabRef.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

namespace Engine {

class DiContainer;
class GameObject;
class Transform;
class JsonValue;

class Prefab {
public:
    static constexpr FileKind kAssetKind = FileKind::Template;
    static std::shared_ptr<const Prefab> FromAsset(const JsonValue& root);

    Prefab(std::string path, Json root);
    const std::string& Path() const { return _path; }
    const Json& Description() const { return *_root; }

    // A copy as a child of parent (top level when null); services come from the container
    // (none when null) before any Awake. Throws ContentException naming the template when it is
    // bad, leaving nothing behind.
    GameObject* InstantiateOrThrow(DiContainer* container, Transform* parent) const;
    GameObject* InstantiateOrThrow(DiContainer* container, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent) const;
    // The same, but a bad template is logged as one error line and gives null.
    GameObject* Instantiate(DiContainer* container, Transform* parent) const;
    GameObject* Instantiate(DiContainer* container, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent) const;

private:
    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    GameObject* Build(DiContainer* container, Transform* parent, const Placement* placement) const;
    GameObject* BuildOrLog(DiContainer* container, Transform* parent, const Placement* placement) const;

    std::string _path;
    std::shared_ptr<const Json> _root;
};

} // namespace Engine
