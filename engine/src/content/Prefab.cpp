#include "engine/content/Prefab.h"

#include "core/Lifecycle.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/flow/DiContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

// ---- LoadContext ------------------------------------------------------------------------------

void LoadContext::Fail(const std::string& problem) const { throw ContentException(file + ": " + problem); }

GameObject* LoadContext::FindObject(const std::string& id) const {
    auto it = ids.find(id);
    if (it == ids.end()) Fail("reference to unknown id '" + id + "'");
    return it->second;
}

Component* LoadContext::FindComponent(const Json& reference, const std::function<bool(Component&)>& accepts) const {
    if (!reference.is_object() || !reference.contains("ref"))
        Fail("expected {\"ref\": ...}, got " + reference.dump());
    GameObject* go = FindObject(reference.at("ref").get<std::string>());
    std::string wanted = reference.value("component", std::string());
    auto& registry = ComponentRegistry::Instance();
    for (const auto& c : go->Components()) {
        if (!wanted.empty() && !registry.IsOfType(*c, wanted)) continue;
        if (accepts(*c)) return c.get();
    }
    Fail("object '" + reference.at("ref").get<std::string>() + "' has no component" +
         (wanted.empty() ? std::string(" of the field's type") : " '" + wanted + "' of the field's type"));
}

PersistentCalls::Call LoadContext::ResolveCall(const Json& call) const {
    if (!call.is_object() || !call.contains("target") || !call.contains("method"))
        Fail("a persistent call needs \"target\" and \"method\", got " + call.dump());
    std::string target = call.at("target").get<std::string>();
    std::string method = call.at("method").get<std::string>();
    std::string typeName = call.value("component", std::string());
    GameObject* go = FindObject(target);
    auto& registry = ComponentRegistry::Instance();
    for (const auto& c : go->Components()) {
        if (!typeName.empty() && !registry.IsOfType(*c, typeName)) continue;
        // The named type's method first, then the component's own registered type.
        const ComponentType* types[] = {typeName.empty() ? nullptr : registry.Find(typeName), registry.TypeOf(*c)};
        for (const ComponentType* type : types) {
            if (!type) continue;
            auto m = type->methods.find(method);
            if (m == type->methods.end()) continue;
            Ref<Component> ref(c.get());
            auto fn = m->second;
            std::string description = target + "." + type->name + "." + method;
            return {description, [ref, fn] {
                        if (Component* live = ref.Get()) fn(*live);
                    }};
        }
    }
    Fail("no method '" + method + "' on " + (typeName.empty() ? std::string("any component") : "'" + typeName + "'") +
         " of object '" + target + "'");
}

namespace detail {
Transform* TransformOf(GameObject* go) { return go ? &go->transform() : nullptr; }
} // namespace detail

// ---- ObjectBuilder ----------------------------------------------------------------------------

namespace {
constexpr int kMaxNesting = 32;

const Json& Member(const Json& object, const char* key, const Json& fallback) {
    auto it = object.find(key);
    return it == object.end() ? fallback : *it;
}
} // namespace

ObjectBuilder::ObjectBuilder(std::string file) { _ctx.file = std::move(file); }
ObjectBuilder::~ObjectBuilder() = default;

GameObject* ObjectBuilder::Create(const Json& description, Transform* parent) {
    GameObject* go = CreateObject(description, parent, 0, _ctx);
    _roots.push_back(go);
    return go;
}

void ObjectBuilder::ReadTransform(const Json& t, GameObject& go, LoadContext& ctx) {
    if (t.is_null()) return;
    if (!t.is_object()) ctx.Fail("\"transform\" must be an object");
    try {
        if (t.contains("position")) go.transform().LocalPosition(ToVec3(t["position"]));
        if (t.contains("rotation")) go.transform().LocalRotation(ToQuat(t["rotation"]));
        if (t.contains("scale")) go.transform().LocalScale(ToVec3(t["scale"]));
    } catch (const ContentException& e) {
        ctx.Fail("object '" + go.Name() + "' transform: " + e.what());
    }
}

GameObject* ObjectBuilder::CreateObject(const Json& d, Transform* parent, int depth, LoadContext& ctx) {
    try {
        return CreateObjectUnchecked(d, parent, depth, ctx);
    } catch (const Json::exception& e) {
        // A value of the wrong JSON type in an object description.
        ctx.Fail(std::string("bad object description: ") + e.what());
    }
}

void ObjectBuilder::AddId(const std::string& id, GameObject* object, LoadContext& ctx) {
    if (ctx.ids.count(id)) ctx.Fail("duplicate id '" + id + "'");
    ctx.ids[id] = object;
}

GameObject* ObjectBuilder::CreateObjectUnchecked(const Json& d, Transform* parent, int depth, LoadContext& ctx) {
    if (depth > kMaxNesting) ctx.Fail("objects nested too deeply (a template that contains itself?)");
    if (!d.is_object()) ctx.Fail("an object description must be a JSON object, got " + d.dump());
    static const Json null;

    if (d.contains("prefab")) {
        PrefabRef nested = Assets::LoadPrefab(d.at("prefab").get<std::string>());
        _nested.push_back(nested);
        LoadContext& inner = _nestedContexts.emplace_back();
        inner.file = nested->Path();
        GameObject* go = CreateObject(nested->Description(), parent, depth + 1, inner);
        if (d.contains("name")) go->Name(d["name"].get<std::string>());
        if (d.contains("active")) go->SetActive(d["active"].get<bool>());
        ReadTransform(Member(d, "transform", null), *go, ctx);
        if (d.contains("id")) AddId(d["id"].get<std::string>(), go, ctx);
        return go;
    }

    std::string name = Member(d, "name", Json("GameObject")).get<std::string>();
    GameObject* go = GameObject::Create(name);
    _created.push_back({go, go->AliveToken()});
    Lifecycle::BeginConstruction(*go);
    if (parent) go->transform().SetParent(parent, false);
    if (d.contains("id")) AddId(d["id"].get<std::string>(), go, ctx);
    if (d.contains("layer")) {
        int layer = detail::ReadInteger<int>(d["layer"], ctx);
        if (layer < 0 || layer > 31) ctx.Fail("object '" + name + "': layer must be 0..31");
        go->Layer(layer);
    }
    if (d.contains("tag")) go->Tag(d["tag"].get<std::string>());
    if (d.contains("persistent") && d["persistent"].get<bool>()) {
        // Persistence belongs to a whole top-level object; on a child it would keep its parent too.
        if (parent) ctx.Fail("object '" + name + "': only a top-level object can be persistent");
        DontDestroyOnLoad(go);
    }
    ReadTransform(Member(d, "transform", null), *go, ctx);
    if (d.contains("active")) go->SetActive(d["active"].get<bool>());

    const Json& components = Member(d, "components", null);
    if (!components.is_null() && !components.is_array()) ctx.Fail("object '" + name + "': \"components\" must be a list");
    if (components.is_array()) {
        auto& registry = ComponentRegistry::Instance();
        for (const Json& cd : components) {
            if (!cd.is_object() || !cd.contains("type")) ctx.Fail("object '" + name + "': a component needs a \"type\"");
            std::string type = cd["type"].get<std::string>();
            const ComponentType* ct = registry.Find(type);
            if (!ct || !ct->create) ctx.Fail("object '" + name + "': unknown component type '" + type + "'");
            Component* c = ct->create(*go);
            if (cd.contains("enabled")) c->Enabled(cd["enabled"].get<bool>());
            _pending.push_back({c, &cd, &ctx});
        }
    }

    const Json& children = Member(d, "children", null);
    if (!children.is_null() && !children.is_array()) ctx.Fail("object '" + name + "': \"children\" must be a list");
    if (children.is_array())
        for (const Json& child : children) CreateObject(child, &go->transform(), depth + 1, ctx);
    return go;
}

void ObjectBuilder::ReadFields() {
    auto& registry = ComponentRegistry::Instance();
    for (auto& p : _pending) {
        LoadContext& ctx = *p.context;
        const ComponentType* type = registry.TypeOf(*p.component);
        for (auto it = p.description->begin(); it != p.description->end(); ++it) {
            if (it.key() == "type" || it.key() == "enabled") continue;
            auto field = type ? type->fields.find(it.key()) : decltype(type->fields.end()){};
            if (!type || field == type->fields.end())
                ctx.Fail("component '" + (type ? type->name : std::string("?")) + "' has no designer field '" +
                         it.key() + "'");
            try {
                field->second(*p.component, it.value(), ctx);
            } catch (const ContentException& e) {
                throw ContentException(std::string(e.what()) + " (field '" + it.key() + "' of '" + type->name + "')");
            }
        }
    }
    _pending.clear();
}

void ObjectBuilder::Inject(DiContainer* container) {
    if (container)
        for (GameObject* root : _roots) container->Inject(*root);
}

void ObjectBuilder::Wake() {
    for (GameObject* root : _roots) Lifecycle::EndConstruction(*root);
    _created.clear();
}

void ObjectBuilder::Abandon() {
    // Everything built so far, also a root whose children failed: none of it ran a hook.
    for (auto& [object, alive] : _created)
        if (!alive.expired()) Runtime::DestroyImmediate(object);
    _created.clear();
    _roots.clear();
    _pending.clear();
}

// ---- Prefab -----------------------------------------------------------------------------------

GameObject* Prefab::Instantiate(DiContainer* container, Transform* parent) const {
    return Build(container, parent, nullptr);
}

GameObject* Prefab::Instantiate(DiContainer* container, const glm::vec3& position, const glm::quat& rotation,
                                Transform* parent) const {
    const Placement placement{position, rotation};
    return Build(container, parent, &placement);
}

GameObject* Prefab::Build(DiContainer* container, Transform* parent, const Placement* placement) const {
    ObjectBuilder builder(_path);
    try {
        GameObject* go = builder.Create(_root, parent);
        if (placement) {
            go->transform().Position(placement->position);
            go->transform().Rotation(placement->rotation);
        }
        builder.ReadFields();
        builder.Inject(container);
    } catch (const std::exception& e) {
        Log::Error("Cannot instantiate template " + _path + ": " + e.what());
        builder.Abandon();
        return nullptr;
    }
    builder.Wake();
    return builder.Roots().front();
}

} // namespace Engine
