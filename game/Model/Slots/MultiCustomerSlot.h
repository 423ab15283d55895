#pragma once
// A place for any number of customers that keeps no record of them: the exit and the run-away point.
#include "Model/Slots/CustomerSlot.h"

namespace Model::Slots {

class MultiCustomerSlot : public CustomerSlot {
public:
    bool CanAccept(Actors::Customer* customer) const override;
    void AcceptCustomer(Actors::Customer* customer) override;
    void PlaceCustomer(Actors::Customer* customer) override;
    void FreeCustomer(Actors::Customer* customer) override;

    static void Reflect(Engine::TypeBuilder<MultiCustomerSlot>& t);
};

} // namespace Model::Slots
