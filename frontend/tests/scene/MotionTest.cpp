// Actors show what they do: the animator's state chooses the motion by its name, an agent
// without an animator state bobs when it walks and breathes when it stands, scenery stays still.
#include "support/RuntimeFixture.h"

#include <frontend/scene/Motion.h>

#include <engine/core/GameObject.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/render/Animator.h>

#include <glm/gtc/matrix_access.hpp>

using namespace Frontend::Scene;

namespace {
using MotionTest = TestSupport::RuntimeFixture;
} // namespace

// The table fixes which word wins when a name holds several: Fail beats Use in "Fail Poo" and Walk
// in "FailWalk", and Walk beats Use in "Walk Poo". "PEE" and "MovePee" show that neither capitals
// nor a missing space matter. A name without a known word, the empty one included, gives Still,
// and so does "Idle" itself.
TEST(MotionForState, ReadsTheWordsOfAStatesNameWhateverItsCase) {
    const std::pair<const char*, MotionKind> cases[] = {
        {"Walk Poo", MotionKind::Walk},   {"MovePee", MotionKind::Walk},   {"Run Away", MotionKind::Walk},
        {"Walk Out", MotionKind::Walk},   {"Wait Vomit", MotionKind::Idle}, {"Waiting", MotionKind::Idle},
        {"Use Poo", MotionKind::Use},     {"PEE", MotionKind::Use},         {"Cleaning", MotionKind::Use},
        {"Occupied", MotionKind::Use},    {"Interacting", MotionKind::Use}, {"Fail Poo", MotionKind::Fail},
        {"FailWalk", MotionKind::Fail},   {"Wrong", MotionKind::Fail},      {"Right", MotionKind::React},
        {"Happy", MotionKind::React},     {"Idle", MotionKind::Still},      {"Dance", MotionKind::Still},
        {"", MotionKind::Still},
    };
    for (const auto& [state, motion] : cases)
        EXPECT_EQ(MotionForState(state), motion) << state;
}

// An animator walked through its states by triggers: each state shows its motion, over an agent
// that stands (the state wins), and a state the table does not know shows none.
TEST_F(MotionTest, TheAnimatorsCurrentStateChoosesTheMotionOfTheShapesBelowIt) {
    // The components sit on the parent and only the child is asked, so each answer must come from
    // looking up the hierarchy.
    auto* customer = Engine::GameObject::Create("customer");
    customer->AddComponent<Engine::NavMeshAgent>();
    auto* animator = customer->AddComponent<Engine::Animator>();
    auto* body = Engine::GameObject::Create("body");
    body->transform().SetParent(&customer->transform());
    EXPECT_EQ(MotionOf(*body), MotionKind::Idle) << "an animator without states leaves it to the agent";

    // Each state but the first is named like the trigger that leads to it, so the loop can compare
    // the two directly.
    Content().Write("animators/Customer.json", R"({
        "parameters": [{"name": "MovePoo", "type": "Trigger"}, {"name": "Poo", "type": "Trigger"},
                       {"name": "FailWalk", "type": "Trigger"}, {"name": "Dance", "type": "Trigger"}],
        "states": ["WaitPoo", "MovePoo", "Poo", "FailWalk", "Dance"],
        "transitions": [{"to": "MovePoo", "trigger": "MovePoo"}, {"to": "Poo", "trigger": "Poo"},
                        {"to": "FailWalk", "trigger": "FailWalk"}, {"to": "Dance", "trigger": "Dance"}]})");
    animator->Controller(Engine::AnimatorController::Load("animators/Customer.json"));
    // Idle fits both a waiting state and the standing agent, so only the states that follow tell
    // the two apart.
    EXPECT_EQ(MotionOf(*body), MotionKind::Idle) << animator->CurrentState();
    for (auto [trigger, motion] : {std::pair{"MovePoo", MotionKind::Walk}, {"Poo", MotionKind::Use},
                                   {"FailWalk", MotionKind::Fail}, {"Dance", MotionKind::Still}}) {
        animator->SetTrigger(trigger);
        // The state is read only after a tick, which gives the animator its chance to act on the
        // trigger.
        Tick(1);
        ASSERT_EQ(animator->CurrentState(), trigger);
        // Dance is the telling case: the standing agent alone would give Idle, not Still.
        EXPECT_EQ(MotionOf(*body), motion) << trigger;
    }
}

TEST_F(MotionTest, TheNearestAgentAtOrAboveADrawnObjectChoosesItsMotion) {
    auto* customer = Engine::GameObject::Create("customer");
    auto* agent = customer->AddComponent<Engine::NavMeshAgent>();
    auto* body = Engine::GameObject::Create("body");
    body->transform().SetParent(&customer->transform());
    // Has no agent on itself or above it, which is the scenery case.
    auto* wall = Engine::GameObject::Create("wall");
    EXPECT_EQ(MotionOf(*body), MotionKind::Idle) << "an agent without a path stands";
    EXPECT_EQ(MotionOf(*customer), MotionKind::Idle);
    EXPECT_EQ(MotionOf(*wall), MotionKind::Still);
    // Once disabled, the agent must be passed over as if absent, so body drops from Idle to Still.
    agent->Enabled(false);
    EXPECT_EQ(MotionOf(*body), MotionKind::Still) << "a disabled agent moves nothing";
}

TEST_F(MotionTest, PosesMoveWithinSmallBoundsAndStillStaysPut) {
    EXPECT_EQ(Pose(MotionKind::Still, 3.0, 0.5f), glm::mat4(1.f));
    for (MotionKind kind : {MotionKind::Walk, MotionKind::Idle, MotionKind::Use, MotionKind::Fail, MotionKind::React}) {
        SCOPED_TRACE(static_cast<int>(kind));
        bool moved = false;
        // Sixty samples cover one second; the bounds must hold in each, while a single pose off
        // the identity is enough to count as moved.
        for (int i = 0; i < 60; ++i) {
            glm::mat4 m = Pose(kind, i / 60.0, 0.f);
            glm::vec3 offset = glm::vec3(glm::column(m, 3));
            EXPECT_LT(glm::length(offset), 0.1f);
            // The matrix's height entry is 1 at rest, so a pose may take less than 15 percent off
            // it.
            EXPECT_GT(m[1][1], 0.85f);
            moved = moved || m != glm::mat4(1.f);
        }
        EXPECT_TRUE(moved);
    }
    // Sampled an eighth of a second in, at a moment when the step has to be off the ground.
    glm::mat4 lifted = Pose(MotionKind::Walk, 0.125, 0.f);
    EXPECT_GT(lifted[3][1], 0.f) << "a step lifts the walker";
}
