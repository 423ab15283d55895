#pragma once
// The small level with a booster area and the dirt manager added to its scene: the area is the
// box x -1..5, z 0..4 over the walkable floor, the bundled booster template is used, the level
// save has a bought cleaner, and each of the five boost factors differs from the others.
#include "Fixtures/SmallLevel.h"

#include "Model/Mechanics/Boosters/Booster.h"
#include "Model/Mechanics/Boosters/BoosterManager.h"
#include "Model/Mechanics/Dirtyness/DirtynessManager.h"

#include <engine/content/Json.h>

#include <fstream>
#include <sstream>

namespace SmallLevelTest {

class BoosterLevel : public SmallLevel {
protected:
    static constexpr float kSpawnDelay = 3.f, kLifetime = 2.f, kActionTime = 4.f;
    static constexpr float kWaiting = 2.f, kMovement = 1.5f, kInteraction = 3.f, kSpawn = 4.f, kIncome = 2.5f;
    static constexpr glm::vec3 kAreaCentre{2.f, 0.f, 2.f};
    static constexpr glm::vec3 kAreaScale{3.f, 1.f, 2.f};

    void SetUp() override {
        SmallLevel::SetUp();
        AddToScene();
        for (const char* file : {"prefabs/Boosters/Booster.json", "materials/Booster.json"})
            WriteContent(file, ReadBundled(file));
        WriteContent("prefabs/Dirt/Spot.json", R"({"name": "Dirt Spot", "components": []})");
        const Engine::Json spot = {{"prefab", "prefabs/Dirt/Spot.json"}};
        WriteContent("settings/Dirt.json",
                     Engine::Json{{"Poop", spot}, {"Pee", spot}, {"Vomit", spot}}.dump());
        WriteContent("settings/Booster.json",
                     Engine::Json{{"BoosterTemplate", {{"prefab", "prefabs/Boosters/Booster.json"}}},
                                  {"BoosterSpawnDelay", kSpawnDelay},
                                  {"BoosterLifetime", kLifetime},
                                  {"BoosterActionTime", kActionTime},
                                  {"CustomerWaitingTimeMultiplier", kWaiting},
                                  {"CustomerMovementSpeedMultiplier", kMovement},
                                  {"CustomerInteractionSpeedMultiplier", kInteraction},
                                  {"CustomerSpawnTimeMultiplier", kSpawn},
                                  {"CurrencyIncomeMultiplier", kIncome}}
                         .dump());
        Patch("settings/LevelSave.json", {{"cleanerData", {{"isUnlocked", true}, {"isPurchased", true}}}});
    }

    // Starts the level, spawner off, and finds the two managers.
    bool LoadLevel() { return Load(/*spawnerOn=*/false) && FindManagers(); }
    // A fresh level for one case of a table; the content changes made so far stay.
    bool ReloadLevel() { return Reload(/*spawnerOn=*/false) && FindManagers(); }

    bool FindManagers() {
        boosters = Engine::Runtime::FindObjectOfType<Model::Mechanics::Boosters::BoosterManager>();
        dirt = Engine::Runtime::FindObjectOfType<Model::Mechanics::Dirtyness::DirtynessManager>();
        return boosters && dirt;
    }

    static std::vector<Model::Mechanics::Boosters::Booster*> Boosters() {
        return Engine::Runtime::FindObjectsOfType<Model::Mechanics::Boosters::Booster>();
    }

    static bool InArea(const glm::vec3& p) {
        const float eps = 1e-4f;
        return std::abs(p.x - kAreaCentre.x) <= kAreaScale.x + eps &&
               std::abs(p.z - kAreaCentre.z) <= kAreaScale.z + eps && std::abs(p.y - kAreaCentre.y) <= eps;
    }

    Model::Mechanics::Boosters::BoosterManager* boosters = nullptr;
    Model::Mechanics::Dirtyness::DirtynessManager* dirt = nullptr;

private:
    void AddToScene() {
        const std::string scene = "scenes/SmallLevel.scene.json";
        Engine::Json j = Engine::Json::parse(ReadContent(scene));
        j["objects"].push_back({{"name", "Booster Area"},
                                {"transform",
                                 {{"position", {kAreaCentre.x, kAreaCentre.y, kAreaCentre.z}},
                                  {"scale", {kAreaScale.x, kAreaScale.y, kAreaScale.z}}}},
                                {"components", {{{"type", "BoosterManager"}}}}});
        j["objects"].push_back({{"name", "Dirt Manager"}, {"components", {{{"type", "DirtynessManager"}}}}});
        WriteContent(scene, j.dump(2));
    }

    static std::string ReadBundled(const std::string& file) {
        std::ifstream in(TestSupport::LevelHarness::BundledContent() / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

} // namespace SmallLevelTest
