#pragma once
// A template object read from a JSON file, and the builder that makes objects from scene and
// template descriptions.
//
// An object: {"name", "id", "active", "layer", "tag", "transform": {"position", "rotation",
// "scale"}, "components": [{"type": "Name", "enabled": true, <fields>}], "children": [...]}.
// A child may instead be {"prefab": "prefabs/X.json"} with optional name/transform/active.
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/content/Json.h"

#include <glm/gtc/quaternion.hpp>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class DiContainer;
class GameObject;
class Transform;

class Prefab {
public:
    Prefab(std::string path, Json root) : _path(std::move(path)), _root(std::move(root)) {}
    const std::string& Path() const { return _path; }
    const Json& Description() const { return _root; }

    // A copy as a child of parent (top level when null); services come from the container
    // (none when null) before any Awake. Returns null and logs an error when the template is bad.
    GameObject* Instantiate(DiContainer* container, Transform* parent) const;
    GameObject* Instantiate(DiContainer* container, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent) const;

private:
    struct Placement {
        glm::vec3 position;
        glm::quat rotation;
    };
    GameObject* Build(DiContainer* container, Transform* parent, const Placement* placement) const;

    std::string _path;
    Json _root;
};

// Builds objects from descriptions in two passes (objects and components, then fields, so that
// references can point forward), leaving them under construction until Wake.
class ObjectBuilder {
public:
    explicit ObjectBuilder(std::string file);
    ~ObjectBuilder();

    // Pass one for one object tree. Throws ContentException on a malformed description.
    GameObject* Create(const Json& description, Transform* parent);
    // Pass two: every component's designer fields.
    void ReadFields();
    // Hands every built component its services (none without a container); may throw.
    void Inject(DiContainer* container);
    // Ends construction: Awake/OnEnable for every built root. After this there is no Abandon.
    void Wake();
    // Frees everything built so far (after an error), partial trees included.
    void Abandon();

    const std::vector<GameObject*>& Roots() const { return _roots; }
    LoadContext& Context() { return _ctx; }

private:
    GameObject* CreateObject(const Json& description, Transform* parent, int depth, LoadContext& ctx);
    GameObject* CreateObjectUnchecked(const Json& description, Transform* parent, int depth, LoadContext& ctx);
    static void AddId(const std::string& id, GameObject* object, LoadContext& ctx);
    void ReadTransform(const Json& t, GameObject& go, LoadContext& ctx);

    struct PendingFields {
        Component* component;
        const Json* description;
        LoadContext* context;
    };
    LoadContext _ctx;
    std::deque<LoadContext> _nestedContexts; // nested templates keep their own ids
    std::vector<PrefabRef> _nested;          // keeps the descriptions that pending fields point into
    std::vector<GameObject*> _roots;
    std::vector<std::pair<GameObject*, std::weak_ptr<void>>> _created;
    std::vector<PendingFields> _pending;
};

} // namespace Engine
