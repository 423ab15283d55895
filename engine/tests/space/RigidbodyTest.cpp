#include "support/RuntimeFixture.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/flow/Time.h>
#include <engine/space/Rigidbody.h>

using namespace Engine;

namespace {

using PhysicsTest = TestSupport::RuntimeFixture;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << "x";
    EXPECT_NEAR(actual.y, expected.y, eps) << "y";
    EXPECT_NEAR(actual.z, expected.z, eps) << "z";
}

} // namespace

TEST_F(PhysicsTest, BodiesMoveByTheirVelocityUnlessKinematic) {
    auto* moving = GameObject::Create("moving")->AddComponent<Rigidbody>();
    auto* still = GameObject::Create("still")->AddComponent<Rigidbody>();
    moving->Velocity({1, 0, -2});
    still->Velocity({5, 5, 5});
    still->IsKinematic(true);
    Runtime::Tick(0.5f);
    Runtime::Tick(0.5f);
    ExpectNear(moving->transform().Position(), {1, 0, -2});
    ExpectNear(still->transform().Position(), {0, 0, 0});

    Time::TimeScale(0);
    Runtime::Tick(0.5f);
    ExpectNear(moving->transform().Position(), {1, 0, -2});
    Time::TimeScale(1);
    moving->Enabled(false);
    Runtime::Tick(0.5f);
    ExpectNear(moving->transform().Position(), {1, 0, -2});
}
