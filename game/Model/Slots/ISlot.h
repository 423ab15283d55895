#pragma once
// A place a customer is sent to: a queue place, a toilet, the exit or the run-away point.
#include "Model/Observable/ListenerList.h"

#include <glm/vec3.hpp>

namespace Model::Actors {
class Customer;
}

namespace Model::Slots {

using CustomerCallback = Observable::ListenerList<Actors::Customer*>;

class ISlot {
public:
    virtual ~ISlot() = default;

    virtual glm::vec3 Position() const = 0;
    // Called after a customer is accepted.
    virtual CustomerCallback& OnCustomerAccepted() = 0;
    // Called when a customer finishes at the place.
    virtual CustomerCallback& OnCustomerPlaced() = 0;
    // Called after a customer leaves.
    virtual CustomerCallback& OnCustomerFreed() = 0;
    virtual bool CanAccept(Actors::Customer* customer) const = 0;
    virtual void AcceptCustomer(Actors::Customer* customer) = 0;
    virtual void PlaceCustomer(Actors::Customer* customer) = 0;
    virtual void FreeCustomer(Actors::Customer* customer) = 0;
};

} // namespace Model::Slots
