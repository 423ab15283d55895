// Actors show what they do: a walking agent bobs, a standing one breathes, scenery stays still.
#include "support/RuntimeFixture.h"

#include <frontend/scene/Motion.h>

#include <engine/core/GameObject.h>
#include <engine/navigation/NavMeshAgent.h>

#include <glm/gtc/matrix_access.hpp>

using namespace Frontend::Scene;

namespace {
using MotionTest = TestSupport::RuntimeFixture;
} // namespace

TEST_F(MotionTest, TheNearestAgentAtOrAboveADrawnObjectChoosesItsMotion) {
    auto* customer = Engine::GameObject::Create("customer");
    auto* agent = customer->AddComponent<Engine::NavMeshAgent>();
    auto* body = Engine::GameObject::Create("body");
    body->transform().SetParent(&customer->transform());
    auto* wall = Engine::GameObject::Create("wall");
    EXPECT_EQ(MotionOf(*body), MotionKind::Idle) << "an agent without a path stands";
    EXPECT_EQ(MotionOf(*customer), MotionKind::Idle);
    EXPECT_EQ(MotionOf(*wall), MotionKind::Still);
    agent->Enabled(false);
    EXPECT_EQ(MotionOf(*body), MotionKind::Still) << "a disabled agent moves nothing";
}

TEST_F(MotionTest, PosesMoveWithinSmallBoundsAndStillStaysPut) {
    EXPECT_EQ(Pose(MotionKind::Still, 3.0, 0.5f), glm::mat4(1.f));
    for (MotionKind kind : {MotionKind::Walk, MotionKind::Idle, MotionKind::Use, MotionKind::Fail, MotionKind::React}) {
        SCOPED_TRACE(static_cast<int>(kind));
        bool moved = false;
        for (int i = 0; i < 60; ++i) {
            glm::mat4 m = Pose(kind, i / 60.0, 0.f);
            glm::vec3 offset = glm::vec3(glm::column(m, 3));
            EXPECT_LT(glm::length(offset), 0.1f);
            EXPECT_GT(m[1][1], 0.85f);
            moved = moved || m != glm::mat4(1.f);
        }
        EXPECT_TRUE(moved);
    }
    glm::mat4 lifted = Pose(MotionKind::Walk, 0.125, 0.f);
    EXPECT_GT(lifted[3][1], 0.f) << "a step lifts the walker";
}
