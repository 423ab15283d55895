// Every bundled level loads cleanly and is playable: its slots stand on the walkable floor and
// can be reached from the spawn point, its toilets and queue places by the cleaner too, and its
// slot ids run 0, 1, 2, ... without gaps. Each level is started as a player reaches it: from the
// bootstrap scene, with a game save that names it.
#include "support/LevelHarness.h"
#include "support/RuntimeFixture.h"

#include "CompositionRoot/Settings/GameSettings.h"
#include "Model/Actors/Cleaner.h"
#include "Model/Actors/CustomerSpawner.h"
#include "Model/Data/CustomerSlotData.h"
#include "Model/Slots/CustomerSlot.h"
#include "Model/Slots/QueueSlot.h"
#include "Model/Toilets/Toilet.h"

#include <engine/content/Assets.h>
#include <engine/content/Json.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/navigation/NavMesh.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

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
        }
    }

    TestSupport::LevelHarness game;
};

TEST_F(LevelContent, EveryLevelLoadsWithoutErrorsAndItsSlotsCanBeReachedByCustomersAndTheCleaner) {
    const std::vector<std::string> levels = LevelNames();
    ASSERT_FALSE(levels.empty());
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        Engine::Runtime::Reset();
        game.Data().Write("gameSave.json", Engine::Json{{"currentLevelName", level}}.dump());
        ClearLog();
        ASSERT_TRUE(game.Start());
        ASSERT_EQ(TestSupport::LevelHarness::ActiveScene(), level);
        EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));

        std::vector<int> ids;
        auto* spawner = Engine::Runtime::FindObjectOfType<Model::Actors::CustomerSpawner>();
        ASSERT_NE(spawner, nullptr);
        Engine::NavMeshHit door = Engine::NavMesh::SamplePosition(spawner->SpawnPoint()->Position(), 0.05f);
        ASSERT_TRUE(door.hit);
        for (auto* slot : Engine::Runtime::FindObjectsOfType<Model::Slots::CustomerSlot>()) {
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

} // namespace
