#pragma once
// The row of queue places of a level. A new customer gets the first usable place in list
// order and keeps it until it leaves; nobody moves up.
#include <engine/core/Component.h>

#include <vector>

namespace Engine {
template <class T> class TypeBuilder;
}
namespace Model::Actors {
class Customer;
}

namespace Model::Slots {

class QueueSlot;

class QueueOfCustomers : public Engine::Component {
public:
    bool SlotAvailable() const;
    // The first usable place; throws when there is none (ask SlotAvailable first).
    QueueSlot* GetFirstEmptySlot() const;
    void Enqueue(Actors::Customer* customer);
    bool HasCustomer(const Actors::Customer* customer) const;
    // The place this customer occupies; throws when it has none.
    QueueSlot* GetSlotWithCustomer(const Actors::Customer* customer) const;
    void Dequeue(Actors::Customer* customer);

    const std::vector<QueueSlot*>& QueueSlots() const { return _queueSlots; }

    static void Reflect(Engine::TypeBuilder<QueueOfCustomers>& t);

protected:
    void Awake() override;

private:
    std::vector<QueueSlot*> _queueSlots;
};

} // namespace Model::Slots
