#include "Model/Actors/CustomerTerminator.h"

#include "Model/Actors/Customer.h"
#include "Model/Slots/MultiCustomerSlot.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/GameObject.h>

namespace Model::Actors {

void CustomerTerminator::Reflect(Engine::TypeBuilder<CustomerTerminator>& t) {
    t.Field("_slot", &CustomerTerminator::_slot);
}

void CustomerTerminator::Awake() {
    _watched = _slot;
    if (_slot) _slot->OnCustomerPlaced().Add(this, &CustomerTerminator::OnCustomerPlaced);
}

// Either may go first: the slot may outlive the terminator, or be on another object destroyed
// earlier.
void CustomerTerminator::OnDestroy() {
    if (auto* slot = _watched.Get()) slot->OnCustomerPlaced().Remove(this, &CustomerTerminator::OnCustomerPlaced);
}

void CustomerTerminator::OnCustomerPlaced(Customer* customer) {
    if (customer) Engine::Destroy(&customer->gameObject());
}

} // namespace Model::Actors
