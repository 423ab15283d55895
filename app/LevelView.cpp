/*
 * Collects what a player can see of the active level into one view and works out where on the
 * screen an object can be pressed. Look gives either a view with camera, save, settings and
 * multiplier all set or nothing, so its holder may use those four unchecked, while the selected
 * actor may still be null. The pointers are borrowed from the level, so a view should not be kept
 * beyond it. TapPoint proves each candidate point by casting a ray back through it.
 */
#include "LevelView.h"

#include "CompositionRoot/Settings/LevelSettings.h"
#include "Model/Actors/Customer.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"
#include "Model/Mechanics/Selecting/SelectionManager.h"

#include <engine/content/SceneManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/space/Camera.h>
#include <engine/space/Collider.h>
#include <engine/space/Physics.h>

namespace App {

namespace {
// A point behind the camera can still project to x and y within the screen, hence the test on z.
// The far edges are excluded: at a width of 1080, x = 1079.5 passes and x = 1080 does not.
bool OnScreen(const Engine::Camera& camera, const glm::vec3& screen) {
    return screen.z > 0.f && screen.x >= 0.f && screen.y >= 0.f && screen.x < camera.PixelWidth() &&
           screen.y < camera.PixelHeight();
}
} // namespace

std::optional<LevelView> Look() {
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    if (!level) return std::nullopt;
    LevelView view;
    view.camera = level->TryResolve<Engine::Camera>();
    view.save = level->TryResolve<Model::Data::LevelSaveData>();
    view.settings = level->TryResolve<const CompositionRoot::Settings::LevelSettings>();
    view.multiplier = level->TryResolve<Model::Mechanics::Boosters::ValuesMultiplier>();
    if (!view.camera || !view.save || !view.settings || !view.multiplier) return std::nullopt;
    if (auto* selection = Engine::Runtime::FindObjectOfType<Model::Mechanics::Selecting::SelectionManager>())
        view.selected = selection->SelectedActor();
    return view;
}

Point TapPoint(const Engine::Camera& camera, const Engine::GameObject& target) {
    const auto* collider = target.GetComponent<Engine::Collider>();
    if (!collider || !collider->Enabled()) return std::nullopt;
    const glm::vec3 centre = target.transform().TransformPoint(collider->Center());
    // The middle first; a body half hidden behind another may still show above or below it.
    for (float lift : {0.f, 0.4f, -0.4f}) {
        // The lift is added after the transform to world space, so the target's own scale and
        // rotation do not change it.
        const glm::vec3 screen = camera.WorldToScreenPoint(centre + glm::vec3(0.f, lift, 0.f));
        if (!OnScreen(camera, screen)) continue;
        const glm::vec2 point{screen.x, screen.y};
        Engine::RaycastHit hit;
        // The first thing the ray meets must be the target itself; when something else stands in
        // front, the next lift is tried.
        if (Engine::Physics::Raycast(camera.ScreenPointToRay(point), hit) && hit.gameObject == &target)
            return point;
    }
    return std::nullopt;
}

Point TapPoint(const Engine::Camera& camera, const Engine::Component& target) {
    return TapPoint(camera, target.gameObject());
}

float TimeLeft(Model::Actors::Customer& customer, const LevelView& view) {
    using CompositionRoot::Settings::ECustomerType;
    const float budget = customer.CustomerType() == ECustomerType::Vip
                             ? view.settings->VipCustomerWaitingTime()
                             : view.settings->CommonCustomerWaitingTime();
    // The timer counts up towards the budget, so the result turns negative once the customer has
    // waited longer than that.
    return budget - customer.WaitingTimer().Value();
}

// The waiting timer runs at the boost's waiting factor.
float SecondsLeft(Model::Actors::Customer& customer, const LevelView& view) {
    const float rate = view.multiplier->customerWaitingTimeMultiplier();
    // With 10 units left, a rate of 0.5 gives 20 seconds. A rate of 0 or below cannot be divided
    // by meaningfully, so the units are returned as they are.
    return rate > 0.f ? TimeLeft(customer, view) / rate : TimeLeft(customer, view);
}

} // namespace App
