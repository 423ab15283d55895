/*
 * Fits one kind of staff into the serving cycle by supplying its saved record and the step that
 * engages the customer.
 */
#include "Model/Actors/Joker.h"

#include "Events/CustomerCycle.h"
#include "Model/Actors/Customer.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/flow/MessageBroker.h>

namespace Model::Actors {

void Joker::Reflect(Engine::TypeBuilder<Joker>& t) {
    ReflectStaff(t);
    t.Field("JokerData", &Joker::_jokerData);
}

void Joker::JokerData(std::shared_ptr<Data::JokerData> record) {
    _jokerData = record ? std::move(record) : std::make_shared<Data::JokerData>();
}

void Joker::Awake() {
    // Staff::Awake notifies the initialisation listeners, so the flags must exist before it runs.
    CreateFlags(_jokerData);
    Staff::Awake();
}

// The customer takes the joker only while it waits in the queue.
bool Joker::Serve(Customer& customer) {
    // Acceptance is judged by the state read back after the request.
    customer.EnableJokerInteraction();
    if (customer.CurrentState() != Customer::State::JokerInteracting) return false;
    if (_messageBroker) _messageBroker->Publish(Events::CustomerCycle::CustomerTakenByJokerEvent{&customer});
    return true;
}

} // namespace Model::Actors
