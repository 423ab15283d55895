#pragma once
// A place for at most one customer that the player can buy and that earlier purchases unlock.
// Its purchased and unlocked flags live in its save record, shared with the level save.
#include "Model/Abstract/IPurchasable.h"
#include "Model/Abstract/IUnlockable.h"
#include "Model/Observable/ObservableProperty.h"
#include "Model/Slots/ISlot.h"

#include <engine/content/PersistentCalls.h>
#include <engine/core/Component.h>

#include <limits>
#include <memory>

namespace Engine {
class MessageBroker;
template <class T> class TypeBuilder;
} // namespace Engine
namespace Model::Data {
struct CustomerSlotData;
}

namespace Model::Slots {

class CustomerSlot : public Engine::Component,
                     public ISlot,
                     public Abstract::IPurchasable,
                     public Abstract::IUnlockable {
public:
    CustomerSlot();
    void Inject(Engine::DiContainer& container) override;

    // The record shared with the level save; a fresh slot has an empty one. Hand it over before
    // the slot wakes: its flags are built from, and write back into, the record it has then.
    const std::shared_ptr<Data::CustomerSlotData>& SlotData() const { return _slotData; }
    void SlotData(std::shared_ptr<Data::CustomerSlotData> record);
    Actors::Customer* Customer() const { return _customer; }

    glm::vec3 Position() const override;
    CustomerCallback& OnCustomerAccepted() override { return _onCustomerAccepted; }
    CustomerCallback& OnCustomerPlaced() override { return _onCustomerPlaced; }
    CustomerCallback& OnCustomerFreed() override { return _onCustomerFreed; }

    Observable::Abstract::IObservableProperty<bool>& IsPurchased() override { return *_isPurchased; }
    int32_t Price() const override { return _price; }
    void Price(int32_t price) override { _price = price; }
    void Purchase() override;
    bool CanPurchase() const override;

    Observable::Abstract::IObservableProperty<bool>& IsUnlocked() override { return *_isUnlocked; }
    void Unlock() override;

    bool CanAccept(Actors::Customer* customer) const override;
    void AcceptCustomer(Actors::Customer* customer) override;
    void PlaceCustomer(Actors::Customer* customer) override;
    void FreeCustomer(Actors::Customer* customer) override;

    // The designer fields and hooks of every slot, for each kind's Reflect; the unit that calls it
    // includes the registry and Data/CustomerSlotData.h.
    template <class Self> static void ReflectSlot(Engine::TypeBuilder<Self>& t) {
        t.Field("SlotData", &CustomerSlot::_slotData)
            .Field("Price", &CustomerSlot::_price, 0, std::numeric_limits<int32_t>::max())
            .Field("_onInitialized", &CustomerSlot::_onInitialized)
            .Field("_onPurchased", &CustomerSlot::_onPurchased)
            .Method("Unlock", &CustomerSlot::Unlock)
            .Method("Purchase", &CustomerSlot::Purchase);
    }
    static void Reflect(Engine::TypeBuilder<CustomerSlot>& t);

protected:
    // Builds the flags from the record (with write-back) and runs the designer's hooks.
    void Awake() override;

    Engine::MessageBroker* _messageBroker = nullptr;
    Actors::Customer* _customer = nullptr;

private:
    std::shared_ptr<Data::CustomerSlotData> _slotData;
    int32_t _price = 0;
    CustomerCallback _onCustomerAccepted;
    CustomerCallback _onCustomerPlaced;
    CustomerCallback _onCustomerFreed;
    Engine::PersistentCalls _onInitialized;
    Engine::PersistentCalls _onPurchased;
    std::shared_ptr<Observable::ObservableProperty<bool>> _isPurchased = Observable::MakeObservable<bool>();
    std::shared_ptr<Observable::ObservableProperty<bool>> _isUnlocked = Observable::MakeObservable<bool>();
};

} // namespace Model::Slots
