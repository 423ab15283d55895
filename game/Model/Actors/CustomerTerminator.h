#pragma once
// Removes every customer that finishes on the slot it watches (the exit or the run-away point).
#include <engine/core/Component.h>
#include <engine/core/Ref.h>

namespace Engine {
template <class T> class TypeBuilder;
}
namespace Model::Slots {
class MultiCustomerSlot;
}

namespace Model::Actors {

class Customer;

class CustomerTerminator : public Engine::Component {
public:
    void OnCustomerPlaced(Customer* customer);

    static void Reflect(Engine::TypeBuilder<CustomerTerminator>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Slots::MultiCustomerSlot* _slot = nullptr;
    Engine::Ref<Slots::MultiCustomerSlot> _watched;
};

} // namespace Model::Actors
