#pragma once
// A receiver of every phase of the two "ClickDragDrop" actions.
#include <engine/input/InputActionCallbacks.h>

namespace Model::Inputs {

class IClickDragDropActions {
public:
    virtual ~IClickDragDropActions() = default;

    virtual void OnPressing(const Engine::InputActionCallbackContext& context) = 0;
    virtual void OnPosition(const Engine::InputActionCallbackContext& context) = 0;
};

} // namespace Model::Inputs
