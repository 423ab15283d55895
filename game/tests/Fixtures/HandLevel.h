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

#include <engine/core/GameObject.h>
#include <engine/flow/Disposable.h>
#include <engine/input/InputDevices.h>
#include <engine/space/BoxCollider.h>
#include <engine/space/Camera.h>
#include <engine/space/Physics.h>
#include <engine/space/SphereCollider.h>

#include <memory>
#include <utility>

namespace HandTest {

using namespace SmallLevelTest;
using Model::Abstract::EActorKind;
using Model::Toilets::Toilet;

enum class Pointer { Mouse, Touch };

// One publication seen on the broker, by event name.
using Journal = std::vector<std::string>;

class HandLevel : public SmallLevel {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the level with the spawner off and looks up the hand's parts.
    bool Start();
    // A fresh level for one case of a table; the content stays as it is.
    bool Restart();

    // A staff member standing at a point of the floor, with a collider to press.
    FakeStaff* MakeStaff(const std::string& name, Model::Abstract::EActorKind kind,
                         const glm::vec3& position);

    static Toilet* ToiletNamed(const std::string& name) { return Named<Toilet>(name); }

    // Customers of these types waiting on the first places of the queue, in place order.
    std::vector<Customer*> WaitingCustomers(const std::vector<ECustomerType>& types);
    static std::string Template(ECustomerType type);

    // Where a world position shows on the screen.
    glm::vec2 ScreenPoint(const glm::vec3& world) const;
    bool OnScreen(const glm::vec3& world) const;

    // A press and its release at a screen point.
    static void PressAt(const glm::vec2& point, Pointer pointer = Pointer::Mouse);
    // Presses the middle of what stands on an object's place: a body, a toilet, a wall, or the
    // floor mark of a queue place.
    void Press(const Engine::Component* target, Pointer pointer = Pointer::Mouse);
    void Press(const Engine::GameObject* target, Pointer pointer = Pointer::Mouse);
    static glm::vec3 Middle(const Engine::Component* target);

    // Records every selection, pairing and request event by name, in the order of publication.
    // The hand is switched off and on so that it subscribes again after the journal, which is
    // therefore told of each publication before the hand answers it.
    void KeepJournal();
    Journal TakeJournal() { return std::exchange(journal, {}); }

    Engine::Camera* camera = nullptr;
    Model::Controls::GameControls* controls = nullptr;
    Model::Mechanics::Selecting::SelectionManager* selection = nullptr;
    Model::Mechanics::Interacting::InteractionManager* pairing = nullptr;
    Journal journal;
    std::shared_ptr<Engine::CompositeDisposable> journalSubscriptions;

private:
    template <class E> void Note(const char* name);
    void AddHandToContent();
};

} // namespace HandTest
