/*
 * Builds a level for press tests by editing its JSON content first and loading it after: SetUp
 * adds the camera, toilets, wall, colliders and input description, and Start then loads the scene
 * and looks up the managers. Tests add staff or customers, and a press turns a world position into
 * a screen point and feeds it to an input device. Event names from the broker and staff
 * appointments go into one journal, so their relative order shows. Restart drops the journal's
 * subscriptions, so a test has to call KeepJournal again after it.
 */
#include "Fixtures/HandLevel.h"

#include <engine/content/Json.h>

#include <fstream>
#include <sstream>

namespace HandTest {
namespace {

const char* kHandObjects = R"([
  {"name": "Main Camera", "id": "camera", "transform": {"position": [-2, 22, -18], "rotation": [55, 0, 0]},
   "components": [{"type": "Camera", "fieldOfView": 60}]},
  {"name": "Toilet A", "transform": {"position": [-6, 0, 3]},
   "components": [{"type": "Toilet", "SlotData": {"id": 9, "isPurchased": true, "isUnlocked": true},
                   "ToiletSettings": {"asset": "settings/Toilets/Everyone.json"}},
                  {"type": "BoxCollider", "center": [0, 1, 0], "size": [1.4, 2, 1.4]}]},
  {"name": "Toilet B", "transform": {"position": [-3, 0, 3]},
   "components": [{"type": "Toilet", "SlotData": {"id": 10, "isPurchased": true, "isUnlocked": true},
                   "ToiletSettings": {"asset": "settings/Toilets/Everyone.json"}},
                  {"type": "BoxCollider", "center": [0, 1, 0], "size": [1.4, 2, 1.4]}]},
  {"name": "Toilet Locked", "transform": {"position": [0, 0, 3]},
   "components": [{"type": "Toilet", "SlotData": {"id": 11, "isPurchased": false, "isUnlocked": false},
                   "Price": 20, "ToiletSettings": {"asset": "settings/Toilets/Everyone.json"}},
                  {"type": "BoxCollider", "center": [0, 1, 0], "size": [1.4, 2, 1.4]}]},
  {"name": "Toilet Accessible", "transform": {"position": [3, 0, 3]},
   "components": [{"type": "Toilet", "SlotData": {"id": 12, "isPurchased": true, "isUnlocked": true},
                   "ToiletSettings": {"asset": "settings/Toilets/Accessible.json"}},
                  {"type": "BoxCollider", "center": [0, 1, 0], "size": [1.4, 2, 1.4]}]},
  {"name": "Wall", "transform": {"position": [4, 0, -2]},
   "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 2, 0.4]}]},
  {"name": "Hand",
   "components": [{"type": "GameControls"}, {"type": "SelectionManager"}, {"type": "InteractionManager"}]}
])";

} // namespace

void HandLevel::SetUp() {
    SmallLevel::SetUp();
    AddHandToContent();
}

void HandLevel::TearDown() {
    // The subscribed callbacks hold this fixture's pointer and write to its journal, so they go
    // before the level is torn down.
    if (journalSubscriptions) journalSubscriptions->Dispose();
    SmallLevel::TearDown();
}

bool HandLevel::Start() {
    if (!Load(/*spawnerOn=*/false)) return false;
    camera = &container->Resolve<Engine::Camera>();
    controls = Engine::Runtime::FindObjectOfType<Model::Controls::GameControls>();
    selection = Engine::Runtime::FindObjectOfType<Model::Mechanics::Selecting::SelectionManager>();
    pairing = Engine::Runtime::FindObjectOfType<Model::Mechanics::Interacting::InteractionManager>();
    Tick(1);
    return controls && selection && pairing;
}

bool HandLevel::Restart() {
    if (journalSubscriptions) journalSubscriptions->Dispose();
    journal.clear();
    Engine::Runtime::Reset();
    // Seeded between the reset and the load, so each restarted level begins from the same random
    // state.
    Engine::Random::Seed(kSeed);
    return Start();
}

FakeStaff* HandLevel::MakeStaff(const std::string& name, Model::Abstract::EActorKind kind,
                                const glm::vec3& position) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->transform().Position(position);
    auto* collider = go->AddComponent<Engine::BoxCollider>();
    // Half the height of 2, so the box spans y 0 to 2 above the feet and Press, which aims 1 above
    // the position, hits its centre.
    collider->Center({0.f, 1.f, 0.f});
    collider->Size({0.8f, 2.f, 0.8f});
    auto* staff = go->AddComponent<FakeStaff>();
    staff->kind = kind;
    staff->broker = broker;
    // The name is copied into the callback, but the journal is reached through the fixture, so the
    // callback must not run once the fixture is gone.
    staff->onAppointed = [this, name](Model::Abstract::IInteractable*) {
        journal.push_back(name + " appointed");
    };
    return staff;
}

std::vector<Customer*> HandLevel::WaitingCustomers(const std::vector<ECustomerType>& types) {
    // One place is bought per customer; the loop then puts customer i on slot i, so types must not
    // be longer than the queue.
    Buy(types.size());
    std::vector<Customer*> out;
    for (size_t i = 0; i < types.size(); ++i)
        out.push_back(MakeCustomer(Template(types[i]), queue->QueueSlots()[i]->Position(), types[i]));
    Tick(1);
    return out;
}

std::string HandLevel::Template(ECustomerType type) {
    switch (type) {
    case ECustomerType::Vip:
        return "prefabs/Customers/MaleVip.json";
    case ECustomerType::Handicapped:
        return "prefabs/Customers/MaleHandicapped.json";
    // Every type other than Vip and Handicapped gets the common prefab.
    default:
        return "prefabs/Customers/MaleCommon.json";
    }
}

glm::vec2 HandLevel::ScreenPoint(const glm::vec3& world) const {
    glm::vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

bool HandLevel::OnScreen(const glm::vec3& world) const {
    glm::vec3 p = camera->WorldToScreenPoint(world);
    // A positive depth rules out points behind the camera, which could otherwise project to
    // plausible coordinates. The upper bounds are exclusive: on a screen 800 wide, x = 799.5
    // passes and x = 800 does not.
    return p.z > 0.f && p.x >= 0.f && p.y >= 0.f && p.x < camera->PixelWidth() && p.y < camera->PixelHeight();
}

void HandLevel::PressAt(const glm::vec2& point, Pointer pointer) {
    if (pointer == Pointer::Mouse) {
        // The position is set before the button goes down, so the press is reported at the new
        // point and not at the previous one.
        Engine::Mouse::Current().SetPosition(point);
        Engine::Mouse::Current().SetLeftButton(true);
        Engine::Mouse::Current().SetLeftButton(false);
    } else {
        Engine::Touchscreen::Current().SetPosition(point);
        Engine::Touchscreen::Current().SetPress(true);
        Engine::Touchscreen::Current().SetPress(false);
    }
}

void HandLevel::Press(const Engine::Component* target, Pointer pointer) {
    PressAt(ScreenPoint(Middle(target)), pointer);
}

void HandLevel::Press(const Engine::GameObject* target, Pointer pointer) {
    // A plain object is always aimed at 1 above its position: the wall at (4, 0, -2) is pressed at
    // (4, 1, -2), the centre of its box.
    PressAt(ScreenPoint(target->transform().Position() + glm::vec3(0.f, 1.f, 0.f)), pointer);
}

glm::vec3 HandLevel::Middle(const Engine::Component* target) {
    // A queue place is a flat box from y 0 to 0.1, so its middle is at 0.05. Anything else is
    // aimed at height 1, which also falls inside a customer's capsule of height 1.8.
    float height = dynamic_cast<const Model::Slots::QueueSlot*>(target) ? 0.05f : 1.f;
    return target->transform().Position() + glm::vec3(0.f, height, 0.f);
}

// Needs a started level, since it uses the broker and the controls. A second call replaces the old
// subscriptions, so no event is noted twice, while names already in the journal stay.
void HandLevel::KeepJournal() {
    if (journalSubscriptions) journalSubscriptions->Dispose();
    journalSubscriptions = std::make_shared<Engine::CompositeDisposable>();
    Note<Events::Boosters::BoosterRequestEvent>("BoosterRequest");
    Note<Events::Economics::PurchaseRequestEvent>("PurchaseRequest");
    Note<Events::Selection::SelectionRequestEvent>("SelectionRequest");
    Note<Events::Selection::ActorSelectedEvent>("ActorSelected");
    Note<Events::Selection::ActorUnSelectedEvent>("ActorUnSelected");
    Note<Events::Selection::VipCustomerSelectedEvent>("VipCustomerSelected");
    Note<Events::Selection::InteractableSelectedEvent>("InteractableSelected");
    Note<Events::Selection::InteractableUnSelectedEvent>("InteractableUnSelected");
    Note<Events::Interactions::ActorSetEvent>("ActorSet");
    Note<Events::Interactions::ActorUnsetEvent>("ActorUnset");
    Note<Events::Interactions::InteractableSetEvent>("InteractableSet");
    Note<Events::Interactions::InteractableUnsetEvent>("InteractableUnset");
    Note<Events::Interactions::RandomInteractableSetEvent>("RandomInteractableSet");
    Note<Events::CustomerCycle::CustomerMissedEvent>("CustomerMissed");
    Engine::GameObject& hand = controls->gameObject();
    hand.SetActive(false);
    hand.SetActive(true);
}

// The callback keeps the bare pointer, so the name must outlive the subscription; the string
// literals passed above do.
template <class E> void HandLevel::Note(const char* name) {
    journalSubscriptions->Add(
        broker->Receive<E>().Subscribe([this, name](const E&) { journal.push_back(name); }));
}

void HandLevel::AddHandToContent() {
    Engine::Json scene = Engine::Json::parse(ReadContent("scenes/SmallLevel.scene.json"));
    // The scene file is addressed by position: object 0 has the component that needs the camera,
    // and the children of object 2 are the queue places. Reordering the scene's objects breaks
    // this, while the objects appended below leave the indices alone.
    scene["objects"][0]["components"][0]["_mainCamera"] = {{"ref", "camera"}};
    for (auto& place : scene["objects"][2]["children"])
        place["components"].push_back(
            {{"type", "BoxCollider"}, {"center", {0, 0.05, 0}}, {"size", {1.2, 0.1, 1.2}}});
    for (auto& object : Engine::Json::parse(kHandObjects))
        scene["objects"].push_back(object);
    WriteContent("scenes/SmallLevel.scene.json", scene.dump(2));

    for (const char* name :
         {"MaleCommon", "FemaleCommon", "MaleHandicapped", "FemaleHandicapped", "MaleVip", "FemaleVip"}) {
        const std::string file = std::string("prefabs/Customers/") + name + ".json";
        Engine::Json customer = Engine::Json::parse(ReadContent(file));
        // Centre 0.9 and height 1.8 make the capsule stand on the floor, spanning y 0 to 1.8.
        customer["components"].push_back(
            {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.35}, {"height", 1.8}});
        WriteContent(file, customer.dump(2));
    }
    // The customer types allowed here and in Accessible.json do not overlap, so no type is
    // accepted by both kinds of toilet.
    WriteContent("settings/Toilets/Everyone.json", R"({"AllowedInteractions": [0, 1, 2],
        "AllowedCustomerSexes": [0, 1], "AllowedCustomerTypes": [0, 2]})");
    WriteContent("settings/Toilets/Accessible.json", R"({"AllowedInteractions": [0, 1, 2],
        "AllowedCustomerSexes": [0, 1], "AllowedCustomerTypes": [1]})");
    std::ifstream bundled(TestSupport::LevelHarness::BundledContent() / "input/InputActions.json");
    std::stringstream description;
    description << bundled.rdbuf();
    WriteContent("input/InputActions.json", description.str());
}

} // namespace HandTest
