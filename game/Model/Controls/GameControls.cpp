/*
 * Hooks the press action while the component is enabled and turns what lies under the pointer into
 * broker messages. Inject supplies camera and broker, Awake creates the input actions, and
 * OnEnable and OnDisable add and remove the two callbacks as a pair. The Request methods look for
 * a role on the hit object and publish without judging whether the request can be granted.
 */
#include "Model/Controls/GameControls.h"

#include "Events/Boosters.h"
#include "Events/Economics.h"
#include "Events/Selection.h"
#include "Model/Abstract/IPurchasable.h"
#include "Model/Abstract/ISelectable.h"
#include "Model/Mechanics/Boosters/Booster.h"

#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/core/Ref.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/space/Camera.h>
#include <engine/space/Physics.h>

namespace Model::Controls {

namespace {
// The shift turns the layer's index into its single bit and the complement clears only that bit
// from AllLayers; an index of 2, for example, would clear the value 4.
constexpr uint32_t kPressableLayers =
    Engine::Physics::AllLayers & ~(1u << Engine::Physics::IgnoreRaycastLayer);
}

void GameControls::Inject(Engine::DiContainer& container) {
    _mainCamera = &container.Resolve<Engine::Camera>();
    _messageBroker = &container.Resolve<Engine::MessageBroker>("General");
}

void GameControls::Awake() {
    _inputActions = std::make_unique<Inputs::InputActions>();
}

// Without its actions (their description failed to load, which Awake reported) it stays deaf.
void GameControls::OnEnable() {
    if (!_mainCamera || !_messageBroker)
        throw Engine::NullReferenceException("GameControls was enabled without its camera or message broker");
    if (!_inputActions) return;
    _inputActions->Enable();
    auto clickDragDrop = _inputActions->ClickDragDrop();
    // The callbacks capture this, so both ids are kept for OnDisable; a press hook left in place
    // would make each press run twice after the next enable.
    _pressHook = clickDragDrop.Pressing()->Performed().Add([this](const auto& c) { Press(c); });
    _releaseHook = clickDragDrop.Pressing()->Canceled().Add([this](const auto& c) { Release(c); });
}

void GameControls::OnDisable() {
    if (!_inputActions) return;
    auto clickDragDrop = _inputActions->ClickDragDrop();
    clickDragDrop.Pressing()->Performed().Remove(_pressHook);
    clickDragDrop.Pressing()->Canceled().Remove(_releaseHook);
    _inputActions->Disable();
}

void GameControls::Press(const Engine::InputActionCallbackContext&) {
    glm::vec2 point = _inputActions->ClickDragDrop().Position()->ReadValue<glm::vec2>();
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(_mainCamera->ScreenPointToRay(point.x, point.y), hit,
                                  Engine::Physics::Infinity, kPressableLayers))
        return;
    // The body's object when the collider has one; only that object's own components count. The
    // requests run deep chains, so each step checks the object is still there.
    Engine::Ref<Engine::GameObject> target = hit.gameObject;
    if (target) RequestBoost(*target);
    if (target) RequestPurchase(*target);
    if (target) RequestSelection(*target);
}

void GameControls::Release(const Engine::InputActionCallbackContext&) {}

void GameControls::RequestBoost(Engine::GameObject& target) {
    auto* booster = target.GetComponent<Mechanics::Boosters::Booster>();
    if (!booster) return;
    // The event carries no booster, so it can be published after SelfDestroy; neither booster nor
    // target is touched past this call.
    booster->SelfDestroy();
    _messageBroker->Publish(Events::Boosters::BoosterRequestEvent{});
}

void GameControls::RequestPurchase(Engine::GameObject& target) {
    if (auto* purchasable = target.GetComponent<Abstract::IPurchasable>())
        _messageBroker->Publish(Events::Economics::PurchaseRequestEvent{purchasable});
}

// A Staff member is both purchasable and selectable, so one press sends its purchase request
// first; if that is granted during the publish, CanSelect already sees the member as bought.
void GameControls::RequestSelection(Engine::GameObject& target) {
    if (auto* selectable = target.GetComponent<Abstract::ISelectable>())
        _messageBroker->Publish(Events::Selection::SelectionRequestEvent{selectable});
}

} // namespace Model::Controls
