// Every bundled level loads cleanly and is playable: its slots stand on the walkable floor and
// can be reached from the spawn point, its toilets and queue places by the cleaner too, and its
// slot ids run 0, 1, 2, ... without gaps; buying what is on offer, from the level's own starting
// records, ends with every slot and staff member bought and the gate for sale; and a phone held
// upright shows everything a player presses. Each level is started as a player reaches it: from the bootstrap
// scene, with a game save that names it.
#include "support/LevelHarness.h"
#include "support/RuntimeFixture.h"

#include "CompositionRoot/Settings/GameSettings.h"
#include "CompositionRoot/Settings/ToiletSettings.h"
#include "Events/Economics.h"
#include "Model/Abstract/IPurchasable.h"
#include "Model/Actors/Cleaner.h"
#include "Model/Actors/CustomerSpawner.h"
#include "Model/Actors/Joker.h"
#include "Model/Actors/Paper.h"
#include "Model/Data/CustomerSlotData.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/DataManaging/DataManager.h"
#include "Model/GameFlow/GameRunner.h"
#include "Model/GameFlow/NextLevelArea.h"
#include "Model/Mechanics/Boosters/BoosterManager.h"
#include "Model/Mechanics/ToiletPaperNeed/ToiletPaperManager.h"
#include "Model/Slots/CustomerSlot.h"
#include "Model/Slots/QueueSlot.h"
#include "Model/Toilets/Toilet.h"

#include <engine/content/Assets.h>
#include <engine/content/Json.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/navigation/NavMesh.h>
#include <engine/space/Camera.h>
#include <engine/space/Collider.h>
#include <engine/space/Physics.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace {

using Model::Slots::CustomerSlot;

class LevelContent : public TestSupport::RuntimeFixture {
protected:
    // The scene names the game lists, read before any start drops the cached settings.
    static std::vector<std::string> LevelNames() {
        UseContent(TestSupport::LevelHarness::BundledContent());
        std::vector<std::string> names;
        const auto& settings =
            Engine::Assets::Settings<CompositionRoot::Settings::GameSettings>("settings/GameSettings.json");
        for (const auto* level : settings.Levels)
            names.push_back(level->SceneName());
        return names;
    }

    // A new game on an empty data folder whose save names the level.
    bool StartFresh(const std::string& level) {
        Engine::Runtime::Reset();
        for (const char* file : {"gameSave.json", "Level1_save.json", "Level2_save.json", "Level3_save.json"})
            game.Data().Remove(file);
        game.Data().Write("gameSave.json", Engine::Json{{"currentLevelName", level}}.dump());
        ClearLog();
        return game.Start() && TestSupport::LevelHarness::ActiveScene() == level;
    }

    static std::vector<CustomerSlot*> Slots() { return Engine::Runtime::FindObjectsOfType<CustomerSlot>(); }

    // Everything a player buys in the level but its gate: slots and staff members.
    static std::vector<Model::Abstract::IPurchasable*> Offers() {
        std::vector<Model::Abstract::IPurchasable*> offers;
        for (auto* offer : Engine::Runtime::FindObjectsOfType<Model::Abstract::IPurchasable>())
            if (!dynamic_cast<Model::GameFlow::NextLevelArea*>(offer)) offers.push_back(offer);
        return offers;
    }

    static std::string Name(Model::Abstract::IPurchasable* offer) {
        return dynamic_cast<Engine::Component&>(*offer).gameObject().Name();
    }

    // Walks the unlock graph from the starting records: buys, through the purchases, whatever is
    // on offer, round after round, until a round buys nothing. Returns the names never bought.
    static std::vector<std::string> BuyEverythingOnOffer(Engine::MessageBroker& broker) {
        for (bool bought = true; bought;) {
            bought = false;
            for (auto* offer : Offers())
                if (offer->CanPurchase()) {
                    broker.Publish(Events::Economics::PurchaseRequestEvent{offer});
                    bought = bought || offer->IsPurchased().Value();
                }
        }
        std::vector<std::string> left;
        for (auto* offer : Offers())
            if (!offer->IsPurchased().Value()) left.push_back(Name(offer));
        return left;
    }

    // From its waiting place the cleaner can walk to the walkable point beside every toilet and
    // queue place, the point it is sent to.
    static void ExpectTheCleanerReachesEveryPlace() {
        auto* cleaner = Engine::Runtime::FindObjectOfType<Model::Actors::Cleaner>();
        ASSERT_NE(cleaner, nullptr);
        Engine::NavMeshHit home = Engine::NavMesh::SamplePosition(cleaner->StaffPlace(), 0.05f);
        ASSERT_TRUE(home.hit);
        std::vector<Model::Abstract::IDirty*> places;
        for (auto* toilet : Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>())
            places.push_back(toilet);
        for (auto* place : Engine::Runtime::FindObjectsOfType<Model::Slots::QueueSlot>())
            places.push_back(place);
        EXPECT_FALSE(places.empty());
        for (Model::Abstract::IDirty* place : places) {
            Engine::NavMeshHit beside =
                Engine::NavMesh::SamplePosition(place->Position(), Model::Actors::Staff::kReachRange);
            ASSERT_TRUE(beside.hit);
            Engine::NavMeshPath path;
            ASSERT_TRUE(Engine::NavMesh::CalculatePath(home.position, beside.position,
                                                       Engine::NavMesh::AllAreas, path));
            EXPECT_EQ(path.status, Engine::NavMeshPathStatus::Complete);
            // The walk ends where the path does: near enough to count as there.
            ASSERT_FALSE(path.corners.empty());
            const glm::vec3 end = path.corners.back();
            EXPECT_LE(glm::distance(glm::vec2(end.x, end.z), glm::vec2(beside.position.x, beside.position.z)),
                      Model::Actors::Staff::kArrivalDistance);
        }
    }

    TestSupport::LevelHarness game;
};

TEST_F(LevelContent, EveryLevelLoadsWithoutErrorsAndItsSlotsCanBeReachedByCustomersAndTheCleaner) {
    const std::vector<std::string> levels = LevelNames();
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(StartFresh(level));
        EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
        EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));

        std::vector<int> ids;
        auto* spawner = Engine::Runtime::FindObjectOfType<Model::Actors::CustomerSpawner>();
        ASSERT_NE(spawner, nullptr);
        Engine::NavMeshHit door = Engine::NavMesh::SamplePosition(spawner->SpawnPoint()->Position(), 0.05f);
        ASSERT_TRUE(door.hit);
        for (auto* slot : Slots()) {
            ids.push_back(slot->SlotData()->id);
            SCOPED_TRACE(slot->gameObject().Name());
            Engine::NavMeshHit onMesh = Engine::NavMesh::SamplePosition(slot->Position(), 0.05f);
            ASSERT_TRUE(onMesh.hit);
            Engine::NavMeshPath path;
            ASSERT_TRUE(Engine::NavMesh::CalculatePath(door.position, slot->Position(),
                                                       Engine::NavMesh::AllAreas, path));
            EXPECT_EQ(path.status, Engine::NavMeshPathStatus::Complete);
        }
        ExpectTheCleanerReachesEveryPlace();
        std::sort(ids.begin(), ids.end());
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(ids[i], static_cast<int>(i));
    }
}

// A dead end is a walk that stops with something still locked; the gate must open at its end.
TEST_F(LevelContent, TheUnlockChainsLeadFromTheStartingRecordsToEverySlotEveryStaffMemberAndTheGate) {
    for (const std::string& level : LevelNames()) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(StartFresh(level));
        Engine::DiContainer& context = TestSupport::LevelHarness::Level();
        auto& broker = context.Resolve<Engine::MessageBroker>("General");
        auto& save = context.Resolve<Model::Data::LevelSaveData>();
        auto& ledger = context.Resolve<Model::DataManaging::DataManager>();
        auto gates = Engine::Runtime::FindObjectsOfType<Model::GameFlow::NextLevelArea>();
        ASSERT_EQ(gates.size(), 1u);
        Model::GameFlow::NextLevelArea* gate = gates.front();
        EXPECT_FALSE(gate->CanPurchase());
        EXPECT_GT(gate->Price(), 0);
        // One of each staff member, bought in the level, and the manager that lets customers
        // ask for the carrier's paper.
        EXPECT_EQ(Engine::Runtime::FindObjectsOfType<Model::Actors::Cleaner>().size(), 1u);
        EXPECT_EQ(Engine::Runtime::FindObjectsOfType<Model::Actors::Joker>().size(), 1u);
        EXPECT_EQ(Engine::Runtime::FindObjectsOfType<Model::Actors::Paper>().size(), 1u);
        EXPECT_EQ(Engine::Runtime::FindObjectsOfType<Model::Mechanics::ToiletPaperNeed::ToiletPaperManager>()
                      .size(),
                  1u);

        // Something is for sale at the start, everything for sale has a price, and the level
        // begins with what the save starts with.
        EXPECT_EQ(ledger.CurrencyAmount().Value(), 45);
        const std::vector<Model::Abstract::IPurchasable*> offers = Offers();
        EXPECT_TRUE(std::any_of(offers.begin(), offers.end(), [](auto* o) { return o->CanPurchase(); }));
        int total = gate->Price();
        for (auto* offer : offers) {
            if (offer->IsPurchased().Value()) continue;
            EXPECT_GT(offer->Price(), 0) << Name(offer);
            total += offer->Price();
        }
        for (auto* staff : Engine::Runtime::FindObjectsOfType<Model::Actors::Staff>())
            EXPECT_FALSE(staff->IsPurchased().Value()) << staff->gameObject().Name();

        bool servesHandicapped = false;
        for (auto* toilet : Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>())
            servesHandicapped =
                servesHandicapped || toilet->ToiletSettings()->AppropriateFor(
                                         CompositionRoot::Settings::ECustomerType::Handicapped,
                                         CompositionRoot::Settings::ECustomerSex::Female,
                                         CompositionRoot::Settings::ENeedType::Pee);
        ASSERT_TRUE(servesHandicapped);
        EXPECT_FALSE(save.handicappedUnlocked);

        broker.Publish(Events::Economics::AddCurrencyEvent{total});
        EXPECT_EQ(BuyEverythingOnOffer(broker), std::vector<std::string>{});
        // The accessible toilet's purchase brings handicapped customers.
        EXPECT_TRUE(save.handicappedUnlocked);
        EXPECT_TRUE(save.cleanerData->isPurchased && save.jokerData->isPurchased &&
                    save.paperData->isPurchased);
        ASSERT_TRUE(gate->CanPurchase());
        EXPECT_EQ(ledger.CurrencyAmount().Value(), 45 + gate->Price());
        broker.Publish(Events::Economics::PurchaseRequestEvent{gate});
        EXPECT_TRUE(save.nextLevelAreaData->isPurchased);
        EXPECT_EQ(ledger.CurrencyAmount().Value(), 45);
        EXPECT_EQ(TestSupport::LevelHarness::Runner()->CurrentState(),
                  Model::GameFlow::GameRunner::State::LoadingLevel);
        EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
    }
}

// Where a press at an object's middle lands, for a phone held upright.
class PressableContent : public LevelContent {
protected:
    ::testing::AssertionResult Pressable(const Engine::Camera& camera, const Engine::GameObject& target) {
        const auto* collider = target.GetComponent<Engine::Collider>();
        if (!collider) return ::testing::AssertionFailure() << "it has no collider";
        const glm::vec3 screen =
            camera.WorldToScreenPoint(target.transform().TransformPoint(collider->Center()));
        if (!OnScreen(camera, screen)) return ::testing::AssertionFailure() << "it shows at " << Text(screen);
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(camera.ScreenPointToRay(screen.x, screen.y), hit))
            return ::testing::AssertionFailure() << "a press at " << Text(screen) << " hits nothing";
        if (hit.gameObject != &target)
            return ::testing::AssertionFailure()
                   << "a press at " << Text(screen) << " hits '" << hit.gameObject->Name() << "'";
        return ::testing::AssertionSuccess();
    }
    static bool OnScreen(const Engine::Camera& camera, const glm::vec3& screen) {
        return screen.z > 0.f && screen.x >= 0.f && screen.y >= 0.f && screen.x < camera.PixelWidth() &&
               screen.y < camera.PixelHeight();
    }
    static std::string Text(const glm::vec3& screen) {
        return "(" + std::to_string(screen.x) + ", " + std::to_string(screen.y) + ")";
    }
};

TEST_F(PressableContent, APhoneHeldUprightShowsEveryPlaceToiletGateStaffMemberAndBoosterUnhidden) {
    for (const std::string& level : LevelNames()) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(StartFresh(level));
        const auto& camera = TestSupport::LevelHarness::Level().Resolve<Engine::Camera>();
        ASSERT_EQ(camera.PixelSize(), glm::ivec2(1080, 1920));

        std::vector<const Engine::GameObject*> pressable;
        for (auto* place : Engine::Runtime::FindObjectsOfType<Model::Slots::QueueSlot>())
            pressable.push_back(&place->gameObject());
        for (auto* toilet : Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>())
            pressable.push_back(&toilet->gameObject());
        for (auto* gate : Engine::Runtime::FindObjectsOfType<Model::GameFlow::NextLevelArea>())
            pressable.push_back(&gate->gameObject());
        for (auto* staff : Engine::Runtime::FindObjectsOfType<Model::Actors::Staff>())
            pressable.push_back(&staff->gameObject());
        EXPECT_EQ(pressable.size(), Engine::Runtime::FindObjectsOfType<Model::Slots::QueueSlot>().size() +
                                        Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>().size() + 4);
        for (const Engine::GameObject* target : pressable)
            EXPECT_TRUE(Pressable(camera, *target)) << target->Name();

        // A customer waiting on any place shows; boosters show anywhere in their area, which is
        // walkable floor with no place or toilet standing in it.
        for (auto* place : Engine::Runtime::FindObjectsOfType<Model::Slots::QueueSlot>())
            EXPECT_TRUE(
                OnScreen(camera, camera.WorldToScreenPoint(place->Position() + glm::vec3(0, 1.8f, 0))))
                << place->gameObject().Name();
        auto* boosters = Engine::Runtime::FindObjectOfType<Model::Mechanics::Boosters::BoosterManager>();
        ASSERT_NE(boosters, nullptr);
        const glm::vec3 centre = boosters->transform().Position();
        const glm::vec3 half = boosters->transform().LossyScale();
        EXPECT_GE(half.x, 1.f);
        EXPECT_GE(half.z, 1.f);
        for (float x : {-1.f, 1.f})
            for (float z : {-1.f, 1.f}) {
                const glm::vec3 corner = centre + glm::vec3(x * half.x, 0.f, z * half.z);
                EXPECT_TRUE(OnScreen(camera, camera.WorldToScreenPoint(corner + glm::vec3(0, 1.2f, 0))));
                EXPECT_TRUE(Engine::NavMesh::SamplePosition(corner, 0.05f).hit);
            }
        for (const Engine::GameObject* target : pressable) {
            const glm::vec3 p = target->transform().Position();
            EXPECT_FALSE(std::abs(p.x - centre.x) < half.x + 1.f && std::abs(p.z - centre.z) < half.z + 1.f)
                << target->Name() << " stands in the booster area";
        }
    }
}

} // namespace
