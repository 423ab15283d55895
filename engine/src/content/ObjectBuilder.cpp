/*
 * Builds trees of game objects from JSON in stages, so that a component can refer to an object
 * described later in the file. Create makes the objects, registers their ids and queues component
 * descriptions; ReadFields fills in the queued fields, Inject passes the roots to the container
 * and Wake ends construction, in that order. Until Wake, Abandon can destroy everything made so
 * far. Each use of a nested template has its own LoadContext, which keeps its ids apart from those
 * of the file around it.
 */
#include "engine/content/ObjectBuilder.h"

#include "core/Lifecycle.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Files.h"
#include "engine/content/Json.h"
#include "engine/content/Prefab.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/flow/DiContainer.h"

namespace Engine {

namespace {
constexpr int kMaxNesting = 32;
} // namespace

ObjectBuilder::ObjectBuilder() = default;
ObjectBuilder::~ObjectBuilder() = default;

GameObject* ObjectBuilder::Create(const JsonValue& description, Transform* parent) {
    GameObject* go = CreateObject(description, parent, 0, _ctx);
    // Reached only when the whole tree was built; a partly built one is known only through
    // _created.
    _roots.push_back(go);
    return go;
}

GameObject* ObjectBuilder::CreateObject(const JsonValue& description, Transform* parent, int depth, LoadContext& ctx) {
    // The root is depth 0, so depth 32 still builds and 33 fails. A child that uses a template
    // takes two levels, its own and the template root's. A template whose root names itself makes
    // no object on the way, so the object limit in NewObject would not stop it.
    if (depth > kMaxNesting) description.Fail("objects nested too deeply (a template that contains itself?)");
    JsonObject d(description);
    if (d.Value().Raw().contains("prefab")) return CreateFromTemplate(d, parent, depth, ctx);
    GameObject* go = NewObject(d, parent, ctx);
    ReadObjectSettings(d, *go, parent);
    AddComponents(d, *go, ctx);
    CreateChildren(d, *go, depth, ctx);
    // Comes last because each step above asks for its own keys, and Finish refuses those not asked
    // for by then.
    d.Finish();
    return go;
}

// A copy of a template in place of a child: its own ids, and the few settings a child may change.
GameObject* ObjectBuilder::CreateFromTemplate(JsonObject& d, Transform* parent, int depth, LoadContext& ctx) {
    JsonValue path = d.Require("prefab");
    PrefabRef nested = WithContext([&] { return path.Where(); }, [&] { return Assets::LoadPrefab(path.As<std::string>()); });
    // Keeps hold of the template, since queued component descriptions point into its JSON until
    // ReadFields has run.
    _nested.push_back(nested);
    // _pending stores the address of this context while deeper templates add more, so the
    // container must not move its elements as it grows.
    LoadContext& inner = _nestedContexts.emplace_back();
    // An error inside the template names where this file uses it too.
    GameObject* go = WithContext([&] { return d.Value().Where(); }, [&] {
        return CreateObject(JsonValue(nested->Description(), nested->Path()), parent, depth + 1, inner);
    });
    std::string name;
    // Applied after the template is built, so the values given here replace the template's own.
    if (d.Read("name", name)) go->Name(name);
    bool active = true;
    if (d.Read("active", active)) go->SetActive(active);
    ReadTransform(d, *go);
    // The id goes into the outer context: the using file can refer to the copy's root, but not to
    // ids inside the template.
    AddId(d, go, ctx);
    d.Finish();
    return go;
}

GameObject* ObjectBuilder::NewObject(JsonObject& d, Transform* parent, LoadContext& ctx) {
    // A level has a few hundred objects; a handful of files that each use the next many times
    // would make millions.
    const size_t maxObjects = ContentCapsInForce().maxObjectsPerLoad;
    // Checked before creating: with a limit of 1000, the 1000th object finds 999 entries and
    // passes, and the next one fails.
    if (_created.size() >= maxObjects)
        d.Value().Fail("the file makes more than " + std::to_string(maxObjects) +
                       " objects, nested templates included");
    std::string name = "GameObject";
    d.Read("name", name);
    GameObject* go = GameObject::Create(name);
    // Recorded before any later step can throw, such as AddId on a duplicate, so that Abandon
    // finds the object.
    _created.push_back({go, go->CreationIndex()});
    Lifecycle::BeginConstruction(*go);
    if (parent) go->transform().SetParent(parent, false);
    AddId(d, go, ctx);
    return go;
}

void ObjectBuilder::ReadObjectSettings(JsonObject& d, GameObject& go, Transform* parent) {
    if (auto layer = d.Find("layer")) {
        int value = layer->As<int>();
        if (value < 0 || value > 31) layer->Fail("layer must be 0..31");
        go.Layer(value);
    }
    std::string tag;
    if (d.Read("tag", tag)) go.Tag(tag);
    // "persistent": false is accepted on a child; only true is refused there.
    if (auto persistent = d.Find("persistent"); persistent && persistent->As<bool>()) {
        // Persistence belongs to a whole top-level object; on a child it would keep its parent too.
        if (parent) persistent->Fail("only a top-level object can be persistent");
        DontDestroyOnLoad(&go);
    }
    ReadTransform(d, go);
    bool active = true;
    if (d.Read("active", active)) go.SetActive(active);
}

void ObjectBuilder::AddComponents(JsonObject& d, GameObject& go, LoadContext& ctx) {
    auto components = d.Find("components");
    if (!components || components->IsNull()) return;
    auto& registry = ComponentRegistry::Instance();
    const auto& items = components->Items();
    go.ReserveComponents(go.Components().size() + items.size());
    for (const JsonValue& description : items) {
        // No Finish on this object: its other keys are component fields, and ReadComponentFields
        // refuses those the type lacks.
        JsonObject cd(description);
        JsonValue typeValue = cd.Require("type");
        std::string type = typeValue.As<std::string>();
        const ComponentType* ct = registry.Find(type);
        // A type registered without a create function is reported as unknown too.
        if (!ct || !ct->create) typeValue.Fail("unknown component type " + Quoted(type));
        Component* c = ct->create(go);
        bool enabled = true;
        if (cd.Read("enabled", enabled)) c->Enabled(enabled);
        // The fields wait for ReadFields because a reference may name an object not yet created.
        // The context is kept along with them so that ids resolve in the right file.
        _pending.push_back({c, description, &ctx});
    }
}

void ObjectBuilder::CreateChildren(JsonObject& d, GameObject& go, int depth, LoadContext& ctx) {
    auto children = d.Find("children");
    if (!children || children->IsNull()) return;
    for (const JsonValue& child : children->Items()) CreateObject(child, &go.transform(), depth + 1, ctx);
}

void ObjectBuilder::AddId(JsonObject& d, GameObject* object, LoadContext& ctx) {
    auto idValue = d.Find("id");
    if (!idValue) return;
    std::string id = idValue->As<std::string>();
    // Ids must be unique within one context only; two copies of the same template may both hold
    // "door".
    if (ctx.ids.count(id)) idValue->Fail("duplicate id " + Quoted(id));
    ctx.ids[id] = object;
}

// Parts left out keep their present values, which for a nested template are those the template
// set.
void ObjectBuilder::ReadTransform(JsonObject& d, GameObject& go) {
    auto t = d.Find("transform");
    if (!t || t->IsNull()) return;
    JsonObject transform(*t);
    glm::vec3 v;
    glm::quat q;
    if (transform.Read("position", v)) go.transform().LocalPosition(v);
    if (transform.Read("rotation", q)) go.transform().LocalRotation(q);
    if (transform.Read("scale", v)) go.transform().LocalScale(v);
    transform.Finish();
}

void ObjectBuilder::ReadComponentFields(Component& component, const JsonValue& description, LoadContext& ctx) {
    const ComponentType* type = ComponentRegistry::Instance().TypeOf(component);
    for (auto it = description.Raw().begin(); it != description.Raw().end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        // The key comes from the object itself, so Find cannot come back empty; it is used for the
        // key path it adds.
        JsonValue value = *description.Find(it.key());
        auto field = type ? type->fields.find(it.key()) : decltype(type->fields.end()){};
        if (!type || field == type->fields.end())
            value.Fail("component " + Quoted(type ? type->name : std::string("?")) + " has no such designer field");
        field->second(component, value, ctx);
    }
}

// Call after the last Create, when all ids are known. If a field fails, the queue stays as it is
// and Abandon clears it.
void ObjectBuilder::ReadFields() {
    for (auto& p : _pending) ReadComponentFields(*p.component, p.description, *p.context);
    _pending.clear();
}

void ObjectBuilder::Inject(DiContainer* container) {
    if (container)
        for (GameObject* root : _roots) container->Inject(*root);
}

// Clearing _created means a later Abandon destroys nothing that has woken. _roots stays, as
// Prefab::Build reads it afterwards.
void ObjectBuilder::Wake() {
    for (GameObject* root : _roots) Lifecycle::EndConstruction(*root);
    _created.clear();
}

// An object may already have gone with its parent, so each is checked by pointer and creation
// index before it is destroyed.
void ObjectBuilder::Abandon() {
    // Everything built so far, also a root whose children failed: none of it ran a hook.
    for (auto& [object, creationIndex] : _created)
        if (Lifecycle::IsAlive(object, creationIndex)) Runtime::DestroyImmediate(object);
    _created.clear();
    _roots.clear();
    _pending.clear();
}

} // namespace Engine
