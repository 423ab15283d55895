#include "Model/Actors/CustomerTerminator.h"

#include "Model/Actors/Customer.h"

#include <engine/GameObject.h>

namespace Model::Actors {

void CustomerTerminator::Awake() {
    if (_slot) _slot->OnCustomerPlaced().Add(this, &CustomerTerminator::OnCustomerPlaced);
}

// The slot may outlive the terminator while a level is torn down.
void CustomerTerminator::OnDestroy() {
    if (_slot) _slot->OnCustomerPlaced().Remove(this, &CustomerTerminator::OnCustomerPlaced);
}

void CustomerTerminator::OnCustomerPlaced(Customer* customer) {
    if (customer) Engine::Destroy(&customer->gameObject());
}

} // namespace Model::Actors
