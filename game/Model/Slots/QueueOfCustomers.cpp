/*
 * Hands out queue places by scanning the slot list from the front and skipping null entries.
 * Enqueue passes a customer to the first usable slot, Dequeue frees the slot that holds it.
 * Occupancy is kept in the slots themselves, so there is no second list to keep in step.
 */
#include "Model/Slots/QueueOfCustomers.h"

#include "Model/Slots/QueueSlot.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Exceptions.h>

namespace Model::Slots {

void QueueOfCustomers::Reflect(Engine::TypeBuilder<QueueOfCustomers>& t) {
    t.Field("_queueSlots", &QueueOfCustomers::_queueSlots);
}

void QueueOfCustomers::Awake() {
    for (QueueSlot* slot : _queueSlots)
        if (slot) slot->OnCustomerFreed().Add(this, &QueueOfCustomers::Dequeue);
}

bool QueueOfCustomers::SlotAvailable() const {
    for (QueueSlot* slot : _queueSlots)
        if (slot && slot->IsUsable()) return true;
    return false;
}

// With places that are occupied, dirty, free and free, the third is returned.
QueueSlot* QueueOfCustomers::GetFirstEmptySlot() const {
    for (QueueSlot* slot : _queueSlots)
        if (slot && slot->IsUsable()) return slot;
    throw Engine::InvalidOperationException("No usable queue place");
}

void QueueOfCustomers::Enqueue(Actors::Customer* customer) {
    // When no place is usable the customer is left out without an error; the test keeps
    // GetFirstEmptySlot from throwing.
    if (SlotAvailable()) GetFirstEmptySlot()->AcceptCustomer(customer);
}

bool QueueOfCustomers::HasCustomer(const Actors::Customer* customer) const {
    for (QueueSlot* slot : _queueSlots)
        if (slot && slot->Customer() == customer) return true;
    return false;
}

QueueSlot* QueueOfCustomers::GetSlotWithCustomer(const Actors::Customer* customer) const {
    for (QueueSlot* slot : _queueSlots)
        if (slot && slot->Customer() == customer) return slot;
    throw Engine::InvalidOperationException("The customer has no queue place");
}

// Also runs as a listener of OnCustomerFreed. The slot has cleared its occupant by then and no
// longer matches, so the customer is not freed twice.
void QueueOfCustomers::Dequeue(Actors::Customer* customer) {
    if (HasCustomer(customer)) GetSlotWithCustomer(customer)->FreeCustomer(customer);
}

} // namespace Model::Slots
