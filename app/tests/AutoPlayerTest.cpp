// The built-in player on the bundled levels: it earns more than it lets slip, buys, boosts,
// plays the same way for the same seed, and a second run goes on from what the first saved; and,
// frame by frame, whom it serves first, what it taps and what it buys.
#include "AutoPlayer.h"
#include "HeadlessRunner.h"
#include "support/LevelHarness.h"

#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Settings/ActorsSettings.h"
#include "Events/Boosters.h"
#include "Events/Economics.h"
#include "Events/Slots.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/CustomerSpawner.h"
#include "Model/Data/CustomerSlotData.h"
#include "Model/Mechanics/Boosters/Booster.h"
#include "Model/Mechanics/Boosters/BoosterManager.h"
#include "Model/Slots/CustomerSlot.h"

#include <engine/content/Json.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace {

using AppTest::HeadlessRunner;
using AppTest::PurchasedIds;

TEST_F(HeadlessRunner, TheAutoplayerServesTwiceWhatItMissesBuysAndBoostsWithoutErrors) {
    Engine::Json summary = Autoplay(120.0, 1);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
    EXPECT_EQ(summary["activeScene"], "Level1");
    const long long served = summary["customersServed"], missed = summary["customersMissed"];
    EXPECT_GT(served, 10);
    EXPECT_GE(served, 2 * missed);
    EXPECT_GE(summary["slotsPurchased"].get<int>(), 3);
    EXPECT_GE(summary["boostersActivated"].get<int>(), 1);
    // What the summary counts is what the level save kept.
    const Engine::Json save = ReadJson("Level1_save.json");
    EXPECT_EQ(summary["balance"], save["currencyAmount"]);
    EXPECT_EQ(summary["slotsPurchased"].get<size_t>(),
              PurchasedIds(save).size() - summary["start"]["purchasedSlots"].size());
}

TEST_F(HeadlessRunner, TheSameSeedPlaysTheSameRun) {
    const Engine::Json first = Autoplay(60.0, 7);
    ForgetSaves();
    const Engine::Json second = Autoplay(60.0, 7);
    EXPECT_EQ(second, first);
    EXPECT_GT(first["customersServed"].get<int>(), 0);
}

TEST_F(HeadlessRunner, ASecondRunOnTheSameDataFolderGoesOnFromTheFirstRunsBalanceAndPurchases) {
    const Engine::Json first = Autoplay(60.0, 1);
    ASSERT_GT(first["slotsPurchased"].get<int>(), 0);
    const std::vector<int> bought = PurchasedIds(ReadJson("Level1_save.json"));
    const Engine::Json second = Autoplay(2.0, 1);
    EXPECT_EQ(second["start"]["scene"], "Level1");
    EXPECT_EQ(second["start"]["balance"], first["balance"]);
    EXPECT_EQ(second["start"]["purchasedSlots"].get<std::vector<int>>(), bought);
    EXPECT_EQ(bought.size(), first["start"]["purchasedSlots"].size() + first["slotsPurchased"].get<size_t>());
}

} // namespace

namespace {

using CompositionRoot::Settings::ECustomerSex;
using CompositionRoot::Settings::ECustomerType;
using CompositionRoot::Settings::ENeedType;
using Model::Actors::Customer;

// The first bundled level with its spawner off, played by the player frame by frame.
class AutoPlayerRules : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ASSERT_TRUE(level.Start());
        Engine::Runtime::FindObjectOfType<Model::Actors::CustomerSpawner>()->gameObject().SetActive(false);
        broker = &TestSupport::LevelHarness::Level().Resolve<Engine::MessageBroker>("General");
        journal.Add(broker->Receive<Events::Boosters::BoosterActivatedEvent>().Subscribe(
            [this](const auto&) { notes.push_back("boost"); }));
        journal.Add(broker->Receive<Events::Slots::SlotPurchasedEvent>().Subscribe(
            [this](const auto& e) { notes.push_back("bought " + std::to_string(e.Id)); }));
    }
    void TearDown() override {
        journal.Dispose();
        RuntimeFixture::TearDown();
    }

    // A customer made as the spawner makes one, at the spawn point.
    Customer* MakeCustomer(ENeedType need) {
        Engine::DiContainer& context = TestSupport::LevelHarness::Level();
        const auto& actors = context.Resolve<const CompositionRoot::Settings::ActorsSettings>();
        auto* go = context.Resolve<CompositionRoot::Factories::ObjectsFactory>().Create(
            actors.MaleCommonTemplates().front());
        auto* customer = go->GetComponent<Customer>();
        customer->CustomerType(ECustomerType::Common);
        customer->CustomerSex(ECustomerSex::Male);
        customer->NeedType(need);
        customer->Initialize();
        go->transform().Position(Engine::Runtime::FindObjectOfType<Model::Actors::CustomerSpawner>(true)
                                     ->SpawnPoint()
                                     ->Position());
        return customer;
    }

    // A frame as the runner plays it: the player's step, then the frame.
    bool PlayUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            player.Step();
            Tick(1);
        }
        return done();
    }

    TestSupport::LevelHarness level;
    App::AutoPlayer player;
    Engine::MessageBroker* broker = nullptr;
    Engine::CompositeDisposable journal;
    std::vector<std::string> notes;
};

TEST_F(AutoPlayerRules, TheCustomerWithTheLeastTimeLeftGoesFirstAndNobodyIsSentWhereHeIsRefused) {
    Customer* first = MakeCustomer(ENeedType::Poo);
    Tick(90);
    Customer* second = MakeCustomer(ENeedType::Pee);
    ASSERT_TRUE(UpdateUntil([&] { return second->CanSelect(); }, 10 * kFramesPerSecond));
    ASSERT_TRUE(first->CanSelect());
    ClearLog();
    using State = Customer::State;
    ASSERT_TRUE(PlayUntil([&] { return first->CurrentState() == State::WalkingToInteractable; }, 60));
    EXPECT_EQ(second->CurrentState(), State::Waiting);
    // The one bought toilet is taken and nothing else is bought yet: the second waits in vain.
    Engine::Ref<Customer> left(second);
    PlayUntil([&] { return !left || left->CurrentState() != State::Waiting; }, 6 * kFramesPerSecond);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->CurrentState(), State::RunAway);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
    EXPECT_TRUE(notes.empty());
}

TEST_F(AutoPlayerRules, ItTapsAWanderingBoosterAndBuysTheCheapestOfferFirst) {
    auto* boosters = Engine::Runtime::FindObjectOfType<Model::Mechanics::Boosters::BoosterManager>();
    ASSERT_NE(boosters, nullptr);
    auto* booster = boosters->SpawnBooster();
    ASSERT_NE(booster, nullptr);
    // It has wandered off the point it appeared at before the player looks.
    const glm::vec3 born = booster->transform().Position();
    Tick(30);
    EXPECT_GT(glm::distance(born, booster->transform().Position()), 0.5f);
    ASSERT_TRUE(PlayUntil([&] { return !notes.empty(); }, 5));
    EXPECT_EQ(notes, std::vector<std::string>{"boost"});

    // Offers of 50 and 150 and the money for both: the cheaper goes first, then the other.
    broker->Publish(Events::Economics::AddCurrencyEvent{200});
    ASSERT_TRUE(PlayUntil([&] { return notes.size() == 3; }, 60));
    const auto* cheap = TestSupport::LevelHarness::Named<Model::Slots::CustomerSlot>("Toilet 2");
    const auto* dear = TestSupport::LevelHarness::Named<Model::Slots::CustomerSlot>("Queue Place 3");
    ASSERT_TRUE(cheap && dear);
    EXPECT_EQ(notes, (std::vector<std::string>{"boost", "bought " + std::to_string(cheap->SlotData()->id),
                                               "bought " + std::to_string(dear->SlotData()->id)}));
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
}

} // namespace
