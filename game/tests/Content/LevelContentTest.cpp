// Every bundled level loads cleanly and is playable: its slots stand on the walkable floor and
// can be reached from the spawn point, and its slot ids run 0, 1, 2, ... without gaps.
#include "../Flow/FlowTestSupport.h"

#include "CompositionRoot/ComponentTypes.h"
#include "CompositionRoot/Settings/GameSettings.h"
#include "Model/Actors/CustomerSpawner.h"
#include "Model/Data/CustomerSlotData.h"
#include "Model/Slots/CustomerSlot.h"

#include <engine/core/Log.h>
#include <engine/navigation/NavMesh.h>
#include <engine/content/SceneManager.h>

#include <algorithm>

namespace {

class LevelContent : public FlowTest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        Engine::Assets::ContentRoot(CS_CONTENT_DIR);
        CompositionRoot::RegisterComponentTypes();
    }
};

TEST_F(LevelContent, EveryLevelLoadsWithoutErrorsAndItsSlotsCanBeReached) {
    const auto& settings = Engine::Assets::Settings<CompositionRoot::Settings::GameSettings>("settings/GameSettings.json");
    ASSERT_FALSE(settings.Levels.empty());
    for (const auto* level : settings.Levels) {
        SCOPED_TRACE(level->SceneName());
        Engine::Runtime::Reset();
        Engine::ScopedLogCapture log;
        ASSERT_TRUE(Engine::SceneManager::LoadScene(level->SceneName()));
        EXPECT_EQ(log->Count(Engine::LogLevel::Error), 0u);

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
            ASSERT_TRUE(Engine::NavMesh::CalculatePath(door.position, slot->Position(), Engine::NavMesh::AllAreas, path));
            EXPECT_EQ(path.status, Engine::NavMeshPathStatus::Complete);
        }
        std::sort(ids.begin(), ids.end());
        for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<int>(i));
    }
}

} // namespace
