// A press through the real camera and physics: what it hits, which requests it publishes, and the
// whole chain to the appointment that runs inside it.
#include "Fixtures/HandLevel.h"

#include "Events/CustomerCycle.h"
#include "Events/Interactions.h"
#include "Model/Mechanics/Boosters/Booster.h"

#include <engine/content/Json.h>
#include <engine/space/Rigidbody.h>

#include <glm/common.hpp>
#include <vector>

namespace HandTest {
namespace {

using Model::Mechanics::Boosters::Booster;
using CState = Customer::State;

// Each test starts the level itself, which lets it alter the content first or restart once for
// each case.
class Presses : public HandLevel {
protected:
    // A booster on an object, with its services as the level's factory hands them out.
    Booster* AddBooster(Engine::GameObject& go) {
        // AddComponent only builds the booster; its services come from the container in the next
        // step, before any press can reach it.
        auto* booster = go.AddComponent<Booster>();
        booster->Inject(*container);
        return booster;
    }
};

TEST_F(Presses, AWaitingCustomerThenAnAdmittingToiletSendsTheCustomerThereWithMouseOrTouch) {
    for (Pointer pointer : {Pointer::Mouse, Pointer::Touch}) {
        SCOPED_TRACE(pointer == Pointer::Mouse ? "mouse" : "touchscreen");
        // A fresh level for each pointer, since the first pass uses up the waiting customer and
        // occupies the toilet.
        ASSERT_TRUE(Restart());
        Customer* customer = WaitingCustomers({ECustomerType::Common})[0];
        Toilet* toilet = ToiletNamed("Toilet A");
        // A press goes through the camera's view, so a target off the screen would fail the test
        // for a reason that has nothing to do with the controls.
        ASSERT_TRUE(OnScreen(Middle(customer)) && OnScreen(Middle(toilet)));
        std::vector<bool> judged;
        std::vector<Customer*> using_;
        Engine::CompositeDisposable heard;
        heard.Add(broker->Receive<Events::Interactions::AppointmentJudgedEvent>().Subscribe(
            [&](const auto& e) { judged.push_back(e.IsRight); }));
        heard.Add(broker->Receive<Events::CustomerCycle::ToiletUseStartedEvent>().Subscribe(
            [&](const auto& e) { using_.push_back(e.Customer); }));

        Press(customer, pointer);
        EXPECT_TRUE(customer->IsSelected().Value());
        EXPECT_EQ(selection->SelectedActor(), customer);

        Press(toilet, pointer);
        // The appointment gives the toilet to the customer and empties the queue place at once,
        // while the customer is still on its way.
        EXPECT_EQ(customer->CurrentState(), CState::WalkingToInteractable);
        EXPECT_EQ(toilet->Customer(), customer);
        EXPECT_EQ(queue->QueueSlots()[0]->Customer(), nullptr);
        EXPECT_FALSE(customer->IsSelected().Value());
        EXPECT_FALSE(toilet->IsSelected().Value());
        // The marks of a right choice outlive the selection: both stay true although nothing is
        // selected or paired any more.
        EXPECT_TRUE(customer->IsRightSelection().Value());
        EXPECT_TRUE(toilet->IsRightSelection().Value());
        EXPECT_EQ(selection->SelectedActor(), nullptr);
        EXPECT_EQ(pairing->Actor(), nullptr);
        EXPECT_EQ(pairing->Interactable(), nullptr);

        // Exactly one verdict is told, and the use of the toilet is not yet announced because the
        // customer has only started walking.
        EXPECT_EQ(judged, std::vector<bool>{true});
        EXPECT_TRUE(using_.empty());

        // Ten seconds of frames is the upper limit for the walk; the wait ends as soon as the
        // customer is interacting.
        EXPECT_TRUE(UpdateUntil([&] { return customer->CurrentState() == CState::Interacting; },
                                10 * kFramesPerSecond));
        EXPECT_EQ(using_, std::vector<Customer*>{customer});
        // The handlers write to this pass's vectors by reference, so they are detached before
        // those go out of scope.
        heard.Dispose();
        EXPECT_TRUE(NothingLogged(Engine::LogLevel::Warning));
        EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
    }
}

TEST_F(Presses, ADirtyToiletIsRefusedOnceAndTheCustomerStaysSelected) {
    ASSERT_TRUE(Start());
    Customer* customer = WaitingCustomers({ECustomerType::Common})[0];
    Toilet* toilet = ToiletNamed("Toilet A");
    toilet->MakeDirty();
    // Both marks are set to true beforehand, so finding them false later proves that the refusal
    // cleared them and that they were not merely untouched.
    customer->IsRightSelection().Value(true);
    toilet->IsRightSelection().Value(true);
    std::vector<bool> judged;
    Engine::CompositeDisposable heard;
    heard.Add(broker->Receive<Events::Interactions::AppointmentJudgedEvent>().Subscribe(
        [&](const auto& e) { judged.push_back(e.IsRight); }));

    Press(customer);
    Press(toilet);
    EXPECT_EQ(judged, std::vector<bool>{false});
    heard.Dispose();

    // The whole list of warnings is compared, so a second refusal of the same press would fail
    // here.
    EXPECT_EQ(Logs().Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"Interaction not allowed"});
    EXPECT_FALSE(customer->IsRightSelection().Value());
    EXPECT_FALSE(toilet->IsRightSelection().Value());
    EXPECT_FALSE(toilet->IsSelected().Value());
    EXPECT_EQ(toilet->Customer(), nullptr);
    // A refusal drops only the toilet from the pair. The customer stays selected and paired, which
    // is why the next press needs to name nothing but another toilet.
    EXPECT_TRUE(customer->IsSelected().Value());
    EXPECT_EQ(customer->CurrentState(), CState::Waiting);
    EXPECT_EQ(selection->SelectedActor(), customer);
    EXPECT_EQ(pairing->Actor(), customer);
    EXPECT_EQ(pairing->Interactable(), nullptr);

    // The player picks another toilet, and that one takes the customer.
    Press(ToiletNamed("Toilet B"));
    EXPECT_EQ(customer->CurrentState(), CState::WalkingToInteractable);
    EXPECT_EQ(ToiletNamed("Toilet B")->Customer(), customer);
}

TEST_F(Presses, APressOnNothingOrOnAnObjectWithoutARolePublishesNothing) {
    ASSERT_TRUE(Start());
    Customer* customer = WaitingCustomers({ECustomerType::Common})[0];
    // The customer is selected before the journal begins, so the journal holds only what the later
    // presses publish, and there is a selection for them to leave alone.
    Press(customer);
    KeepJournal();

    PressAt({540.f, 1900.f}); // above the floor: the ray meets no collider
    Press(Find("Wall"));
    EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
    EXPECT_TRUE(customer->IsSelected().Value());
    EXPECT_EQ(selection->SelectedActor(), customer);

    // Only the press down counts: lifting it publishes nothing.
    Engine::Mouse::Current().SetPosition(ScreenPoint(Middle(ToiletNamed("Toilet B"))));
    // The button is set by hand here to split the press from the release. Taking the journal in
    // between also empties it, so anything found afterwards comes from the release.
    Engine::Mouse::Current().SetLeftButton(true);
    ASSERT_FALSE(TakeJournal().empty());
    Engine::Mouse::Current().SetLeftButton(false);
    EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
}

// Where a collider sits decides which object's roles count: the body's object when the collider
// has one, else the collider's own object, and never a parent or a child.
TEST_F(Presses, TheHitObjectIsTheBodysObjectElseTheCollidersOwnAndNoOther) {
    enum class Layout { OnTheObject, OnAChildWithABody, OnAChildWithoutABody, StaffOnAChildOfTheCollider };
    struct Case {
        const char* name;
        Layout layout;
        bool selected;
    };
    const Case cases[] = {
        {"collider on the staff member's object", Layout::OnTheObject, true},
        {"collider on a child, body on the staff member's object", Layout::OnAChildWithABody, true},
        {"collider on a child, no body", Layout::OnAChildWithoutABody, false},
        {"staff member on a child of the collider's object", Layout::StaffOnAChildOfTheCollider, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case builds at the same spot, so the level is restarted to keep the previous
        // case's objects out of the ray's way.
        ASSERT_TRUE(Restart());
        const glm::vec3 spot(-3.f, 0.f, -1.f);
        FakeStaff* staff = nullptr;
        Engine::GameObject* pressed = nullptr;
        if (c.layout == Layout::OnTheObject) {
            staff = MakeStaff("Cleaner", EActorKind::Cleaner, spot);
            pressed = &staff->gameObject();
        } else {
            Engine::GameObject* outer = Engine::GameObject::Create("Outer");
            outer->transform().Position(spot);
            // The child is given no position of its own, so it stands where its parent does and
            // pressing the outer object aims at the collider in all three layouts.
            Engine::GameObject* inner = Engine::GameObject::Create("Inner", &outer->transform());
            Engine::GameObject* colliderObject =
                c.layout == Layout::StaffOnAChildOfTheCollider ? outer : inner;
            auto* collider = colliderObject->AddComponent<Engine::BoxCollider>();
            // A centre at 1 with a height of 2 makes the box reach from 0 to 2 above the object's
            // origin, so it stands on the floor instead of being half sunk in it.
            collider->Center({0.f, 1.f, 0.f});
            collider->Size({0.8f, 2.f, 0.8f});
            // The body on the outer object claims the child's collider. It is kinematic so that
            // gravity does not move it before the press.
            if (c.layout == Layout::OnAChildWithABody)
                outer->AddComponent<Engine::Rigidbody>()->IsKinematic(true);
            staff =
                (c.layout == Layout::StaffOnAChildOfTheCollider ? inner : outer)->AddComponent<FakeStaff>();
            // Added directly and not through MakeStaff, this staff member has to be handed the
            // broker here.
            staff->broker = broker;
            pressed = outer;
        }
        // The new objects get one frame in the level before the press, and the journal starts
        // after it, so that it records the press alone.
        Tick(1);
        KeepJournal();

        Press(pressed);
        EXPECT_EQ(staff->IsSelected().Value(), c.selected);
        // In the layouts that do not count, the press must be silent as well: no request may go
        // out, even one that is later refused.
        EXPECT_EQ(journal.empty(), !c.selected) << testing::PrintToString(journal);
    }
}

TEST_F(Presses, TheRayPassesThroughObjectsThatIgnoreRayCasts) {
    // Layer 0 is the counter-check: the same glass on an ordinary layer must block the press,
    // which proves that it really stands in the way.
    for (int layer : {Engine::Physics::IgnoreRaycastLayer, 0}) {
        SCOPED_TRACE("glass on layer " + std::to_string(layer));
        ASSERT_TRUE(Restart());
        Toilet* toilet = ToiletNamed("Toilet A");
        Engine::GameObject* glass = Engine::GameObject::Create("Glass");
        // A mix of 0.5 is the midpoint between the camera and the toilet's middle, so the glass is
        // centred on the line of the press.
        glass->transform().Position(glm::mix(camera->transform().Position(), Middle(toilet), 0.5f));
        glass->AddComponent<Engine::BoxCollider>()->Size({3.f, 3.f, 3.f});
        glass->Layer(layer);
        Tick(1);

        Press(toilet);
        EXPECT_EQ(toilet->IsSelected().Value(), layer == Engine::Physics::IgnoreRaycastLayer);
    }
}

TEST_F(Presses, AnObjectWithEveryRoleAsksForTheBoostThePurchaseAndTheSelectionInThatOrder) {
    ASSERT_TRUE(Start());
    Toilet* toilet = ToiletNamed("Toilet Locked");
    AddBooster(toilet->gameObject());
    bool destroyedFirst = false;
    // The probe runs while the request is being published, so it sees whether the object was
    // already queued for destruction at that moment and not just by the end of the press.
    auto probe = broker->Receive<Events::Boosters::BoosterRequestEvent>().Subscribe(
        [&](const auto&) { destroyedFirst = toilet->gameObject().IsDestroyQueued(); });
    KeepJournal();

    Press(toilet);
    probe->Dispose();

    // A locked toilet: the purchase is someone else's to refuse, and the selection is ignored.
    EXPECT_EQ(TakeJournal(), (Journal{"BoosterRequest", "PurchaseRequest", "SelectionRequest"}));
    EXPECT_TRUE(destroyedFirst);
    // Destruction is only queued by the press and carried out with the next frame, so the object
    // still exists while the purchase and selection requests go out.
    Tick(1);
    EXPECT_EQ(Find("Toilet Locked"), nullptr);
}

TEST_F(Presses, ABoosterIsDestroyedAndAsksForTheBoost) {
    ASSERT_TRUE(Start());
    Engine::GameObject* go = Engine::GameObject::Create("Booster");
    go->transform().Position({-3.f, 0.f, -1.f});
    // The ray needs a collider to hit, and with no body on the object, the collider's own object
    // is the one whose roles count.
    go->AddComponent<Engine::SphereCollider>()->Center({0.f, 1.f, 0.f});
    AddBooster(*go);
    KeepJournal();

    Press(go);
    // With no other role on the object, the boost is the only request.
    EXPECT_EQ(TakeJournal(), Journal{"BoosterRequest"});
    EXPECT_TRUE(go->IsDestroyQueued());
    Tick(1);
    EXPECT_EQ(Find("Booster"), nullptr);
}

TEST_F(Presses, TheControlsListenOnlyWhileEnabledAndOnceAfterEnablingAgain) {
    ASSERT_TRUE(Start());
    Toilet* toilet = ToiletNamed("Toilet A");
    KeepJournal();
    controls->Enabled(false);
    Press(toilet);
    EXPECT_TRUE(TakeJournal().empty());

    controls->Enabled(true);
    Press(toilet);
    // The exact list would show a doubled subscription as repeated entries. Unlike the locked
    // toilet, this one accepts the selection, hence the third event.
    EXPECT_EQ(TakeJournal(), (Journal{"PurchaseRequest", "SelectionRequest", "InteractableSelected"}));
}

TEST_F(Presses, ControlsWithoutTheirInputDescriptionReportItAndStayDeaf) {
    // The file has to go before the level starts. The start still succeeds without it: the
    // controls log an error naming themselves and the file, and presses then publish nothing.
    RemoveContent("input/InputActions.json");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "GameControls"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "input/InputActions.json"));
    KeepJournal();
    Press(ToiletNamed("Toilet A"));
    EXPECT_TRUE(journal.empty());
}

// The camera comes from the level's base installer; a level that holds the controls without
// one is a level that cannot be played.
TEST_F(Presses, ControlsInALevelWithoutACameraKeepItFromLoadingAndSayWhy) {
    Engine::Json scene = Engine::Json::parse(ReadContent("scenes/SmallLevel.scene.json"));
    // The field is found by position, so the base installer must stay the first component of the
    // scene's first object for this test to remove the camera.
    scene["objects"][0]["components"][0].erase("_mainCamera");
    WriteContent("scenes/SmallLevel.scene.json", scene.dump(2));
    EXPECT_FALSE(Start());
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Unable to resolve type 'Engine.Camera'"));
}

} // namespace
} // namespace HandTest
