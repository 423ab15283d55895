/*
 * Starts the small level through the harness, collects pointers to its services and objects, and
 * makes customers in it. Content changes must come before Load to affect that run. The customer
 * helpers must come after it, because they use the factory and queue that Load looks up.
 */
#include "Fixtures/SmallLevel.h"

#include <engine/content/Json.h>

namespace SmallLevelTest {

void LevelSaveFileInstaller::InstallBindings(Engine::DiContainer& container) {
    if (!Engine::Assets::Exists(_file)) return;
    Engine::JsonValue(Engine::Assets::ReadJson(_file, Engine::FileKind::Save), _file, Engine::ReadRules::Save())
        .ReadTo(_record);
    if (_record.slotsData.empty()) {
        auto slots = Engine::Runtime::FindObjectsOfType<Model::Slots::CustomerSlot>();
        // Sorting by id makes the record order independent of the search order: slots found as 3,
        // 1, 2 are stored as 1, 2, 3.
        std::stable_sort(slots.begin(), slots.end(),
                         [](auto* a, auto* b) { return a->SlotData()->id < b->SlotData()->id; });
        for (auto* slot : slots)
            _record.slotsData.push_back(slot->SlotData());
    }
    container.Bind<Model::Data::LevelSaveData>().FromInstance(&_record).AsSingle();
}

void LevelSaveFileInstaller::Reflect(Engine::TypeBuilder<LevelSaveFileInstaller>& t) {
    t.Field("_file", &LevelSaveFileInstaller::_file);
}

void SmallLevel::Patch(const std::string& file, const Engine::Json& patch) {
    Engine::Json j = Engine::Json::parse(ReadContent(file));
    // A null in the patch removes its key: {"a": 1, "b": 2} patched with {"b": null} leaves {"a":
    // 1}.
    j.merge_patch(patch);
    WriteContent(file, j.dump(2));
}

bool SmallLevel::Load(bool spawnerOn) {
    // The scene names this installer by type, so it must be known before the level starts.
    Engine::ComponentRegistry::Instance().Register<LevelSaveFileInstaller>();
    if (!level.Start() || TestSupport::LevelHarness::ActiveScene() != "SmallLevel") return false;
    container = Engine::SceneManager::GetActiveScene().Container();
    broker = &container->Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
    queue = &container->Resolve<Model::Slots::QueueOfCustomers>();
    multiplier = &container->Resolve<Model::Mechanics::Boosters::ValuesMultiplier>();
    factory = &container->Resolve<CompositionRoot::Factories::ObjectsFactory>();
    // May stay null without failing the load; tests that need the save must check it.
    levelSave = container->TryResolve<Model::Data::LevelSaveData>();
    spawner = Engine::Runtime::FindObjectOfType<Model::Actors::CustomerSpawner>();
    spawnPoint = Find("Spawn Point") ? &Find("Spawn Point")->transform() : nullptr;
    if (!spawner || !spawnPoint || queue->QueueSlots().size() != 6) return false;
    // Switched off before its first frame, it never spawns.
    if (!spawnerOn) spawner->gameObject().SetActive(false);
    return true;
}

bool SmallLevel::Reload(bool spawnerOn, uint64_t seed) {
    // Ends the old level, so pointers a test took from it must not be used afterwards. The seed is
    // set before loading so that draws made during the load repeat too.
    Engine::Runtime::Reset();
    Engine::Random::Seed(seed);
    return Load(spawnerOn);
}

Customer* SmallLevel::MakeCustomer(const std::string& prefab, const glm::vec3& position, ECustomerType type) {
    Engine::GameObject* go = factory->Create(Engine::Assets::LoadPrefab(prefab));
    auto* customer = go->GetComponent<Customer>();
    // Set before Initialize, which therefore already sees the requested type; the position follows
    // only afterwards.
    customer->CustomerType(type);
    customer->Initialize();
    go->transform().Position(position);
    return customer;
}

Customer* SmallLevel::WaitingCustomer(ECustomerType type) {
    Buy(1);
    Customer* c = MakeCustomer("prefabs/Customers/MaleCommon.json", queue->QueueSlots()[0]->Position(), type);
    Tick(1);
    return c;
}

} // namespace SmallLevelTest
