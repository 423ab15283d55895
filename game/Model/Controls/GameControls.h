#pragma once
// The press handler: each press becomes a ray from the main camera through the pointer, and the
// object it hits first is asked, in this order, whether it is a booster, something purchasable
// and something selectable; a request is published for each role it has. The whole chain that
// follows runs inside the press callback.
#include "Model/Inputs/InputActions.h"

#include <engine/core/Component.h>

#include <cstdint>
#include <memory>

namespace Engine {
class Camera;
class GameObject;
class MessageBroker;
struct InputActionCallbackContext;
} // namespace Engine

namespace Model::Controls {

class GameControls : public Engine::Component {
public:
    void Inject(Engine::DiContainer& container) override;

    // The press went down: cast it into the scene and publish the requests.
    void Press(const Engine::InputActionCallbackContext& context);
    // The press was lifted; nothing to do.
    void Release(const Engine::InputActionCallbackContext& context);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RequestBoost(Engine::GameObject& target);
    void RequestPurchase(Engine::GameObject& target);
    void RequestSelection(Engine::GameObject& target);

    Engine::Camera* _mainCamera = nullptr;
    Engine::MessageBroker* _messageBroker = nullptr;
    std::unique_ptr<Inputs::InputActions> _inputActions;
    uint64_t _pressHook = 0;
    uint64_t _releaseHook = 0;
};

} // namespace Model::Controls
