#pragma once
// Shared setup of the slot, queue and toilet tests: a level-like container (broker "General",
// dirt settings, objects factory), slots built with their record and services before they wake,
// customers that only carry traits, a journal of a slot's callbacks, and the selection check that
// toilets and queue places share.
#include "support/RuntimeFixture.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/ComponentTypes.h"
#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Settings/DirtSettings.h"
#include "Events/Selection.h"
#include "Model/Abstract/IInteractable.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/CustomerMovement.h"
#include "Model/Data/CustomerSlotData.h"
#include "Model/Observable/ObservableProperty.h"
#include "Model/Slots/ISlot.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>
#include <engine/navigation/NavMeshAgent.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace SlotsTest {

using CompositionRoot::Settings::ECustomerSex;
using CompositionRoot::Settings::ECustomerType;
using CompositionRoot::Settings::ENeedType;
using Model::Actors::Customer;
using Model::Data::CustomerSlotData;

// Put on the dirt templates: tells whether the copy got its services before it woke, which only
// happens when it is made through the level's factory.
class SlotDirtProbe : public Engine::Component {
public:
    Engine::MessageBroker* broker = nullptr;
    bool servicesAtAwake = false;

    void Inject(Engine::DiContainer& container) override {
        broker = container.TryResolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
    }

protected:
    void Awake() override { servicesAtAwake = broker != nullptr; }
};

// Adds a lambda to a customer callback or a property's listener list.
template <class List, class F> void Listen(List& list, F handler) {
    static const char tag = 0;
    list.Add(&tag, Model::Observable::HandlerKey::Of(&tag), std::move(handler));
}

class SlotsFixture : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the level's dirt settings with the ones read from JSON text.
    void ReadDirtSettings(const char* json);

    // A slot as the level builds it: record and services are in before its creation step runs.
    template <class T> T* MakeSlot(const std::string& name, CustomerSlotData record = {}) {
        return MakeSlot<T>(name, std::make_shared<CustomerSlotData>(record));
    }
    template <class T> T* MakeSlot(const std::string& name, std::shared_ptr<CustomerSlotData> record) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->SetActive(false);
        T* slot = go->AddComponent<T>();
        slot->SlotData(std::move(record));
        container.Inject(*go);
        go->SetActive(true);
        return slot;
    }

    // A template from the test data, made through the container like level objects.
    Engine::GameObject* Instantiate(const std::string& path);

    // A customer that only carries its traits. Its own visit is not under test and it has no
    // services, so it is kept from ever reaching its first frame.
    Customer* MakeCustomer(ENeedType need = ENeedType::Poo, ECustomerSex sex = ECustomerSex::Male,
                           ECustomerType type = ECustomerType::Common);

    template <class E> void Record(std::function<void(const E&)> handler) {
        subscriptions.Add(broker.Receive<E>().Subscribe(std::move(handler)));
    }

    // Every callback of the slot, as "accepted", "placed" or "freed" with the customer.
    void Journal(Model::Slots::ISlot& slot);

    // Selecting announces the slot as the target; unselecting announces none.
    template <class T> void CheckSelection(const char* name) {
        SCOPED_TRACE(name);
        T* locked = MakeSlot<T>(name, {1, false, false});
        EXPECT_FALSE(locked->CanSelect());
        T* notBought = MakeSlot<T>(name, {1, false, true});
        EXPECT_TRUE(notBought->CanSelect());
        T* slot = MakeSlot<T>(name, {1, true, true});
        EXPECT_TRUE(slot->CanSelect());

        std::vector<std::string> journal;
        Engine::CompositeDisposable events;
        events.Add(
            broker.Receive<Events::Selection::InteractableSelectedEvent>().Subscribe([&](const auto& e) {
                journal.push_back("selected");
                EXPECT_EQ(e.Interactable, static_cast<Model::Abstract::IInteractable*>(slot));
                EXPECT_TRUE(slot->IsSelected().Value());
            }));
        events.Add(
            broker.Receive<Events::Selection::InteractableUnSelectedEvent>().Subscribe([&](const auto& e) {
                journal.push_back("unselected");
                EXPECT_EQ(e.Interactable, nullptr);
                EXPECT_FALSE(slot->IsSelected().Value());
            }));

        slot->Select();
        EXPECT_TRUE(slot->IsSelected().Value());
        slot->UnSelect();
        EXPECT_FALSE(slot->IsSelected().Value());
        EXPECT_EQ(journal, (std::vector<std::string>{"selected", "unselected"}));
        EXPECT_FALSE(slot->IsRightSelection().Value());
        events.Dispose();
    }

    struct Call {
        std::string what;
        Customer* customer;
        bool operator==(const Call&) const = default;
    };

    Engine::MessageBroker broker;
    CompositionRoot::Settings::DirtSettings dirtSettings;
    Engine::DiContainer container;
    Engine::CompositeDisposable subscriptions;
    std::vector<Call> calls;
};

} // namespace SlotsTest
