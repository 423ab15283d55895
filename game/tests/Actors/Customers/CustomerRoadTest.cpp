// Whole roads of customers through the first bundled level, frame by frame.
#include "LevelFixture.h"

namespace CustomerTest {
namespace {

class CustomerRoad : public LevelFixture {};

TEST_F(CustomerRoad, AServedCustomerWalksToTheToiletUsesItAndPaysAtTheExit) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Pee);
    // An engine reference instead of a raw pointer: the road ends with the object destroyed, and
    // the last RunUntil waits for this to turn false.
    Engine::Ref<Engine::GameObject> object(&c->gameObject());
    std::vector<State> seen;
    // Subscribed before the first frame. Initial was already set by then, so the expected list at
    // the end begins with WalkingToQueue.
    c->CustomerState().OnValueChanged().Add(this, Model::Observable::HandlerKey::Of(this),
                                            [&](const State& s) { seen.push_back(s); });
    EXPECT_EQ(c->CustomerState().Value(), State::Initial);

    Frames(1);
    // The front place is held for the customer while it is still walking there, not only on
    // arrival.
    auto* place = queue->QueueSlots().front();
    EXPECT_EQ(c->CurrentState(), State::WalkingToQueue);
    EXPECT_EQ(place->Customer(), c);
    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10.f));
    EXPECT_TRUE(c->IsWaitingInQueue().Value());
    EXPECT_TRUE(c->CanSelect());

    Model::Toilets::Toilet* toilet = toilets[0];
    c->Select();
    // The appointment takes effect within this call: no frame passes before the checks below on
    // state, queue place, toilet and flags.
    c->AppointToInteractable(toilet);
    EXPECT_EQ(c->CurrentState(), State::WalkingToInteractable);
    EXPECT_EQ(place->Customer(), nullptr); // free at once for the next customer
    EXPECT_EQ(toilet->Customer(), c);      // held before the customer arrives
    EXPECT_TRUE(c->IsRightSelection().Value());
    EXPECT_TRUE(toilet->IsRightSelection().Value());
    EXPECT_FALSE(c->IsSelected().Value());
    EXPECT_FALSE(c->IsWaitingInQueue().Value());
    // Read right after the appointment and compared again after the toilet use, to show that the
    // waiting timer stopped here. It must be under the 5 seconds at which a waiting customer gives
    // up.
    float waited = c->WaitingTimer().Value();

    ASSERT_TRUE(RunUntilState(c, State::Interacting, 30.f));
    EXPECT_TRUE(toilet->IsOccupied().Value());
    double useStarted = Engine::Time::TotalTime();
    ASSERT_TRUE(RunUntilState(c, State::WalkingToExit, 10.f));
    // Five seconds of use plus the one frame the use waits after its timer is full.
    EXPECT_NEAR(Engine::Time::TotalTime() - useStarted, 5.0 + 1.0 / 60.0, 1.5 / 60.0);
    EXPECT_FLOAT_EQ(c->InteractingTimer().Value(), 5.f);
    EXPECT_FLOAT_EQ(c->WaitingTimer().Value(), waited); // frozen since the appointment
    EXPECT_LT(waited, 5.f);
    EXPECT_FALSE(toilet->IsOccupied().Value());
    EXPECT_EQ(toilet->Customer(), nullptr);
    // Exactly one request, for the toilet, so a served customer leaves its queue place unreported.
    // No payment has been made when the walk to the exit begins.
    EXPECT_EQ(dirtRequests, std::vector<Model::Abstract::IDirty*>{toilet});
    EXPECT_TRUE(payments.empty());

    ASSERT_TRUE(RunUntil([&] { return !object; }, 40.f));
    // One payment of 50, which therefore falls between the start of the walk to the exit and the
    // destruction of the object.
    EXPECT_EQ(payments, std::vector<int>{50});
    EXPECT_TRUE(missed.empty());
    EXPECT_EQ(seen, (std::vector<State>{State::WalkingToQueue, State::Waiting, State::WalkingToInteractable,
                                        State::Interacting, State::WalkingToExit}));
}

TEST_F(CustomerRoad, ACustomerWhoseTimeRunsOutDirtiesItsPlaceRunsAwayAndPaysNothing) {
    Customer* c = MakeCustomer(ECustomerType::Common, ENeedType::Vomit);
    Engine::Ref<Engine::GameObject> object(&c->gameObject());
    std::vector<State> seen;
    c->CustomerState().OnValueChanged().Add(this, Model::Observable::HandlerKey::Of(this),
                                            [&](const State& s) { seen.push_back(s); });
    auto* place = queue->QueueSlots().front();
    // Filled in by the handler below, because the order can only be seen at the moment of the
    // event: when RunUntilState returns, the place has already been given up.
    bool heldPlaceWhenDirtied = false;
    subscriptions.Add(broker->Receive<Events::Dirtyness::DirtRequestEvent>().Subscribe([&](const auto& e) {
        // Holds only if the request names the queue place while customer and place still point at
        // each other, so the dirt request must go out before the place is released.
        heldPlaceWhenDirtied = e.Dirtyble == place && place->Customer() == c && c->CurrentSlot() == place;
    }));

    ASSERT_TRUE(RunUntilState(c, State::Waiting, 10.f));
    double waitingFrom = Engine::Time::TotalTime();
    ASSERT_TRUE(RunUntilState(c, State::RunAway, 10.f));
    // The state is looked at between frames, so the measured time is a whole number of frames; two
    // frames of slack, about 0.033 s, allow for that.
    EXPECT_NEAR(Engine::Time::TotalTime() - waitingFrom, 5.0, 2.0 / 60.0);
    EXPECT_FLOAT_EQ(c->WaitingTimer().Value(), 5.f);
    EXPECT_EQ(missed, std::vector<Customer*>{c});
    EXPECT_TRUE(heldPlaceWhenDirtied);
    EXPECT_EQ(place->Customer(), nullptr);
    EXPECT_FALSE(c->IsWaitingInQueue().Value());

    ASSERT_TRUE(RunUntil([&] { return !object; }, 40.f));
    EXPECT_TRUE(payments.empty());
    // Still one entry after the whole way out: running away does not report the same customer a
    // second time.
    EXPECT_EQ(missed.size(), 1u);
    // The queued InteractionCompleted: views see NotAppointedInteraction, then RunAway, in one call.
    EXPECT_EQ(seen, (std::vector<State>{State::WalkingToQueue, State::Waiting, State::NotAppointedInteraction,
                                        State::RunAway}));
}

} // namespace
} // namespace CustomerTest
