// What the browser test reads from the running game, through Module.csTest (index.html exposes
// it only when the page is opened with ?test). Points are fractions of the screen from its
// top-left corner, the way a finger lands on the page.
#include "Model/Actors/Customer.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/Toilets/Toilet.h"
#include "SceneProbe.h"

#include <emscripten/emscripten.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Application.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/navigation/NavMesh.h>
#include <engine/navigation/NavMeshObstacle.h>
#include <engine/render/Material.h>
#include <engine/render/Renderer.h>
#include <engine/space/Camera.h>
#include <engine/space/Collider.h>
#include <engine/space/Physics.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using Model::Actors::Customer;
using Model::Toilets::Toilet;

const Engine::Camera* LevelCamera() {
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    return level ? level->TryResolve<Engine::Camera>() : nullptr;
}

// A screen point where a tap hits this object first, when one shows.
std::optional<glm::vec2> TapPoint(const Engine::Camera& camera, const Engine::GameObject& target) {
    const auto* collider = target.GetComponent<Engine::Collider>();
    if (!collider || !collider->Enabled()) return std::nullopt;
    glm::vec3 screen = camera.WorldToScreenPoint(target.transform().TransformPoint(collider->Center()));
    if (screen.z <= 0.f || screen.x < 0.f || screen.y < 0.f || screen.x >= camera.PixelWidth() ||
        screen.y >= camera.PixelHeight())
        return std::nullopt;
    glm::vec2 point{screen.x, screen.y};
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(camera.ScreenPointToRay(point), hit) || hit.gameObject != &target)
        return std::nullopt;
    return point;
}

glm::vec2 FromTop(const Engine::Camera& camera, glm::vec2 point) {
    return {point.x / camera.PixelWidth(), 1.f - point.y / camera.PixelHeight()};
}

// Writes a probe: the point as a fraction from the top-left and the lit colour expected there.
void PutProbe(const Engine::Camera& camera, glm::vec2 screen, const Engine::Renderer& r, glm::vec3 normal,
              float* out) {
    glm::vec2 at = FromTop(camera, screen);
    glm::vec3 lit = WindowTest::LitColor(r.RenderMaterials().at(0)->GetColor("_Color"), normal);
    out[0] = at.x, out[1] = at.y, out[2] = lit.x, out[3] = lit.y, out[4] = lit.z;
}

// The floor's top nearest its centre where nothing else stands or lies.
bool FloorProbe(const Engine::Camera& camera, float* out) {
    for (const Engine::Renderer* floor : Engine::Runtime::FindObjectsOfType<Engine::Renderer>()) {
        if (floor->gameObject().Name() != "Floor Mesh") continue;
        glm::vec3 centre =
            floor->transform().Position() + glm::vec3(0.f, floor->transform().LossyScale().y * 0.5f, 0.f);
        for (float radius = 0.f; radius < 8.f; radius += 0.5f)
            for (int k = 0; k < 16; ++k) {
                float a = 6.2831853f * static_cast<float>(k) / 16.f;
                glm::vec3 s =
                    camera.WorldToScreenPoint(centre + radius * glm::vec3(std::cos(a), 0.f, std::sin(a)));
                if (s.x < 2 || s.y < 2 || s.x > camera.PixelWidth() - 3 || s.y > camera.PixelHeight() - 3)
                    continue;
                if (!WindowTest::AloneAt(camera, glm::vec2(s), *floor, 0.05f)) continue;
                PutProbe(camera, glm::vec2(s), *floor, {0.f, 1.f, 0.f}, out);
                return true;
            }
    }
    return false;
}

// A toilet's bowl at its projected centre, when it is in plain view there.
bool BowlProbe(const Engine::Camera& camera, float* out) {
    for (const Toilet* toilet : Engine::Runtime::FindObjectsOfType<Toilet>()) {
        const auto* bowl = toilet->gameObject().GetComponentInChildren<Engine::Renderer>();
        if (!bowl) continue;
        glm::vec3 s = camera.WorldToScreenPoint(bowl->transform().Position());
        auto hit = WindowTest::FirstSurface(camera, glm::vec2(s));
        if (s.z <= 0.f || !hit || hit->renderer != bowl) continue;
        PutProbe(camera, glm::vec2(s), *bowl, hit->normal, out);
        return true;
    }
    return false;
}

std::vector<Customer*> Customers() {
    return Engine::Runtime::FindObjectsOfType<Customer>();
}

} // namespace

extern "C" {

// The level's balance, or -1 outside a level.
EMSCRIPTEN_KEEPALIVE int cs_test_balance() {
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    auto* save = level ? level->TryResolve<Model::Data::LevelSaveData>() : nullptr;
    return save ? save->currencyAmount : -1;
}

// For each active obstacle, the nearest point of the navigation mesh to its centre: counts the
// obstacles (out[0]), those with a mesh point near (out[1]) and those whose nearest point lies
// inside their own footprint (out[2]), where no agent may stand.
EMSCRIPTEN_KEEPALIVE void cs_test_obstacles(int* out) {
    out[0] = out[1] = out[2] = 0;
    for (const Engine::NavMeshObstacle* o : Engine::Runtime::FindObjectsOfType<Engine::NavMeshObstacle>()) {
        if (!o->Enabled()) continue;
        ++out[0];
        const Engine::Transform& t = o->transform();
        Engine::NavMeshHit hit = Engine::NavMesh::SamplePosition(t.TransformPoint(o->Center()), 10.f);
        if (!hit.hit) continue;
        ++out[1];
        glm::vec3 local = t.InverseTransformPoint(hit.position) - o->Center();
        if (std::abs(local.x) < o->Size().x * 0.5f && std::abs(local.z) < o->Size().z * 0.5f) ++out[2];
    }
}

// Whether the game is paused (the application-pause path), 1 or 0.
EMSCRIPTEN_KEEPALIVE int cs_test_paused() {
    return Engine::Application::IsPaused() ? 1 : 0;
}

// The customers in the level now.
EMSCRIPTEN_KEEPALIVE int cs_test_customer_count() {
    return static_cast<int>(Customers().size());
}

// The state of the customer at this place in creation order (Customer::State), or -1.
EMSCRIPTEN_KEEPALIVE int cs_test_customer_state(int index) {
    auto customers = Customers();
    if (index < 0 || static_cast<size_t>(index) >= customers.size()) return -1;
    return static_cast<int>(customers[static_cast<size_t>(index)]->CurrentState());
}

// For the first waiting customer that a toilet admits and both show on screen: writes its
// index, its tap point and the toilet's tap point (x, y each) and returns 1; else 0.
EMSCRIPTEN_KEEPALIVE int cs_test_serveable(int* index, float* points) {
    const Engine::Camera* camera = LevelCamera();
    if (!camera) return 0;
    auto customers = Customers();
    for (size_t i = 0; i < customers.size(); ++i) {
        Customer& customer = *customers[i];
        if (!customer.CanSelect() || customer.CustomerType() == Customer::ECustomerType::Vip) continue;
        auto at = TapPoint(*camera, customer.gameObject());
        if (!at) continue;
        for (Toilet* toilet : Engine::Runtime::FindObjectsOfType<Toilet>()) {
            if (!toilet->IsVisibleToActor(&customer) || !toilet->InteractionWithActorAllowed(&customer))
                continue;
            auto toiletAt = TapPoint(*camera, toilet->gameObject());
            if (!toiletAt) continue;
            glm::vec2 a = FromTop(*camera, *at), b = FromTop(*camera, *toiletAt);
            *index = static_cast<int>(i);
            points[0] = a.x, points[1] = a.y, points[2] = b.x, points[3] = b.y;
            return 1;
        }
    }
    return 0;
}

// Two points of the frame and the colours the engine's scene says they show: free floor, then a
// toilet's bowl (x, y, r, g, b each, colours 0..1). Returns how many were found.
EMSCRIPTEN_KEEPALIVE int cs_test_probes(float* out) {
    const Engine::Camera* camera = LevelCamera();
    if (!camera || !FloorProbe(*camera, out)) return 0;
    return BowlProbe(*camera, out + 5) ? 2 : 1;
}

} // extern "C"
