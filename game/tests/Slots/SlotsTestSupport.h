#pragma once
// Shared setup of the slot, queue and toilet tests: a level-like container (broker "General",
// dirt settings, objects factory), slots built with their record and services before they wake,
// customers that only carry traits, and staff stand-ins that only tell their kind.
#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/ComponentTypes.h"
#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Settings/DirtSettings.h"
#include "Model/Abstract/IActor.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/CustomerMovement.h"
#include "Model/Data/CustomerSlotData.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/Assets.h>
#include <engine/content/ComponentRegistry.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/core/GameObject.h>
#include <engine/flow/MessageBroker.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/content/Prefab.h>
#include <engine/core/Runtime.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace SlotsTest {

using CompositionRoot::Settings::ECustomerSex;
using CompositionRoot::Settings::ECustomerType;
using CompositionRoot::Settings::ENeedType;
using Model::Abstract::EActorKind;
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

// Cleaner, Joker and paper carrier as the targets see them: only their kind matters.
class FakeActor : public Model::Abstract::IActor {
public:
    explicit FakeActor(EActorKind kind) : _kind(kind) {}

    Model::Observable::Abstract::IObservableProperty<bool>& IsInteracting() override { return _interacting; }
    Model::Observable::Abstract::IObservableProperty<float>& InteractingTimer() override { return _timer; }
    bool ActingAllowed() const override { return true; }
    void AppointToInteractable(Model::Abstract::IInteractable*) override {}
    void Interact(Model::Abstract::IInteractable*) override {}
    EActorKind ActorKind() const override { return _kind; }

private:
    EActorKind _kind;
    Model::Observable::ObservableProperty<bool> _interacting{false};
    Model::Observable::ObservableProperty<float> _timer{0.f};
};

// Adds a lambda to a customer callback or a property's listener list.
template <class List, class F> void Listen(List& list, F handler) {
    static const char tag = 0;
    list.Add(&tag, Model::Observable::HandlerKey::Of(&tag), std::move(handler));
}

class SlotsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        _previousContent = Engine::Assets::ContentRoot();
        Engine::Assets::ContentRoot(CS_TEST_DATA_DIR);
        CompositionRoot::RegisterComponentTypes();
        Engine::ComponentRegistry::Instance().Register<SlotDirtProbe>();
        from_json(Engine::Json::parse(R"({"Poop": {"prefab": "slots/DirtPoop.json"},
                                          "Pee": {"prefab": "slots/DirtPee.json"},
                                          "Vomit": {"prefab": "slots/DirtVomit.json"}})"),
                  dirtSettings);
        container.Bind<Engine::MessageBroker>().WithId(CompositionRoot::BindingIds::General).FromInstance(&broker);
        container.Bind<CompositionRoot::Settings::DirtSettings>().FromInstance(&dirtSettings);
        container.Bind<CompositionRoot::Factories::ObjectsFactory>().AsSingle();
    }

    void TearDown() override {
        subscriptions.Dispose();
        Engine::Runtime::Reset();
        Engine::Assets::ContentRoot(_previousContent);
    }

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
    Engine::GameObject* Instantiate(const std::string& path) {
        return Engine::Assets::LoadPrefab(path)->Instantiate(&container, nullptr);
    }

    // A customer that only carries its traits. Its own visit is not under test and it has no
    // services, so it is kept from ever reaching its first frame.
    Customer* MakeCustomer(ENeedType need = ENeedType::Poo, ECustomerSex sex = ECustomerSex::Male,
                           ECustomerType type = ECustomerType::Common) {
        Engine::GameObject* go = Engine::GameObject::Create("Customer");
        go->AddComponent<Engine::NavMeshAgent>();
        go->AddComponent<Model::Actors::CustomerMovement>();
        Customer* customer = go->AddComponent<Customer>();
        customer->Enabled(false);
        customer->NeedType(need);
        customer->CustomerSex(sex);
        customer->CustomerType(type);
        return customer;
    }

    template <class E> void Record(std::function<void(const E&)> handler) {
        subscriptions.Add(broker.Receive<E>().Subscribe(std::move(handler)));
    }

    Engine::MessageBroker broker;
    CompositionRoot::Settings::DirtSettings dirtSettings;
    Engine::DiContainer container;
    Engine::CompositeDisposable subscriptions;

private:
    std::filesystem::path _previousContent;
};

} // namespace SlotsTest
