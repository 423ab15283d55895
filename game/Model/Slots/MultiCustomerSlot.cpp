#include "Model/Slots/MultiCustomerSlot.h"

#include "Model/Actors/Customer.h"
#include "Model/Data/CustomerSlotData.h"

#include <engine/content/ComponentRegistry.h>

namespace Model::Slots {

void MultiCustomerSlot::Reflect(Engine::TypeBuilder<MultiCustomerSlot>& t) { ReflectSlot(t); }

bool MultiCustomerSlot::CanAccept(Actors::Customer*) const { return true; }

void MultiCustomerSlot::AcceptCustomer(Actors::Customer* customer) {
    if (!customer) return;
    customer->CurrentSlot(this);
    OnCustomerAccepted().Invoke(customer);
}

void MultiCustomerSlot::PlaceCustomer(Actors::Customer* customer) { OnCustomerPlaced().Invoke(customer); }

// The occupant is always empty, so this never frees anyone; kept for the single-slot rule.
void MultiCustomerSlot::FreeCustomer(Actors::Customer* customer) { CustomerSlot::FreeCustomer(customer); }

} // namespace Model::Slots
