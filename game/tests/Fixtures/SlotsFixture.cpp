/*
 * Prepares a runtime with the test content and a container holding the broker, dirt settings and
 * objects factory, then makes prefabs and customers for slot tests. SetUp registers the component
 * types before a test instantiates a prefab, because prefab text names its components by type.
 * Objects from Instantiate are built with this container, while MakeCustomer assembles its
 * customer by hand without it.
 */
#include "Fixtures/SlotsFixture.h"

#include <engine/content/Assets.h>
#include <engine/content/Json.h>
#include <engine/content/Prefab.h>

namespace SlotsTest {

void SlotsFixture::SetUp() {
    RuntimeFixture::SetUp();
    UseContent(CS_TEST_DATA_DIR);
    CompositionRoot::RegisterComponentTypes();
    Engine::ComponentRegistry::Instance().Register<SlotDirtProbe>();
    ReadDirtSettings(R"({"Poop": {"prefab": "slots/DirtPoop.json"},
                         "Pee": {"prefab": "slots/DirtPee.json"},
                         "Vomit": {"prefab": "slots/DirtVomit.json"}})");
    container.Bind<Engine::MessageBroker>().WithId(CompositionRoot::BindingIds::General).FromInstance(&broker);
    container.Bind<CompositionRoot::Settings::DirtSettings>().FromInstance(&dirtSettings);
    container.Bind<CompositionRoot::Factories::ObjectsFactory>().AsSingle();
}

void SlotsFixture::ReadDirtSettings(const char* json) {
    // Starts from defaults, so an entry from an earlier read does not linger when the new text
    // leaves it out.
    dirtSettings = {};
    from_json(Engine::Json::parse(json), dirtSettings);
}

void SlotsFixture::TearDown() {
    // Ends the recording handlers first, so none of them runs while the runtime is torn down.
    subscriptions.Dispose();
    RuntimeFixture::TearDown();
}

Engine::GameObject* SlotsFixture::Instantiate(const std::string& path) {
    return Engine::Assets::LoadPrefab(path)->Instantiate(&container, nullptr);
}

Customer* SlotsFixture::MakeCustomer(ENeedType need, ECustomerSex sex, ECustomerType type) {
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

void SlotsFixture::Journal(Model::Slots::ISlot& slot) {
    // Every journalled slot appends to the same list, so order across slots is kept but an entry
    // does not name its slot.
    Listen(slot.OnCustomerAccepted(), [this](Customer* c) { calls.push_back({"accepted", c}); });
    Listen(slot.OnCustomerPlaced(), [this](Customer* c) { calls.push_back({"placed", c}); });
    Listen(slot.OnCustomerFreed(), [this](Customer* c) { calls.push_back({"freed", c}); });
}

} // namespace SlotsTest
