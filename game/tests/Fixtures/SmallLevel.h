#pragma once
// A small level for the movement and spawning tests (game/tests/data/SmallLevel): a 20 x 20
// floor, six queue places that nobody has bought, the exit and the run-away point with
// terminators, a side door without one, the spawn point, the spawner and the ledger. It is
// started as the game starts it, through the bootstrap scene and the game runner; each test works
// on its own copy of the content, so that it can change a settings file before the level loads.
#include "support/LevelHarness.h"
#include "support/RuntimeFixture.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/CustomerMovement.h"
#include "Model/Actors/CustomerSpawner.h"
#include "Model/Data/CustomerSlotData.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/Mechanics/Boosters/ValuesMultiplier.h"
#include "Model/Slots/CustomerSlot.h"
#include "Model/Slots/MultiCustomerSlot.h"
#include "Model/Slots/QueueOfCustomers.h"
#include "Model/Slots/QueueSlot.h"

#include <engine/content/Assets.h>
#include <engine/content/ComponentRegistry.h>
#include <engine/content/JsonFwd.h>
#include <engine/content/Prefab.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Random.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/flow/MonoInstaller.h>
#include <engine/navigation/NavMeshAgent.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace SmallLevelTest {

using CompositionRoot::Settings::ECustomerSex;
using CompositionRoot::Settings::ECustomerType;
using CompositionRoot::Settings::ENeedType;
using Model::Actors::Customer;
using Model::Actors::CustomerMovement;

// Binds a level save read from a content file, the way the level's save binding hands it out,
// but never writes it; without the file the level has no level save and cannot be built. A file
// without slot records holds the slots' own, as a fresh save does.
class LevelSaveFileInstaller : public Engine::MonoInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override;

    static void Reflect(Engine::TypeBuilder<LevelSaveFileInstaller>& t);

private:
    std::string _file;
    Model::Data::LevelSaveData _record;
};

inline float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec3(a.x, 0.f, a.z), glm::vec3(b.x, 0.f, b.z));
}

class SmallLevel : public TestSupport::RuntimeFixture {
protected:
    // Merges `patch` into a content file of this test's copy (JSON merge patch: objects merge,
    // lists and values replace).
    void Patch(const std::string& file, const Engine::Json& patch);
    std::string ReadContent(const std::string& file) { return level.Content().Read(file); }
    void WriteContent(const std::string& file, const std::string& text) { level.Content().Write(file, text); }
    void RemoveContent(const std::string& file) { level.Content().Remove(file); }

    // Starts the level and looks up what the tests use. With the spawner off, the only customers
    // are the ones a test makes.
    bool Load(bool spawnerOn = true);
    // A fresh level for one case of a table; the content changes made so far stay.
    bool Reload(bool spawnerOn, uint64_t seed = kSeed);

    static Engine::GameObject* Find(const std::string& name) { return TestSupport::LevelHarness::Find(name); }
    template <class T> static T* Named(const std::string& name) {
        return TestSupport::LevelHarness::Named<T>(name);
    }

    void Buy(size_t places) {
        for (size_t i = 0; i < places; ++i)
            queue->QueueSlots()[i]->Purchase();
    }

    // A customer from a template file, initialised and placed as the spawner does it.
    Customer* MakeCustomer(const std::string& prefab, const glm::vec3& position,
                           ECustomerType type = ECustomerType::Common);

    // A customer that has walked onto the first queue place and waits there; its waiting budget
    // (100 s) outlasts every test, and it ignores arrival reports, so its mover is free to test.
    Customer* WaitingCustomer(ECustomerType type = ECustomerType::Common);

    static CustomerMovement& Mover(Customer* c) { return *c->gameObject().GetComponent<CustomerMovement>(); }
    static Engine::NavMeshAgent& Agent(Customer* c) {
        return *c->gameObject().GetComponent<Engine::NavMeshAgent>();
    }

    static std::vector<Customer*> Customers() { return Engine::Runtime::FindObjectsOfType<Customer>(); }

    Engine::DiContainer* container = nullptr;
    Engine::MessageBroker* broker = nullptr;
    Model::Slots::QueueOfCustomers* queue = nullptr;
    Model::Mechanics::Boosters::ValuesMultiplier* multiplier = nullptr;
    CompositionRoot::Factories::ObjectsFactory* factory = nullptr;
    Model::Data::LevelSaveData* levelSave = nullptr;
    Model::Actors::CustomerSpawner* spawner = nullptr;
    Engine::Transform* spawnPoint = nullptr;
    TestSupport::LevelHarness level{std::filesystem::path(CS_TEST_DATA_DIR) / "SmallLevel"};
};

} // namespace SmallLevelTest
