#pragma once
// The "ClickDragDrop" map of an InputActions set: its two actions, and the receivers hooked to
// every phase of both. A small value; the set it names must outlive it.
namespace Engine {
class InputAction;
class InputActionMap;
} // namespace Engine

namespace Model::Inputs {

class IClickDragDropActions;
class InputActions;

class ClickDragDropActions {
public:
    explicit ClickDragDropActions(InputActions& wrapper) : m_Wrapper(&wrapper) {}

    // Null once the set is disposed; the other operations then throw InvalidOperationException.
    Engine::InputAction* Pressing() const;
    Engine::InputAction* Position() const;
    Engine::InputActionMap* Get() const;
    void Enable() const;
    void Disable() const;
    bool enabled() const;
    operator Engine::InputActionMap*() const { return Get(); }

    // Ignored for none and for a receiver already registered.
    void AddCallbacks(IClickDragDropActions* receiver) const;
    // Unhooks a registered receiver from all six phases.
    void RemoveCallbacks(IClickDragDropActions* receiver) const;
    // Unhooks every receiver, then adds this one.
    void SetCallbacks(IClickDragDropActions* receiver) const;

private:
    // The set, once it is known not to be disposed.
    InputActions& Live() const;

    InputActions* m_Wrapper;
};

} // namespace Model::Inputs
