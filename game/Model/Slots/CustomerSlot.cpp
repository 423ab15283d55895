/*
 * Holds one customer and the two saved flags of a place. Awake ties the flags to the record, so
 * Purchase and Unlock write through to it before they publish its id, and CanPurchase reads the
 * result back from the record. An occupant passes through AcceptCustomer, PlaceCustomer and
 * FreeCustomer, each telling its own listener list.
 */
#include "Model/Slots/CustomerSlot.h"

#include "CompositionRoot/BindingIds.h"
#include "Events/Slots.h"
#include "Model/Actors/Customer.h"
#include "Model/Data/CustomerSlotData.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/GameObject.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>

namespace Model::Slots {

CustomerSlot::CustomerSlot() : _slotData(std::make_shared<Data::CustomerSlotData>()) {}

void CustomerSlot::Reflect(Engine::TypeBuilder<CustomerSlot>& t) { ReflectSlot(t); }

void CustomerSlot::Inject(Engine::DiContainer& container) {
    _messageBroker = &container.Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
}

// A null record becomes an empty one, because Awake and CanPurchase dereference it without a test.
void CustomerSlot::SlotData(std::shared_ptr<Data::CustomerSlotData> record) {
    _slotData = record ? std::move(record) : std::make_shared<Data::CustomerSlotData>();
}

void CustomerSlot::Awake() {
    // The lambdas hold the record, not the slot: a property outliving the slot stays safe.
    auto record = _slotData;
    // Replaces the property made with the slot, so a reference taken from IsPurchased before Awake
    // does not lead to this one.
    _isPurchased = Observable::MakeObservable<bool>(record->isPurchased, nullptr,
                                                    [record](const bool& v) { record->isPurchased = v; });
    _isUnlocked = Observable::MakeObservable<bool>(record->isUnlocked, nullptr,
                                                   [record](const bool& v) { record->isUnlocked = v; });
    _onInitialized.Invoke();
}

glm::vec3 CustomerSlot::Position() const { return transform().Position(); }

void CustomerSlot::Purchase() {
    _isPurchased->Value(true);
    // Without an injected broker the flag still changes and the hooks still run; just the message
    // is left out.
    if (_messageBroker) _messageBroker->Publish(Events::Slots::SlotPurchasedEvent{_slotData->id});
    _onPurchased.Invoke();
}

bool CustomerSlot::CanPurchase() const { return _slotData->isUnlocked && !_slotData->isPurchased; }

void CustomerSlot::Unlock() {
    _isUnlocked->Value(true);
    if (_messageBroker) _messageBroker->Publish(Events::Slots::SlotUnlockableEvent{_slotData->id});
}

bool CustomerSlot::CanAccept(Actors::Customer*) const { return _customer == nullptr; }

void CustomerSlot::AcceptCustomer(Actors::Customer* customer) {
    if (!customer || !CanAccept(customer)) return;
    // The occupant and its CurrentSlot are set before the listeners run, so they find the place
    // already taken.
    _customer = customer;
    customer->CurrentSlot(this);
    _onCustomerAccepted.Invoke(customer);
}

// The argument is ignored: listeners get the stored occupant, and an empty place reports nothing.
void CustomerSlot::PlaceCustomer(Actors::Customer*) {
    if (_customer) _onCustomerPlaced.Invoke(_customer);
}

void CustomerSlot::FreeCustomer(Actors::Customer* customer) {
    if (!_customer || _customer != customer) return;
    customer->CurrentSlot(nullptr);
    // Cleared before the listeners run, so one that calls FreeCustomer again for this customer
    // returns at the first test.
    _customer = nullptr;
    _onCustomerFreed.Invoke(customer);
}

} // namespace Model::Slots
