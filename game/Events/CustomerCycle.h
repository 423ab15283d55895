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

// The customer sat down on a toilet and uses it now. Only the presentation hears it.
struct ToiletUseStartedEvent {
    Model::Actors::Customer* Customer = nullptr;
};

// The joker took the waiting customer: it runs about and leaves without paying. Only the level
// statistics and the presentation hear it.
struct CustomerTakenByJokerEvent {
    Model::Actors::Customer* Customer = nullptr;
};

} // namespace Events::CustomerCycle
