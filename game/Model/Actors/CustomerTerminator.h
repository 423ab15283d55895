#pragma once
// Removes every customer that finishes on the slot it watches (the exit or the run-away point).
#include "Model/Slots/MultiCustomerSlot.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Ref.h>

namespace Model::Actors {

class CustomerTerminator : public Engine::Component {
public:
    void OnCustomerPlaced(Customer* customer);

    static void Reflect(Engine::TypeBuilder<CustomerTerminator>& t) { t.Field("_slot", &CustomerTerminator::_slot); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Slots::MultiCustomerSlot* _slot = nullptr;
    Engine::Ref<Slots::MultiCustomerSlot> _watched;
};

} // namespace Model::Actors
