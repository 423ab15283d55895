#pragma once
// Events of a customer's stay that other mechanics react to.

namespace Model::Actors {
class Customer;
}

namespace Events::CustomerCycle {

// The spawner built a customer and placed it at the spawn point.
struct CustomerSpawnedEvent {
    Model::Actors::Customer* Customer = nullptr;
};

// The customer's waiting time ran out and it gave up.
struct CustomerMissedEvent {
    Model::Actors::Customer* Customer = nullptr;
};

} // namespace Events::CustomerCycle
