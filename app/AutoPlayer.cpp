#include "AutoPlayer.h"

#include "CompositionRoot/Settings/LevelSettings.h"
#include "CompositionRoot/Settings/ToiletSettings.h"
#include "Model/Abstract/IPurchasable.h"
#include "Model/Actors/Customer.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/Mechanics/Boosters/Booster.h"
#include "Model/Mechanics/Selecting/SelectionManager.h"
#include "Model/Toilets/Toilet.h"

#include <engine/content/SceneManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/input/InputDevices.h>
#include <engine/space/Camera.h>
#include <engine/space/Collider.h>
#include <engine/space/Physics.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

namespace App {

namespace {

using CompositionRoot::Settings::ECustomerType;
using Model::Actors::Customer;
using Model::Toilets::Toilet;
using Point = std::optional<glm::vec2>;

// What the player looks at in the active level.
struct LevelView {
    const Engine::Camera* camera = nullptr;
    const Model::Data::LevelSaveData* save = nullptr;
    const CompositionRoot::Settings::LevelSettings* settings = nullptr;
    Model::Abstract::IActor* selected = nullptr;
};

// Nothing to look at while no level is played (the bootstrap scene, a level without a camera).
std::optional<LevelView> Look() {
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    if (!level) return std::nullopt;
    LevelView view;
    view.camera = level->TryResolve<Engine::Camera>();
    view.save = level->TryResolve<Model::Data::LevelSaveData>();
    view.settings = level->TryResolve<const CompositionRoot::Settings::LevelSettings>();
    if (!view.camera || !view.save || !view.settings) return std::nullopt;
    if (auto* selection = Engine::Runtime::FindObjectOfType<Model::Mechanics::Selecting::SelectionManager>())
        view.selected = selection->SelectedActor();
    return view;
}

bool OnScreen(const Engine::Camera& camera, const glm::vec3& screen) {
    return screen.z > 0.f && screen.x >= 0.f && screen.y >= 0.f && screen.x < camera.PixelWidth() &&
           screen.y < camera.PixelHeight();
}

// A screen point where a tap hits this object before anything else, or none when no such point
// shows: it is off screen, or something stands in front of it.
Point TapPoint(const Engine::Camera& camera, const Engine::GameObject& target) {
    const auto* collider = target.GetComponent<Engine::Collider>();
    if (!collider || !collider->Enabled()) return std::nullopt;
    const glm::vec3 centre = target.transform().TransformPoint(collider->Center());
    // The middle first; a body half hidden behind another may still show above or below it.
    for (float lift : {0.f, 0.4f, -0.4f}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(centre + glm::vec3(0.f, lift, 0.f));
        if (!OnScreen(camera, screen)) continue;
        const glm::vec2 point{screen.x, screen.y};
        Engine::RaycastHit hit;
        if (Engine::Physics::Raycast(camera.ScreenPointToRay(point), hit) && hit.gameObject == &target)
            return point;
    }
    return std::nullopt;
}

Point TapPoint(const Engine::Camera& camera, const Engine::Component& target) {
    return TapPoint(camera, target.gameObject());
}

// A boost costs nothing and a booster left alone dies: tap the first one in reach.
Point Boost(const LevelView& view) {
    for (auto* booster : Engine::Runtime::FindObjectsOfType<Model::Mechanics::Boosters::Booster>())
        if (Point point = TapPoint(*view.camera, *booster)) return point;
    return std::nullopt;
}

// How many kinds of customer a toilet serves: sending each customer to the narrowest toilet that
// takes it keeps the wide ones free for everybody else.
size_t Breadth(const Toilet& toilet) {
    const auto* s = toilet.ToiletSettings();
    return s ? s->AllowedInteractions().size() * s->AllowedCustomerSexes().size() *
                   s->AllowedCustomerTypes().size()
             : 0;
}

// Where to tap the toilet for this customer: the narrowest that admits it now, then the nearest.
Point ToiletFor(Customer& customer, const LevelView& view) {
    Point best;
    size_t bestBreadth = 0;
    float bestDistance = 0.f;
    for (Toilet* toilet : Engine::Runtime::FindObjectsOfType<Toilet>()) {
        if (!toilet->IsVisibleToActor(&customer) || !toilet->InteractionWithActorAllowed(&customer)) continue;
        const size_t breadth = Breadth(*toilet);
        const float distance = glm::distance(toilet->Position(), customer.transform().Position());
        if (best && (breadth > bestBreadth || (breadth == bestBreadth && distance >= bestDistance))) continue;
        if (Point point = TapPoint(*view.camera, *toilet)) {
            best = point;
            bestBreadth = breadth;
            bestDistance = distance;
        }
    }
    return best;
}

float TimeLeft(Customer& customer, const CompositionRoot::Settings::LevelSettings& settings) {
    const float budget = customer.CustomerType() == ECustomerType::Vip ? settings.VipCustomerWaitingTime()
                                                                       : settings.CommonCustomerWaitingTime();
    return budget - customer.WaitingTimer().Value();
}

// The waiting customer with the least time left who can be served now: a tap on it, or on its
// toilet once it is the one selected. A Vip is served by its own tap.
Point Serve(const LevelView& view) {
    std::vector<std::pair<float, Customer*>> waiting;
    for (Customer* customer : Engine::Runtime::FindObjectsOfType<Customer>())
        if (customer->CanSelect()) waiting.emplace_back(TimeLeft(*customer, *view.settings), customer);
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [timeLeft, customer] : waiting) {
        if (customer->CustomerType() == ECustomerType::Vip) {
            if (Point point = TapPoint(*view.camera, *customer)) return point;
            continue;
        }
        Point toilet = ToiletFor(*customer, view);
        if (!toilet) continue;
        if (view.selected == static_cast<Model::Abstract::IActor*>(customer)) return toilet;
        if (Point point = TapPoint(*view.camera, *customer)) return point;
    }
    return std::nullopt;
}

// The cheapest thing on offer that the balance covers; ties go to the first in the scene.
Point Buy(const LevelView& view) {
    std::vector<Model::Abstract::IPurchasable*> offers;
    for (auto* offer : Engine::Runtime::FindObjectsOfType<Model::Abstract::IPurchasable>())
        if (offer->CanPurchase() && offer->Price() <= view.save->currencyAmount) offers.push_back(offer);
    std::stable_sort(offers.begin(), offers.end(), [](auto* a, auto* b) { return a->Price() < b->Price(); });
    for (auto* offer : offers)
        if (auto* component = dynamic_cast<Engine::Component*>(offer))
            if (Point point = TapPoint(*view.camera, *component)) return point;
    return std::nullopt;
}

Point NextTap() {
    std::optional<LevelView> view = Look();
    if (!view) return std::nullopt;
    if (Point point = Boost(*view)) return point;
    if (Point point = Serve(*view)) return point;
    Point offer = Buy(*view);
    // A customer still selected would walk into a toilet bought now, fit or not: let it go first.
    if (offer && view->selected)
        if (auto* held = dynamic_cast<Engine::Component*>(view->selected))
            return TapPoint(*view->camera, *held);
    return offer;
}

} // namespace

void AutoPlayer::Step() {
    Engine::Touchscreen& touch = Engine::Touchscreen::Current();
    if (_fingerDown) {
        touch.SetPress(false);
        _fingerDown = false;
        _pause = kPauseFrames;
        return;
    }
    if (_pause > 0) {
        --_pause;
        return;
    }
    if (Point point = NextTap()) {
        touch.SetPosition(*point);
        touch.SetPress(true);
        _fingerDown = true;
    }
}

} // namespace App
