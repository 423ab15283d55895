// The built-in player on the bundled levels: it earns more than it lets slip, buys, boosts,
// plays the same way for the same seed, and a second run goes on from what the first saved, staff
// and all; and, frame by frame, whom it serves first, what it taps and buys, and where it sends
// the staff.
#include "AutoPlayer.h"
#include "HeadlessRunner.h"
#include "support/LevelHarness.h"

#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Settings/ActorsSettings.h"
#include "Events/Boosters.h"
#include "Events/CustomerCycle.h"
#include "Events/Economics.h"
#include "Events/Slots.h"
#include "Model/Actors/Cleaner.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/CustomerSpawner.h"
#include "Model/Actors/Joker.h"
#include "Model/Actors/Paper.h"
#include "Model/Data/CustomerSlotData.h"
#include "Model/Mechanics/Boosters/Booster.h"
#include "Model/Mechanics/Boosters/BoosterManager.h"
#include "Model/Mechanics/Selecting/SelectionManager.h"
#include "Model/Slots/CustomerSlot.h"
#include "Model/Slots/QueueSlot.h"
#include "Model/Toilets/Toilet.h"

#include <engine/content/Json.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/Disposable.h>
#include <engine/flow/MessageBroker.h>

#include <algorithm>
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

// Long enough for the staff to be bought and sent.
TEST_F(HeadlessRunner, TheSameSeedPlaysTheSameRun) {
    const Engine::Json first = Autoplay(150.0, 7);
    ForgetSaves();
    const Engine::Json second = Autoplay(150.0, 7);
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

// The staff of the level being played as its first frame ran: unlocked and bought, in the order
// cleaner, joker, paper carrier. A frame service stays for the whole process, so it is hooked once.
std::vector<bool>& StaffAtLevelStart() {
    static std::vector<bool> seen;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::Runtime::AddFrameHook([] {
            if (!seen.empty()) return;
            auto* cleaner = Engine::Runtime::FindObjectOfType<Model::Actors::Cleaner>();
            auto* joker = Engine::Runtime::FindObjectOfType<Model::Actors::Joker>();
            auto* paper = Engine::Runtime::FindObjectOfType<Model::Actors::Paper>();
            if (!cleaner || !joker || !paper) return;
            for (Model::Actors::Staff* member :
                 {static_cast<Model::Actors::Staff*>(cleaner), static_cast<Model::Actors::Staff*>(joker),
                  static_cast<Model::Actors::Staff*>(paper)}) {
                seen.push_back(member->IsUnlocked().Value());
                seen.push_back(member->IsPurchased().Value());
            }
        });
    }
    return seen;
}

std::vector<bool> SavedStaff(const Engine::Json& levelSave) {
    std::vector<bool> flags;
    for (const char* record : {"cleanerData", "jokerData", "paperData"}) {
        flags.push_back(levelSave[record]["isUnlocked"].get<bool>());
        flags.push_back(levelSave[record]["isPurchased"].get<bool>());
    }
    return flags;
}

// The first level takes about five minutes; a run stopped in the second goes on there.
TEST_F(HeadlessRunner, ARunStoppedPartWayResumesItsLevelWithTheSameBalancePurchasesAndStaff) {
    const Engine::Json first = Autoplay(340.0, 1);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
    EXPECT_EQ(first["gatesBought"], 1);
    ASSERT_EQ(first["levelSeconds"].size(), 1u);
    EXPECT_GT(first["levelSeconds"][0].get<double>(), 240.0);
    EXPECT_LT(first["levelSeconds"][0].get<double>(), 330.0);
    const std::string level = first["activeScene"];
    EXPECT_EQ(level, "Level2");
    const Engine::Json save = ReadJson(level + "_save.json");
    const std::vector<bool> staff = SavedStaff(save);
    // Something of the staff is bought, so that the resumed flags say something.
    ASSERT_TRUE(staff[1] || staff[3] || staff[5]);

    StaffAtLevelStart().clear();
    const Engine::Json second = RunSeconds(2.0, 1);
    EXPECT_EQ(second["start"]["scene"], level);
    EXPECT_EQ(second["start"]["balance"], first["balance"]);
    EXPECT_EQ(second["start"]["purchasedSlots"].get<std::vector<int>>(), PurchasedIds(save));
    EXPECT_EQ(StaffAtLevelStart(), staff);
    EXPECT_EQ(SavedStaff(ReadJson(level + "_save.json")), staff);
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

    // Offers of 50 and 100 and the money for both: the cheaper goes first, then the other (and
    // the cleaner the first one unlocks, which the notes leave out).
    broker->Publish(Events::Economics::AddCurrencyEvent{200});
    ASSERT_TRUE(PlayUntil([&] { return notes.size() == 3; }, 60));
    const auto* cheap = TestSupport::LevelHarness::Named<Model::Slots::CustomerSlot>("Toilet 2");
    const auto* dear = TestSupport::LevelHarness::Named<Model::Slots::CustomerSlot>("Queue Place 3");
    ASSERT_TRUE(cheap && dear);
    EXPECT_EQ(notes, (std::vector<std::string>{"boost", "bought " + std::to_string(cheap->SlotData()->id),
                                               "bought " + std::to_string(dear->SlotData()->id)}));
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
}

// A staff member bought as the level begins, as a purchase leaves it.
template <class Member> Member& Hire() {
    auto* member = Engine::Runtime::FindObjectOfType<Member>();
    member->Unlock();
    member->Purchase();
    return *member;
}

TEST_F(AutoPlayerRules, ItSendsTheCleanerToADirtyToiletFirstThenToADirtyQueuePlaceAndItComesBackFree) {
    // Before the cleaner is bought, the first place a customer gives up on stays dirty.
    auto* cleaner = Engine::Runtime::FindObjectOfType<Model::Actors::Cleaner>();
    cleaner->Unlock();
    Engine::Ref<Customer> leaving(MakeCustomer(ENeedType::Pee));
    ASSERT_TRUE(UpdateUntil([&] { return leaving && leaving->CurrentState() == Customer::State::RunAway; },
                            15 * kFramesPerSecond));
    auto* place = TestSupport::LevelHarness::Named<Model::Slots::QueueSlot>("Queue Place 1");
    auto* toilet = TestSupport::LevelHarness::Named<Model::Toilets::Toilet>("Toilet 1");
    ASSERT_TRUE(place && toilet);
    ASSERT_TRUE(place->IsDirty().Value());
    cleaner->Purchase();
    toilet->MakeDirty();
    ClearLog();

    ASSERT_TRUE(PlayUntil([&] { return !toilet->IsDirty().Value(); }, 20 * kFramesPerSecond));
    EXPECT_TRUE(place->IsDirty().Value());
    ASSERT_TRUE(PlayUntil([&] { return !place->IsDirty().Value(); }, 20 * kFramesPerSecond));
    ASSERT_TRUE(PlayUntil([&] { return cleaner->CanSelect(); }, 10 * kFramesPerSecond));
    EXPECT_FALSE(cleaner->IsSelected().Value());
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
}

TEST_F(AutoPlayerRules, TheJokerTakesACustomerAboutToGiveUpWhomNoToiletTakesAndNobodyIsMissed) {
    auto& joker = Hire<Model::Actors::Joker>();
    int missed = 0;
    journal.Add(broker->Receive<Events::CustomerCycle::CustomerMissedEvent>().Subscribe(
        [&](const auto&) { ++missed; }));
    Engine::Ref<Customer> first(MakeCustomer(ENeedType::Poo));
    Tick(90);
    Customer* second = MakeCustomer(ENeedType::Pee);
    ASSERT_TRUE(
        UpdateUntil([&] { return second->CanSelect() && first->CanSelect(); }, 10 * kFramesPerSecond));
    ClearLog();

    // The one bought toilet takes the first; the second is left until the joker can just make it
    // (sent at once, it would go with more than four of the five seconds left).
    using State = Customer::State;
    Engine::Ref<Customer> entertained(second);
    float waitedWhenSent = -1.f, waited = 0.f;
    ASSERT_TRUE(PlayUntil(
        [&] {
            if (!entertained) return false;
            if (entertained->CurrentState() == State::Waiting) waited = entertained->WaitingTimer().Value();
            if (waitedWhenSent < 0.f && !joker.CanSelect()) waitedWhenSent = waited;
            return entertained->CurrentState() == State::JokerInteracting;
        },
        8 * kFramesPerSecond));
    EXPECT_GT(waitedWhenSent, 1.f);
    EXPECT_TRUE(!first || first->CurrentState() != State::Waiting);
    ASSERT_TRUE(PlayUntil([&] { return joker.CanSelect(); }, 20 * kFramesPerSecond));
    EXPECT_EQ(missed, 0);
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
}

TEST_F(AutoPlayerRules, TheCarrierBringsPaperToTheCustomerWhoAskedForItWhoIsThenServedAndTips) {
    Hire<Model::Actors::Paper>();
    std::vector<int> paid;
    journal.Add(broker->Receive<Events::Economics::AddCurrencyEvent>().Subscribe(
        [&](const auto& e) { paid.push_back(e.Amount); }));
    Engine::Ref<Customer> customer(MakeCustomer(ENeedType::Poo));
    ASSERT_TRUE(UpdateUntil([&] { return customer->CanSelect(); }, 10 * kFramesPerSecond));
    ASSERT_TRUE(customer->NeedPaper().Value());
    ClearLog();

    // Left waiting for the carrier, then sent to the toilet with the paper.
    using State = Customer::State;
    ASSERT_TRUE(PlayUntil([&] { return customer->CurrentState() != State::Waiting; }, 6 * kFramesPerSecond));
    EXPECT_EQ(customer->CurrentState(), State::WalkingToInteractable);
    EXPECT_TRUE(customer->ReceivedPaper());
    ASSERT_TRUE(PlayUntil([&] { return !customer; }, 30 * kFramesPerSecond));
    EXPECT_EQ(paid, std::vector<int>{50 + 25});
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
}

TEST_F(AutoPlayerRules, ItBuysTheStaffOnOfferAndLetsGoOfAMemberWithNothingToDo) {
    for (auto* staff : Engine::Runtime::FindObjectsOfType<Model::Actors::Staff>())
        staff->Unlock();
    broker->Publish(Events::Economics::AddCurrencyEvent{400});
    auto* selection = Engine::Runtime::FindObjectOfType<Model::Mechanics::Selecting::SelectionManager>();
    ASSERT_TRUE(PlayUntil(
        [&] {
            const auto staff = Engine::Runtime::FindObjectsOfType<Model::Actors::Staff>();
            return std::all_of(staff.begin(), staff.end(),
                               [](auto* s) { return s->IsPurchased().Value(); }) &&
                   !selection->SelectedActor();
        },
        10 * kFramesPerSecond));
    for (auto* staff : Engine::Runtime::FindObjectsOfType<Model::Actors::Staff>()) {
        EXPECT_FALSE(staff->IsSelected().Value()) << staff->gameObject().Name();
        EXPECT_TRUE(staff->CanSelect()) << staff->gameObject().Name();
    }
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
}

} // namespace
