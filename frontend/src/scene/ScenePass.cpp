#include "frontend/scene/ScenePass.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/flow/Time.h>
#include <engine/render/Light.h>
#include <engine/render/Renderer.h>
#include <engine/space/Camera.h>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <map>
#include <utility>

namespace Frontend::Scene {

namespace {
// Flat shapes are marks lying on other surfaces (a queue place on the floor).
bool IsFlat(Engine::PrimitiveType shape) {
    return shape == Engine::PrimitiveType::Plane || shape == Engine::PrimitiveType::Quad;
}

// Drawn a little nearer in depth than what they lie on.
void PullNearer() {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -4.f);
}

const char* kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = aNormalMatrix * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
}
)";

const char* kLitFragment = R"(
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uHasTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uHasTexture == 1) base *= texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), 1.0);
}
)";

// Each vertex moves out along its normal as projected on the screen, by the same number of
// pixels at any depth; only the back faces are drawn, so the hull shows as a rim. A flat shape
// has no sides to turn away: its corners move out from its middle on the screen instead, and the
// shape itself, drawn over this copy, covers all of it but the rim.
const char* kOutlineVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMatrix;
layout(location = 10) in vec4 aColor;
layout(location = 11) in float aWidthPixels;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform int uFlat;
out vec4 vColor;
void main() {
    vec4 clip = uViewProjection * aModel * vec4(aPosition, 1.0);
    vec2 outward;
    if (uFlat == 1) {
        vec4 middle = uViewProjection * aModel * vec4(0.0, 0.0, 0.0, 1.0);
        outward = (clip.xy / clip.w - middle.xy / middle.w) * uViewport;
    } else {
        outward = (uViewProjection * vec4(aNormalMatrix * aNormal, 0.0)).xy * uViewport;
    }
    if (dot(outward, outward) > 1e-12) outward = normalize(outward);
    clip.xy += outward * aWidthPixels * 2.0 / uViewport * clip.w;
    vColor = aColor;
    gl_Position = clip;
}
)";

const char* kOutlineFragment = R"(
precision highp float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

struct Lighting {
    glm::vec3 direction{glm::normalize(glm::vec3(0.3f, -1.f, 0.4f))};
    glm::vec3 color{1.f};
    glm::vec3 ambient{0.4f};
};

Lighting SceneLighting() {
    Lighting l;
    for (const Engine::Light* light : Engine::Runtime::FindObjectsOfType<Engine::Light>()) {
        if (!light->IsActiveAndEnabled()) continue;
        l.direction = glm::normalize(light->Direction());
        l.color = glm::vec3(light->Color()) * light->Intensity();
        l.ambient = glm::vec3(light->AmbientColor());
        break;
    }
    return l;
}

Gl::MeshInstance Instance(const glm::mat4& model, const glm::vec4& color, float width = 0.f) {
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    return {model, normal[0], normal[1], normal[2], color, width};
}

float PhaseOf(const Engine::GameObject& go) {
    return static_cast<float>(go.CreationIndex() % 97) / 97.f;
}
} // namespace

SurfaceLook LookOf(const std::vector<const Engine::Material*>& materials) {
    SurfaceLook look;
    bool colored = false;
    for (const Engine::Material* m : materials) {
        if (!m) continue;
        if (!colored && m->HasColor("_Color")) {
            look.color = m->GetColor("_Color");
            look.texture = m->GetTexture("_MainTex");
            colored = true;
        }
        if (m->HasFloat("_OutlineWidth") && m->GetFloat("_OutlineWidth") > look.outlineWidth) {
            look.outlineWidth = m->GetFloat("_OutlineWidth");
            look.outlineColor = m->GetColor("_OutlineColor");
        }
    }
    if (!colored)
        for (const Engine::Material* m : materials)
            if (m && m->HasTexture("_MainTex")) {
                look.texture = m->GetTexture("_MainTex");
                break;
            }
    return look;
}

ScenePass::ScenePass(Image::TextureCache& textures)
    : _textures(textures), _lit("lit", kLitVertex, kLitFragment), _outline("outline", kOutlineVertex, kOutlineFragment) {
    for (int shape = 1; shape < static_cast<int>(_meshes.size()); ++shape)
        _meshes[static_cast<size_t>(shape)] =
            std::make_unique<Gl::GlMesh>(BuildShape(static_cast<Engine::PrimitiveType>(shape)));
}

ScenePass::~ScenePass() = default;

const Gl::GlMesh* ScenePass::MeshFor(Engine::PrimitiveType shape) const {
    auto index = static_cast<size_t>(shape);
    return index < _meshes.size() ? _meshes[index].get() : nullptr;
}

std::vector<ScenePass::Item> ScenePass::Collect() const {
    std::vector<Item> items;
    const double seconds = Engine::Time::TotalTime();
    for (const Engine::Renderer* r : Engine::Runtime::FindObjectsOfType<Engine::Renderer>()) {
        if (!r->IsActiveAndEnabled() || !MeshFor(r->Mesh().primitive)) continue;
        const Engine::GameObject& go = r->gameObject();
        glm::mat4 model = go.transform().LocalToWorldMatrix() * Pose(MotionOf(go), seconds, PhaseOf(go));
        items.push_back({r, model, LookOf(r->RenderMaterials())});
    }
    return items;
}

void ScenePass::Draw(const Engine::Camera& camera, glm::ivec2 screen) {
    glViewport(0, 0, screen.x, screen.y);
    glClearColor(_clearColor.x, _clearColor.y, _clearColor.z, _clearColor.w);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The engine's space is left-handed: a face whose edges turn outward in the usual sense turns
    // clockwise on the screen.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);

    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    std::vector<Item> items = Collect();
    // Marks lie on what is drawn first; a mark's outline goes under the mark, which covers all
    // of it but the rim, so that the two never compete in depth.
    _outlined = 0;
    DrawSurfaces(items, viewProjection, false);
    DrawOutlines(items, viewProjection, screen, true);
    DrawSurfaces(items, viewProjection, true);
    DrawOutlines(items, viewProjection, screen, false);
    _drawn = static_cast<int>(items.size());
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// One instanced draw per shape and texture, of the flat shapes or of the others.
void ScenePass::DrawSurfaces(const std::vector<Item>& items, const glm::mat4& viewProjection, bool flat) {
    Lighting light = SceneLighting();
    glCullFace(GL_BACK);
    _lit.Use();
    _lit.Set("uViewProjection", viewProjection);
    _lit.Set("uLightDirection", light.direction);
    _lit.Set("uLightColor", light.color);
    _lit.Set("uAmbient", light.ambient);
    _lit.Set("uTexture", 0);
    std::map<std::pair<Engine::PrimitiveType, const Gl::GlTexture*>, std::vector<Gl::MeshInstance>> groups;
    for (const Item& item : items) {
        if (IsFlat(item.renderer->Mesh().primitive) != flat) continue;
        const Gl::GlTexture* texture = item.look.texture.empty() ? nullptr : _textures.Get(item.look.texture);
        groups[{item.renderer->Mesh().primitive, texture}].push_back(Instance(item.model, item.look.color));
    }
    for (const auto& [key, instances] : groups) {
        if (key.second) key.second->Bind(0);
        _lit.Set("uHasTexture", key.second ? 1 : 0);
        // A mark drawn nearer shows instead of flickering with the surface under it.
        if (flat) PullNearer();
        MeshFor(key.first)->Draw(instances);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

// The outlines of the flat shapes (two-sided, written to no depth, nearer than what they lie
// on) or of the others (their hulls' back faces).
void ScenePass::DrawOutlines(const std::vector<Item>& items, const glm::mat4& viewProjection, glm::ivec2 screen,
                             bool flat) {
    const float pixelsPerWidth = static_cast<float>(screen.y) / kOutlineReferenceHeight;
    std::map<Engine::PrimitiveType, std::vector<Gl::MeshInstance>> groups;
    for (const Item& item : items)
        if (item.look.outlineWidth > 0.f && item.look.outlineColor.w > 0.f &&
            IsFlat(item.renderer->Mesh().primitive) == flat)
            groups[item.renderer->Mesh().primitive].push_back(
                Instance(item.model, item.look.outlineColor, item.look.outlineWidth * pixelsPerWidth));
    if (groups.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (flat) {
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        PullNearer();
    } else {
        glCullFace(GL_FRONT);
    }
    _outline.Use();
    _outline.Set("uViewProjection", viewProjection);
    _outline.Set("uViewport", glm::vec2(screen));
    _outline.Set("uFlat", flat ? 1 : 0);
    for (const auto& [shape, instances] : groups) {
        MeshFor(shape)->Draw(instances);
        _outlined += static_cast<int>(instances.size());
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
}

} // namespace Frontend::Scene
