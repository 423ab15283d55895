#pragma once
// The small level with what a press needs: a main camera looking down on the queue and four
// toilets, colliders on the customers, the queue places and the toilets, a wall with no role, the
// bundled input description, and the press handler, the selection manager and the pairing on
// one "Hand" object. Presses go through the engine's mouse or touchscreen at the point where a
// world position projects through the camera, as a finger would.
//
// Toilets in scene order: "Toilet A" and "Toilet B" serve everyone but the handicapped and are
// bought; "Toilet Locked" is locked; "Toilet Accessible" serves only the handicapped and is bought.
#include "Fixtures/FakeStaff.h"
#include "Fixtures/SmallLevel.h"

#include "Events/Boosters.h"
#include "Events/CustomerCycle.h"
#include "Events/Economics.h"
#include "Events/Interactions.h"
#include "Events/Selection.h"
#include "Model/Controls/GameControls.h"
#include "Model/Mechanics/Interacting/InteractionManager.h"
#include "Model/Mechanics/Selecting/SelectionManager.h"
#include "Model/Slots/QueueSlot.h"
#include "Model/Toilets/Toilet.h"

#include <engine/content/Json.h>
#include <engine/core/GameObject.h>
#include <engine/flow/Disposable.h>
#include <engine/input/InputDevices.h>
#include <engine/space/BoxCollider.h>
#include <engine/space/Camera.h>
#include <engine/space/Physics.h>
#include <engine/space/SphereCollider.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

namespace HandTest {

using namespace SmallLevelTest;
using Model::Abstract::EActorKind;
using Model::Toilets::Toilet;

enum class Pointer { Mouse, Touch };

inline const char* kHandObjects = R"([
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

// One publication seen on the broker, by event name.
using Journal = std::vector<std::string>;

class HandLevel : public SmallLevel {
protected:
    void SetUp() override {
        SmallLevel::SetUp();
        AddHandToContent();
    }

    void TearDown() override {
        if (journalSubscriptions) journalSubscriptions->Dispose();
        SmallLevel::TearDown();
    }

    // Starts the level with the spawner off and looks up the hand's parts.
    bool Start() {
        if (!Load(/*spawnerOn=*/false)) return false;
        camera = &container->Resolve<Engine::Camera>();
        controls = Engine::Runtime::FindObjectOfType<Model::Controls::GameControls>();
        selection = Engine::Runtime::FindObjectOfType<Model::Mechanics::Selecting::SelectionManager>();
        pairing = Engine::Runtime::FindObjectOfType<Model::Mechanics::Interacting::InteractionManager>();
        Tick(1);
        return controls && selection && pairing;
    }

    // A fresh level for one case of a table; the content stays as it is.
    bool Restart() {
        if (journalSubscriptions) journalSubscriptions->Dispose();
        journal.clear();
        Engine::Runtime::Reset();
        Engine::Random::Seed(kSeed);
        return Start();
    }

    // A staff member standing at a point of the floor, with a collider to press.
    FakeStaff* MakeStaff(const std::string& name, Model::Abstract::EActorKind kind,
                         const glm::vec3& position) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->transform().Position(position);
        auto* collider = go->AddComponent<Engine::BoxCollider>();
        collider->Center({0.f, 1.f, 0.f});
        collider->Size({0.8f, 2.f, 0.8f});
        auto* staff = go->AddComponent<FakeStaff>();
        staff->kind = kind;
        staff->broker = broker;
        staff->onAppointed = [this, name](Model::Abstract::IInteractable*) {
            journal.push_back(name + " appointed");
        };
        return staff;
    }

    static Toilet* ToiletNamed(const std::string& name) { return Named<Toilet>(name); }

    // Customers of these types waiting on the first places of the queue, in place order.
    std::vector<Customer*> WaitingCustomers(const std::vector<ECustomerType>& types) {
        Buy(types.size());
        std::vector<Customer*> out;
        for (size_t i = 0; i < types.size(); ++i)
            out.push_back(MakeCustomer(Template(types[i]), queue->QueueSlots()[i]->Position(), types[i]));
        Tick(1);
        return out;
    }

    static std::string Template(ECustomerType type) {
        switch (type) {
        case ECustomerType::Vip:
            return "prefabs/Customers/MaleVip.json";
        case ECustomerType::Handicapped:
            return "prefabs/Customers/MaleHandicapped.json";
        default:
            return "prefabs/Customers/MaleCommon.json";
        }
    }

    // Where a world position shows on the screen.
    glm::vec2 ScreenPoint(const glm::vec3& world) const {
        glm::vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    bool OnScreen(const glm::vec3& world) const {
        glm::vec3 p = camera->WorldToScreenPoint(world);
        return p.z > 0.f && p.x >= 0.f && p.y >= 0.f && p.x < camera->PixelWidth() &&
               p.y < camera->PixelHeight();
    }

    // A press and its release at a screen point.
    static void PressAt(const glm::vec2& point, Pointer pointer = Pointer::Mouse) {
        if (pointer == Pointer::Mouse) {
            Engine::Mouse::Current().SetPosition(point);
            Engine::Mouse::Current().SetLeftButton(true);
            Engine::Mouse::Current().SetLeftButton(false);
        } else {
            Engine::Touchscreen::Current().SetPosition(point);
            Engine::Touchscreen::Current().SetPress(true);
            Engine::Touchscreen::Current().SetPress(false);
        }
    }
    // Presses the middle of what stands on an object's place: a body, a toilet, a wall, or the
    // floor mark of a queue place.
    void Press(const Engine::Component* target, Pointer pointer = Pointer::Mouse) {
        PressAt(ScreenPoint(Middle(target)), pointer);
    }
    void Press(const Engine::GameObject* target, Pointer pointer = Pointer::Mouse) {
        PressAt(ScreenPoint(target->transform().Position() + glm::vec3(0.f, 1.f, 0.f)), pointer);
    }
    static glm::vec3 Middle(const Engine::Component* target) {
        float height = dynamic_cast<const Model::Slots::QueueSlot*>(target) ? 0.05f : 1.f;
        return target->transform().Position() + glm::vec3(0.f, height, 0.f);
    }

    // Records every selection, pairing and request event by name, in the order of publication.
    // The hand is switched off and on so that it subscribes again after the journal, which is
    // therefore told of each publication before the hand answers it.
    void KeepJournal() {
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
    Journal TakeJournal() { return std::exchange(journal, {}); }

    Engine::Camera* camera = nullptr;
    Model::Controls::GameControls* controls = nullptr;
    Model::Mechanics::Selecting::SelectionManager* selection = nullptr;
    Model::Mechanics::Interacting::InteractionManager* pairing = nullptr;
    Journal journal;
    std::shared_ptr<Engine::CompositeDisposable> journalSubscriptions;

private:
    template <class E> void Note(const char* name) {
        journalSubscriptions->Add(
            broker->Receive<E>().Subscribe([this, name](const E&) { journal.push_back(name); }));
    }

    void AddHandToContent() {
        Engine::Json scene = Engine::Json::parse(ReadContent("scenes/SmallLevel.scene.json"));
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
            customer["components"].push_back(
                {{"type", "CapsuleCollider"}, {"center", {0, 0.9, 0}}, {"radius", 0.35}, {"height", 1.8}});
            WriteContent(file, customer.dump(2));
        }
        WriteContent("settings/Toilets/Everyone.json", R"({"AllowedInteractions": [0, 1, 2],
            "AllowedCustomerSexes": [0, 1], "AllowedCustomerTypes": [0, 2]})");
        WriteContent("settings/Toilets/Accessible.json", R"({"AllowedInteractions": [0, 1, 2],
            "AllowedCustomerSexes": [0, 1], "AllowedCustomerTypes": [1]})");
        std::ifstream bundled(TestSupport::LevelHarness::BundledContent() / "input/InputActions.json");
        std::stringstream description;
        description << bundled.rdbuf();
        WriteContent("input/InputActions.json", description.str());
    }
};

} // namespace HandTest
