#pragma once
// Builds objects from scene and template descriptions in two passes (objects and components,
// then fields, so that references can point forward), leaving them under construction until Wake.
//
// An object: {"name", "id", "active", "layer", "tag", "persistent", "transform": {"position",
// "rotation", "scale"}, "components": [{"type": "Name", "enabled": true, <fields>}],
// "children": [...]}. A child may instead be {"prefab": "prefabs/X.json"} with optional
// name/id/transform/active. Any other key is refused.
#include "engine/content/Fields.h"
#include "engine/content/JsonValue.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class DiContainer;
class GameObject;
class Transform;

class ObjectBuilder {
public:
    ObjectBuilder();
    ~ObjectBuilder();

    // Pass one for one object tree. Throws ContentException on a malformed description.
    GameObject* Create(const JsonValue& description, Transform* parent);
    // Pass two: every component's designer fields.
    void ReadFields();
    // Hands every built component its services (none without a container); may throw.
    void Inject(DiContainer* container);
    // Ends construction: Awake/OnEnable for every built root. After this there is no Abandon.
    void Wake();
    // Frees everything built so far (after an error), partial trees included.
    void Abandon();

    const std::vector<GameObject*>& Roots() const { return _roots; }

private:
    GameObject* CreateObject(const JsonValue& description, Transform* parent, int depth, LoadContext& ctx);
    GameObject* CreateFromTemplate(JsonObject& d, Transform* parent, int depth, LoadContext& ctx);
    GameObject* NewObject(JsonObject& d, Transform* parent, LoadContext& ctx);
    void ReadObjectSettings(JsonObject& d, GameObject& go, Transform* parent);
    void AddComponents(JsonObject& d, GameObject& go, LoadContext& ctx);
    void CreateChildren(JsonObject& d, GameObject& go, int depth, LoadContext& ctx);
    static void AddId(JsonObject& d, GameObject* object, LoadContext& ctx);
    static void ReadTransform(JsonObject& d, GameObject& go);
    static void ReadComponentFields(Component& component, const JsonValue& description, LoadContext& ctx);

    struct PendingFields {
        Component* component;
        JsonValue description;
        LoadContext* context;
    };
    LoadContext _ctx;
    std::deque<LoadContext> _nestedContexts; // nested templates keep their own ids
    std::vector<PrefabRef> _nested;          // keeps the descriptions that pending fields point into
    std::vector<GameObject*> _roots;
    // Each with its creation index, which tells it from a later object at its address.
    std::vector<std::pair<GameObject*, uint64_t>> _created;
    std::vector<PendingFields> _pending;
};

} // namespace Engine
