// The customer's mover on a real navigation mesh: which requests it takes, when it reports an
// arrival, random running for the Joker, and the booster's speed multiplier.
#include "Fixtures/SmallLevel.h"

#include "Events/Boosters.h"

#include <engine/flow/Time.h>
#include <engine/navigation/NavMesh.h>
#include <engine/navigation/NavMeshSurface.h>

namespace SmallLevelTest {
namespace {

using MoveState = CustomerMovement::State;
using CState = Customer::State;

enum class Request { Walk, Run, RandomRun };

// Gives each request the name of the mover method it stands for, to label a failing case. The "?"
// after the switch covers a value outside the enum, so that each path returns a string.
const char* Name(Request r) {
    switch (r) {
    case Request::Walk:
        return "WalkTo";
    case Request::Run:
        return "RunTo";
    case Request::RandomRun:
        return "RandomRunning";
    }
    return "?";
}

// Loads the level with the spawner off, so the customers are those a test makes itself. A failed
// load is a fatal failure in SetUp, and GoogleTest then skips the test body instead of running it
// on a level that isn't there.
class Movement : public SmallLevel {
protected:
    void SetUp() override {
        SmallLevel::SetUp();
        ASSERT_TRUE(Load(/*spawnerOn=*/false));
    }

    // Every write of the mover's and the customer's observable state from now on.
    void Record(Customer* c) {
        // Both handlers append to the fixture's lists, so two writes within one call stay visible
        // as two entries, in order. Subscribing adds no entry for the present value: a test may
        // expect an empty list right after this.
        Mover(c).MovementState().OnValueChanged().Add(this, Model::Observable::HandlerKey::Of(this),
                                                      [this](const MoveState& s) { moves.push_back(s); });
        c->CustomerState().OnValueChanged().Add(this, Model::Observable::HandlerKey::Of(this),
                                                [this](const CState& s) { customerStates.push_back(s); });
    }

    // Puts the three requests behind one call so that cases can be tables. The point counts for
    // Walk and Run; a random run picks its own points and gets a fixed 5 seconds instead.
    static void Issue(Customer* c, Request r, const glm::vec3& point) {
        switch (r) {
        case Request::Walk:
            Mover(c).WalkTo(point);
            break;
        case Request::Run:
            Mover(c).RunTo(point);
            break;
        case Request::RandomRun:
            Mover(c).RandomRunning(5.f);
            break;
        }
    }

    // Both lists keep growing until a test clears them, so a test with several cases clears them
    // before the part it compares.
    std::vector<MoveState> moves;
    std::vector<CState> customerStates;
};

TEST_F(Movement, AWalkWithinReachOfItsDestinationStopsInTheCallThatStartsIt) {
    // A customer made on its own queue place walks there and has arrived within its first frame.
    Customer* c = WaitingCustomer();
    ASSERT_EQ(c->CurrentState(), CState::Waiting);
    ASSERT_EQ(Mover(c).CurrentState(), MoveState::Standing);
    Record(c);

    struct Case {
        const char* name;
        glm::vec3 offset;
        bool sameCall;
    };
    // Arrival is measured on the ground plane. The offset (0.07, -0.07) is about 0.099 away and
    // must count as arrived, while 0.15 must not; the raised point is 1.5 away in height but 0 on
    // the plane.
    const std::vector<Case> cases = {
        {"on the spot", {0.f, 0.f, 0.f}, true},
        {"height does not count", {0.f, 1.5f, 0.f}, true},
        {"just within reach", {0.07f, 0.f, -0.07f}, true},
        {"just out of reach", {0.15f, 0.f, 0.f}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        moves.clear();
        const glm::vec3 destination = c->transform().Position() + k.offset;
        Mover(c).WalkTo(destination);
        if (k.sameCall) {
            // Even a walk that is over at once passes through Walking, so an observer gets both
            // writes before WalkTo returns, and the agent is left without a path.
            EXPECT_EQ(moves, (std::vector<MoveState>{MoveState::Walking, MoveState::Standing}));
            EXPECT_EQ(Mover(c).CurrentState(), MoveState::Standing);
            EXPECT_FALSE(Agent(c).HasPath());
        } else {
            // WalkTo returns with the walk still open. At the plain walking speed of 2 units a
            // second, 0.15 units take at most 4.5 frames, so a limit of one second is ample.
            EXPECT_EQ(moves, std::vector<MoveState>{MoveState::Walking});
            ASSERT_TRUE(UpdateUntil([&] { return Mover(c).CurrentState() == MoveState::Standing; },
                                    kFramesPerSecond));
            EXPECT_LE(HorizontalDistance(c->transform().Position(), destination),
                      CustomerMovement::kArrivalDistance);
        }
        Tick(3); // nothing more comes of the finished walk
        EXPECT_EQ(moves, (std::vector<MoveState>{MoveState::Walking, MoveState::Standing}));
    }
    // The customer was already waiting, so the arrivals of these extra walks must not push it on
    // to another state.
    EXPECT_EQ(c->CurrentState(), CState::Waiting);
}

TEST_F(Movement, AnArrivalIsReportedOnceAndAStandingMoverReportsNothing) {
    Buy(1);
    auto* place = queue->QueueSlots()[0];
    // Its mover comes after the customer on the object, so the customer's first walk arrives
    // before the mover is ready and is dropped: the customer waits for an arrival while its
    // mover stands.
    Customer* c = MakeCustomer("prefabs/Probes/MoverAfterCustomer.json", place->Position());
    Tick(1);
    ASSERT_EQ(c->CurrentState(), CState::WalkingToQueue);
    ASSERT_EQ(Mover(c).CurrentState(), MoveState::Standing);
    Record(c);

    // Stopping a mover that already stands must neither write its state nor count as an arrival;
    // an arrival here would turn the customer from WalkingToQueue to Waiting.
    Mover(c).StopMovement();
    Tick(2);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(c->CurrentState(), CState::WalkingToQueue);

    Mover(c).WalkTo(place->Position());
    // Told within the call: the customer is waiting before WalkTo returns.
    EXPECT_EQ(c->CurrentState(), CState::Waiting);
    EXPECT_EQ(moves, (std::vector<MoveState>{MoveState::Walking, MoveState::Standing}));
    Tick(3);
    EXPECT_EQ(moves, (std::vector<MoveState>{MoveState::Walking, MoveState::Standing}));
    // One entry shows that the customer acted on a single arrival, and that the three frames after
    // it brought no further change.
    EXPECT_EQ(customerStates, std::vector<CState>{CState::Waiting});
}

TEST_F(Movement, ARequestWhileWalkingOrRunningIsDropped) {
    Customer* c = WaitingCustomer();
    Record(c);
    const glm::vec3 east{5.f, 0.f, 5.f}, west{-5.f, 0.f, 5.f}, south{0.f, 0.f, -4.f};

    struct Case {
        Request first, second;
    };
    // Each pair starts a movement and then asks for another. The second request must leave state,
    // speed, destination and the recorded writes as the first one set them.
    const std::vector<Case> cases = {
        {Request::Walk, Request::Walk},      {Request::Walk, Request::Run},
        {Request::Walk, Request::RandomRun}, {Request::Run, Request::Walk},
        {Request::RandomRun, Request::Walk}, {Request::RandomRun, Request::RandomRun},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(Name(k.first)) + " then " + Name(k.second));
        // Somewhere well away from where the last case left the customer.
        const glm::vec3 first = c->transform().Position().x < 0.f ? east : west;
        const glm::vec3 second = south;
        Issue(c, k.first, first);
        // Taken after the first request and before the second, these three values are what the
        // dropped request is compared with. For a random run the destination is the point it drew,
        // so a second draw would show up here too.
        const MoveState state = Mover(c).CurrentState();
        const float speed = Agent(c).Speed();
        const glm::vec3 destination = Agent(c).Destination();
        ASSERT_NE(state, MoveState::Standing);
        moves.clear();

        // An accepted request would take the new multiplier into its speed.
        multiplier->customerMovementSpeedMultiplier(3.f);
        // With the multiplier at 3, an accepted walk would have speed 6 and an accepted run 12,
        // neither of which equals the 2 or 4 of the movement in progress.
        Issue(c, k.second, second);
        multiplier->customerMovementSpeedMultiplier(1.f);
        EXPECT_EQ(Mover(c).CurrentState(), state);
        EXPECT_FLOAT_EQ(Agent(c).Speed(), speed);
        EXPECT_EQ(Agent(c).Destination(), destination);
        EXPECT_TRUE(moves.empty());

        // Lets the first movement finish, since the next case's first request would otherwise be
        // dropped as well. The limit of 20 seconds leaves room for the 5-second random run and the
        // long walks.
        ASSERT_TRUE(UpdateUntil([&] { return Mover(c).CurrentState() == MoveState::Standing; },
                                20 * kFramesPerSecond));
        // A random run has no given destination, so there is no end point to compare.
        if (k.first != Request::RandomRun) {
            EXPECT_LE(HorizontalDistance(c->transform().Position(), first),
                      CustomerMovement::kArrivalDistance);
        }
        // The list was cleared after the first request had written its state, so the end of that
        // movement is the one entry left.
        EXPECT_EQ(moves, std::vector<MoveState>{MoveState::Standing});
    }
}

TEST_F(Movement, RandomRunningForTheJokerEndsAfterItsTimeWithOneArrival) {
    struct Case {
        const char* name;
        bool island; // a floor so small that no point 8 units away lies near it
    };
    for (const Case& k :
         {Case{"over the whole floor", false}, Case{"with no walkable point in reach", true}}) {
        SCOPED_TRACE(k.name);
        // A fresh level for each case undoes the shrunken floor of the island case, and the fixed
        // seed makes the random points repeatable.
        ASSERT_TRUE(Reload(/*spawnerOn=*/false, /*seed=*/3));
        moves.clear();
        customerStates.clear();
        Customer* c = WaitingCustomer();
        const glm::vec3 start = c->transform().Position();
        if (k.island) {
            // Puts the floor under the customer and cuts it to 2 by 2 units, so its edges lie 1
            // unit from the customer. The mesh is then built again, because the point search works
            // on the built mesh and not on the floor object.
            Engine::GameObject* floor = Find("Floor");
            floor->transform().Position(start);
            floor->GetComponent<Engine::NavMeshSurface>()->Size({2.f, 0.5f, 2.f});
            ASSERT_TRUE(Engine::NavMesh::Build());
        }
        glm::vec3 probe;
        // Proves the premise of the case before the run starts: the search for a random point
        // succeeds on the whole floor and fails on the island.
        ASSERT_EQ(Mover(c).GetRandomPointOnWalkableArea(start, CustomerMovement::kRandomPointRange, probe),
                  !k.island);
        Record(c);

        const double began = Engine::Time::TotalTime();
        c->EnableJokerInteraction();
        ASSERT_EQ(c->CurrentState(), CState::JokerInteracting);
        // The running speed is set on the island too, where there is no point to run to; the state
        // and the timer must not depend on finding one.
        EXPECT_FLOAT_EQ(Agent(c).Speed(), Mover(c).RunSpeed());
        ASSERT_TRUE(UpdateUntil([&] { return c->CurrentState() != CState::JokerInteracting; },
                                10 * kFramesPerSecond));

        // The 5 seconds are measured in game time, with three frames of slack for the frames in
        // which the run starts and ends.
        EXPECT_NEAR(Engine::Time::TotalTime() - began, 5.0, 3.0 * kFrameSeconds);
        // One report: a second one would have ended the road at once (Despawning).
        EXPECT_EQ(c->CurrentState(), CState::RunningToExit);
        // The first Running is the random run and Standing its end; the second Running is the way
        // to the exit, which the customer starts on that arrival. New random points in between
        // write no state.
        EXPECT_EQ(moves,
                  (std::vector<MoveState>{MoveState::Running, MoveState::Standing, MoveState::Running}));
        const float moved = HorizontalDistance(c->transform().Position(), start);
        if (k.island) {
            EXPECT_LT(moved, 1e-4f);
        } else {
            EXPECT_GT(moved, 1.f);
        }
    }
}

TEST_F(Movement, AStoppedMovementDoesNotCutALaterWalkShort) {
    Customer* c = WaitingCustomer();
    Record(c);
    // The stopped walk heads for a point the later walk passes; the stopped random run would
    // end after 5 s, during the later walk of 6 s.
    for (Request stopped : {Request::Walk, Request::RandomRun}) {
        SCOPED_TRACE(Name(stopped));
        const glm::vec3 from = c->transform().Position();
        // Heads across z = 0 instead of further out. From z = -5, for example, the 12 units end
        // near 7, and the next case then walks back to about -5.
        const glm::vec3 ahead(0.f, 0.f, from.z < 0.f ? 1.f : -1.f);
        Issue(c, stopped, from + 3.f * ahead);
        // One frame gets the movement under way, so that the stop interrupts a real movement. The
        // stop must also clear the agent's path.
        Tick(1);
        Mover(c).StopMovement();
        EXPECT_FALSE(Agent(c).HasPath());

        moves.clear();
        const glm::vec3 destination = c->transform().Position() + 12.f * ahead;
        Mover(c).WalkTo(destination);
        ASSERT_TRUE(UpdateUntil([&] { return Mover(c).CurrentState() == MoveState::Standing; },
                                10 * kFramesPerSecond));
        EXPECT_LE(HorizontalDistance(c->transform().Position(), destination),
                  CustomerMovement::kArrivalDistance);
        // Runs on for a while after the arrival, so that a leftover target or timer of the stopped
        // movement would show as an extra entry.
        Tick(60);
        EXPECT_EQ(moves, (std::vector<MoveState>{MoveState::Walking, MoveState::Standing}));
    }
}

TEST_F(Movement, AWalkOrRunTakesTheMovementMultiplierAtItsStart) {
    Customer* c = WaitingCustomer();
    struct Case {
        Request request;
        float multiplier;
        float speed;
    };
    // The plain speeds are 2 for a walk and 4 for a run, so a multiplier of 2 gives 4 and 8.
    for (const Case& k :
         {Case{Request::Walk, 1.f, 2.f}, Case{Request::Walk, 2.f, 4.f}, Case{Request::Run, 2.f, 8.f}}) {
        SCOPED_TRACE(std::string(Name(k.request)) + " x" + std::to_string(k.multiplier));
        multiplier->customerMovementSpeedMultiplier(k.multiplier);
        const glm::vec3 from = c->transform().Position();
        Issue(c, k.request, from + glm::vec3(0.f, 0.f, 8.f));
        // Setting the multiplier back without a booster event must leave the speed alone: the walk
        // started at 2 keeps its speed of 4.
        multiplier->customerMovementSpeedMultiplier(1.f);
        EXPECT_FLOAT_EQ(Agent(c).Speed(), k.speed);
        Tick(1);
        // The first frame already covers a full step, with no speeding up: at speed 4 that is
        // 4/60, about 0.067 units.
        EXPECT_NEAR(glm::distance(c->transform().Position(), from), k.speed * kFrameSeconds, 1e-4f);
        // Without this stop the next case's request would be dropped, as the mover would still be
        // on its 8-unit way.
        Mover(c).StopMovement();
        EXPECT_EQ(Mover(c).CurrentState(), MoveState::Standing);
    }
}

TEST_F(Movement, ABoostScalesTheSpeedOfAWalkInProgressAndItsEndUndoesIt) {
    Customer* c = WaitingCustomer();
    // Switches the boost in the order the mover has to cope with. On activation the multiplier is
    // already 2 when the event comes. On deactivation it is still 2, so multiplying the plain
    // speed by it there would give 4 again and the boost would never end.
    auto boost = [&](bool on) {
        if (on) {
            multiplier->customerMovementSpeedMultiplier(2.f);
            broker->Publish(Events::Boosters::BoosterActivatedEvent{});
        } else {
            // The notice comes while the multipliers still hold the boost's values.
            broker->Publish(Events::Boosters::BoosterDeactivatedEvent{});
            multiplier->customerMovementSpeedMultiplier(1.f);
        }
    };
    // Measures the distance really covered in one frame, so the test sees the agent move at the
    // new speed and not just report it.
    auto stepLength = [&] {
        const glm::vec3 from = c->transform().Position();
        Tick(1);
        return glm::distance(c->transform().Position(), from);
    };

    Mover(c).WalkTo({5.f, 0.f, 5.f});
    EXPECT_FLOAT_EQ(Agent(c).Speed(), 2.f);
    boost(true);
    EXPECT_FLOAT_EQ(Agent(c).Speed(), 4.f);
    EXPECT_NEAR(stepLength(), 4.f * kFrameSeconds, 1e-4f);
    boost(false);
    EXPECT_FLOAT_EQ(Agent(c).Speed(), 2.f);
    EXPECT_NEAR(stepLength(), 2.f * kFrameSeconds, 1e-4f);
    // Ends the walk first, because a WalkTo during it would be dropped and the next part needs a
    // walk that starts inside the boost.
    Mover(c).StopMovement();

    // A walk that begins during a boost comes back to the plain walking speed at its end.
    boost(true);
    Mover(c).WalkTo({-5.f, 0.f, 5.f});
    EXPECT_FLOAT_EQ(Agent(c).Speed(), 4.f);
    boost(false);
    EXPECT_FLOAT_EQ(Agent(c).Speed(), 2.f);
}

} // namespace
} // namespace SmallLevelTest
