/*
 * Hooks receivers to the started, performed and canceled callbacks of two input actions and
 * unhooks them again. The object holds just a pointer to its set; the actions and the list of
 * receivers live there, so objects made from one set share the same registrations. Adding stores
 * the ids that the callbacks were given, and removing hands those ids back.
 */
#include "Model/Inputs/ClickDragDropActions.h"

#include "Model/Inputs/IClickDragDropActions.h"
#include "Model/Inputs/InputActions.h"

#include <algorithm>

namespace Model::Inputs {

namespace {
using Context = Engine::InputActionCallbackContext;

// Phase 0 is started, 1 performed and any other value canceled; the ids in Receiver are stored
// under the same index.
Engine::InputActionCallbacks& Phase(Engine::InputAction& action, int phase) {
    return phase == 0 ? action.Started() : phase == 1 ? action.Performed() : action.Canceled();
}
} // namespace

Engine::InputAction* ClickDragDropActions::Pressing() const {
    return m_Wrapper->m_ClickDragDrop_Pressing;
}
Engine::InputAction* ClickDragDropActions::Position() const {
    return m_Wrapper->m_ClickDragDrop_Position;
}
Engine::InputActionMap* ClickDragDropActions::Get() const {
    return m_Wrapper->m_ClickDragDrop;
}

InputActions& ClickDragDropActions::Live() const {
    m_Wrapper->Asset(); // throws once disposed
    return *m_Wrapper;
}

void ClickDragDropActions::Enable() const {
    Live().m_ClickDragDrop->Enable();
}
void ClickDragDropActions::Disable() const {
    Live().m_ClickDragDrop->Disable();
}

bool ClickDragDropActions::enabled() const {
    // After disposal Get() is null, so this answers false and does not throw.
    return Get() && Get()->Enabled();
}

void ClickDragDropActions::AddCallbacks(IClickDragDropActions* receiver) const {
    auto& receivers = m_Wrapper->m_ClickDragDropActionsCallbackInterfaces;
    // A null receiver returns before Live() can throw, so SetCallbacks(nullptr) just unhooks, even
    // on a disposed set. A second registration would call the receiver twice for each phase.
    if (!receiver ||
        std::any_of(receivers.begin(), receivers.end(), [&](auto& r) { return r.receiver == receiver; }))
        return;
    Live();
    InputActions::Receiver entry{receiver, {}, {}};
    for (int phase = 0; phase < 3; ++phase) {
        // The callbacks capture the bare pointer, so the receiver must stay alive until it is
        // removed or the set is disposed.
        entry.pressing[phase] =
            Phase(*Pressing(), phase).Add([receiver](const Context& c) { receiver->OnPressing(c); });
        entry.position[phase] =
            Phase(*Position(), phase).Add([receiver](const Context& c) { receiver->OnPosition(c); });
    }
    receivers.push_back(entry);
}

void ClickDragDropActions::RemoveCallbacks(IClickDragDropActions* receiver) const {
    auto& receivers = m_Wrapper->m_ClickDragDropActionsCallbackInterfaces;
    auto it =
        std::find_if(receivers.begin(), receivers.end(), [&](auto& r) { return r.receiver == receiver; });
    // Disposal empties the list, so this return also keeps the loop below from dereferencing null
    // actions.
    if (it == receivers.end()) return;
    for (int phase = 0; phase < 3; ++phase) {
        Phase(*Pressing(), phase).Remove(it->pressing[phase]);
        Phase(*Position(), phase).Remove(it->position[phase]);
    }
    receivers.erase(it);
}

void ClickDragDropActions::SetCallbacks(IClickDragDropActions* receiver) const {
    // Each pass erases the entry it has just read from the back, so the loop ends with an empty
    // list.
    while (!m_Wrapper->m_ClickDragDropActionsCallbackInterfaces.empty())
        RemoveCallbacks(m_Wrapper->m_ClickDragDropActionsCallbackInterfaces.back().receiver);
    AddCallbacks(receiver);
}

} // namespace Model::Inputs
