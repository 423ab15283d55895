/*
 * Ticks the runtime by hand and checks that a body drifts by its velocity times the scaled frame
 * time, and stays put when it is kinematic, disabled or time is stopped.
 */
#include "support/RuntimeFixture.h"
#include "support/VectorAssertions.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/flow/Time.h>
#include <engine/space/Rigidbody.h>

using namespace Engine;

using TestSupport::ExpectNear;

namespace {

using PhysicsTest = TestSupport::RuntimeFixture;

} // namespace

TEST_F(PhysicsTest, BodiesMoveByTheirVelocityUnlessKinematic) {
    auto* moving = GameObject::Create("moving")->AddComponent<Rigidbody>();
    auto* still = GameObject::Create("still")->AddComponent<Rigidbody>();
    moving->Velocity({1, 0, -2});
    still->Velocity({5, 5, 5});
    still->IsKinematic(true);
    // Two half seconds make one, so the body's position ends up equal to its velocity.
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
