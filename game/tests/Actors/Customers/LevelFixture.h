/*
 * Brings up the real first level and gives tests the means to follow single customers through it.
 * SetUp loads the scenes, takes the services from the level's container and starts recording
 * events. A test then makes a customer, advances frames with RunUntil or RunUntilState, and
 * compares the recorded payments, missed customers and dirt requests with what it expects. The
 * service pointers are null until SetUp has got past the scene load.
 */
#pragma once
// The first bundled level, loaded the way the game loads it (bootstrap scene, then the level
// runner), with its spawner switched off so that each test makes exactly the customers it follows.
#include "../../Flow/FlowTestSupport.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/ComponentTypes.h"
#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Settings/ActorsSettings.h"
#include "Events/CustomerCycle.h"
#include "Events/Dirtyness.h"
#include "Events/Economics.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/CustomerSpawner.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"
#include "Model/Slots/QueueOfCustomers.h"
#include "Model/Slots/QueueSlot.h"
#include "Model/Toilets/Toilet.h"

#include <engine/core/Log.h>
#include <engine/flow/MessageBroker.h>
#include <engine/core/Random.h>
#include <engine/content/SceneManager.h>
#include <engine/flow/Time.h>

#include <functional>
#include <vector>

namespace CustomerTest {

using Model::Actors::Customer;
using State = Customer::State;
using CompositionRoot::Settings::ECustomerSex;
using CompositionRoot::Settings::ECustomerType;
using CompositionRoot::Settings::ENeedType;

class LevelFixture : public FlowTest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // A fixed seed makes the engine's random draws repeat from run to run.
        Engine::Random::Seed(1);
        Engine::Assets::ContentRoot(CS_CONTENT_DIR);
        // Must come before the load, because scene files name their components by type.
        CompositionRoot::RegisterComponentTypes();
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Bootstrap"));
        // The change to the level takes some frames, so up to 10 are run, stopping as soon as
        // Level1 is active. The assertion below tells arrival from running out of frames.
        for (int i = 0; i < 10 && Engine::SceneManager::GetActiveScene().Name() != "Level1"; ++i) Frames(1);
        ASSERT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Level1");
        // Switched off before its first frame, so it never spawns.
        Engine::Runtime::FindObjectOfType<Model::Actors::CustomerSpawner>()->gameObject().SetActive(false);

        // Taken only now, so that it is the level's container and not that of the bootstrap scene.
        container = Engine::SceneManager::GetActiveScene().Container();
        broker = &container->Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
        queue = &container->Resolve<Model::Slots::QueueOfCustomers>();
        multiplier = &container->Resolve<Model::Mechanics::Boosters::ValuesMultiplier>();
        for (auto* t : Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>()) toilets.push_back(t);
        ASSERT_GE(toilets.size(), 2u);
        // Needs the broker resolved above. Events sent while the scenes were loading are not
        // recorded.
        RecordEvents();
    }

    // A customer made from the first template of its type and sex, as the spawner would make it.
    Customer* MakeCustomer(ECustomerType type, ENeedType need, ECustomerSex sex = ECustomerSex::Male) {
        const auto& actors = container->Resolve<const CompositionRoot::Settings::ActorsSettings>();
        const auto& list = type == ECustomerType::Vip          ? actors.MaleVipTemplates()
                           : type == ECustomerType::Handicapped ? actors.MaleHandicappedTemplates()
                                                                : actors.MaleCommonTemplates();
        auto* go = container->Resolve<CompositionRoot::Factories::ObjectsFactory>().Create(list.front());
        auto* customer = go->GetComponent<Customer>();
        customer->CustomerType(type);
        customer->NeedType(need);
        customer->CustomerSex(sex);
        // Type, need and sex are set first, so they are in place when the customer initialises.
        customer->Initialize();
        go->transform().Position({-8, 0, -8});
        return customer;
    }

    // Ticks until the predicate holds; false after the given game seconds.
    bool RunUntil(const std::function<bool()>& done, float seconds = 60.f) {
        // Seconds become frames at 60 to the second: a limit of 10 gives 600 frames. The predicate
        // is tested before each frame, so one that already holds costs no frame, and once more
        // after the last.
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    bool RunUntilState(Customer* c, State s, float seconds = 60.f) {
        // The customer may be destroyed during the run. The reference then turns false, the
        // predicate stays false and the call returns false at the limit, where a raw pointer would
        // be read after its object is gone.
        Engine::Ref<Customer> ref(c);
        return RunUntil([&] { return ref && ref->CurrentState() == s; }, seconds);
    }

    // Entries are appended in order of arrival, so comparing a whole vector checks both the order
    // and the number of events.
    void RecordEvents() {
        subscriptions.Add(broker->Receive<Events::Economics::AddCurrencyEvent>().Subscribe(
            [this](const auto& e) { payments.push_back(e.Amount); }));
        subscriptions.Add(broker->Receive<Events::CustomerCycle::CustomerMissedEvent>().Subscribe(
            [this](const auto& e) { missed.push_back(e.Customer); }));
        subscriptions.Add(broker->Receive<Events::Dirtyness::DirtRequestEvent>().Subscribe(
            [this](const auto& e) { dirtRequests.push_back(e.Dirtyble); }));
    }

    void TearDown() override {
        // The handlers capture this fixture and write to its vectors, so they are dropped before
        // the base fixture takes the rest down.
        subscriptions.Dispose();
        FlowFixture::TearDown();
    }

    Engine::DiContainer* container = nullptr;
    Engine::MessageBroker* broker = nullptr;
    Model::Slots::QueueOfCustomers* queue = nullptr;
    Model::Mechanics::Boosters::ValuesMultiplier* multiplier = nullptr;
    std::vector<Model::Toilets::Toilet*> toilets; // in scene order: Toilet 1 is bought and serves everyone
    Engine::CompositeDisposable subscriptions;
    std::vector<int> payments;
    // Plain pointers, meant for comparison: a missed customer is destroyed at the end of its road,
    // and its entry must not be dereferenced after that.
    std::vector<Customer*> missed;
    std::vector<Model::Abstract::IDirty*> dirtRequests;
};

} // namespace CustomerTest
