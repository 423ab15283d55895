/*
 * Keeps a template's JSON and builds a new object tree from it on each call. The public overloads
 * differ in whether they place the root and whether a failure is thrown or logged; all of them end
 * in Build, which runs an ObjectBuilder through its stages and abandons the tree if one fails
 * before waking.
 */
#include "engine/content/Prefab.h"

#include "engine/content/Json.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace Engine {

Prefab::Prefab(std::string path, Json root)
    : _path(std::move(path)), _root(std::make_shared<const Json>(std::move(root))) {}

// Copies both path and JSON, so the template does not depend on the document it was read from.
std::shared_ptr<const Prefab> Prefab::FromAsset(const JsonValue& root) {
    // Read strictly when a copy is built: a bad template fails where it is used, naming itself.
    return std::make_shared<const Prefab>(std::string(root.File()), root.Raw());
}

GameObject* Prefab::InstantiateOrThrow(DiContainer* container, Transform* parent) const {
    return Build(container, parent, nullptr);
}

GameObject* Prefab::InstantiateOrThrow(DiContainer* container, const glm::vec3& position, const glm::quat& rotation,
                                       Transform* parent) const {
    const Placement placement{position, rotation};
    return Build(container, parent, &placement);
}

GameObject* Prefab::Instantiate(DiContainer* container, Transform* parent) const {
    return BuildOrLog(container, parent, nullptr);
}

GameObject* Prefab::Instantiate(DiContainer* container, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) const {
    const Placement placement{position, rotation};
    return BuildOrLog(container, parent, &placement);
}

GameObject* Prefab::BuildOrLog(DiContainer* container, Transform* parent, const Placement* placement) const {
    GameObject* made = nullptr;
    // made is set only when Build returns, so after a logged failure the caller gets null.
    LogExceptions("Cannot instantiate a template", [&] { made = Build(container, parent, placement); });
    return made;
}

GameObject* Prefab::Build(DiContainer* container, Transform* parent, const Placement* placement) const {
    ObjectBuilder builder;
    try {
        GameObject* go = builder.Create(JsonValue(*_root, _path), parent);
        // Overrides the position and rotation from the template but leaves its scale. Done before
        // the fields are read and the objects wake, so both see the root in its final place.
        if (placement) {
            go->transform().Position(placement->position);
            go->transform().Rotation(placement->rotation);
        }
        builder.ReadFields();
        builder.Inject(container);
    } catch (const ContentException&) {
        // Rethrown unchanged, as a ContentException already says where the content is wrong.
        builder.Abandon();
        throw;
    } catch (const std::exception& e) {
        // A service the template asked for is missing: still the template's failure, named so.
        builder.Abandon();
        throw ContentException("template " + _path + ": " + e.what());
    }
    // Outside the try block: once waking starts, hooks may have run and the tree can no longer be
    // taken back as if nothing had happened.
    builder.Wake();
    // Create ran once, so there is exactly one root.
    return builder.Roots().front();
}

} // namespace Engine
