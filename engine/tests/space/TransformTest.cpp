/*
 * Places objects in small hierarchies and compares positions, directions, scales and matrices with
 * values worked out by hand. Most parents are turned by a quarter, so that axes map onto axes and
 * the results stay plain numbers even under uneven scale. Rotations are compared by what they do
 * to the three axes, because neither quaternions nor Euler angles are unique. The Euler cases fix
 * the order and sense of the turns that the other tests build on.
 */
#include "support/RuntimeFixture.h"
#include "support/VectorAssertions.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

using namespace Engine;

using TestSupport::ExpectNear;

namespace {

using TransformTest = TestSupport::RuntimeFixture;

// Same rotation when they turn every axis alike (a quaternion and its negation are one rotation).
void ExpectSameRotation(const glm::quat& a, const glm::quat& b, float eps = 1e-4f) {
    // Both sides are normalised, so a small drift in length does not pass for a different
    // rotation.
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
        ExpectNear(glm::normalize(a) * axis, glm::normalize(b) * axis, eps);
}

} // namespace

// A local point is scaled first, then turned, then moved: (1, 0, 0) becomes (2, 0, 0), then (0, 0,
// -2), and ends at (1, 2, 1).
TEST_F(TransformTest, ChildIsPlacedThroughRotatedAndScaledParent) {
    auto* parent = GameObject::Create("parent");
    parent->transform().Position({1, 2, 3});
    parent->transform().Rotation(Transform::Euler({0, 90, 0}));
    parent->transform().LocalScale({2, 2, 2});
    auto* child = GameObject::Create("child", &parent->transform());
    child->transform().LocalPosition({1, 0, 0});

    // A quarter turn about +Y takes +X to -Z and +Z to +X.
    ExpectNear(child->transform().Position(), {1, 2, 1});
    // Forward and Right are unit directions; the parent's scale of 2 must not show in them.
    ExpectNear(child->transform().Forward(), {1, 0, 0});
    ExpectNear(child->transform().Right(), {0, 0, -1});
    ExpectNear(parent->transform().TransformPoint({0, 0, 1}), {3, 2, 3});

    // Setting a world position works back through the parent: the offset (4, 4, 4) is turned back
    // to (-4, 4, 4) and halved to (-2, 2, 2).
    child->transform().Position({5, 6, 7});
    ExpectNear(child->transform().Position(), {5, 6, 7});
    ExpectNear(child->transform().LocalPosition(), {-2, 2, 2});
    ExpectNear(parent->transform().InverseTransformPoint({5, 6, 7}), {-2, 2, 2});
}

TEST_F(TransformTest, LossyScaleFollowsTheChildsOwnAxes) {
    auto* parent = GameObject::Create("parent");
    parent->transform().LocalScale({2, 1, 3});
    auto* child = GameObject::Create("child", &parent->transform());
    ExpectNear(child->transform().LossyScale(), {2, 1, 3});

    // Turned a quarter about Y, the child's X runs along the parent's Z and the reverse.
    child->transform().LocalRotation(Transform::Euler({0, 90, 0}));
    child->transform().LocalScale({1, 1, 0.5f});
    // The child's X takes the parent's Z scale, 3 * 1, and its Z takes the parent's X scale, 2 *
    // 0.5.
    ExpectNear(child->transform().LossyScale(), {3, 1, 1});
}

TEST_F(TransformTest, SetParentKeepsOrDropsWorldPlacement) {
    auto* parent = GameObject::Create("parent");
    parent->transform().Position({10, 0, -4});
    parent->transform().Rotation(Transform::Euler({0, 90, 0}));
    parent->transform().LocalScale({2, 4, 0.5f});

    auto* kept = GameObject::Create("kept");
    kept->transform().Position({1, 2, 3});
    // Against the parent's 90 degrees this leaves a quarter turn between the two. At a slanted
    // angle the uneven parent scale would cause shear, which three scale factors cannot undo.
    kept->transform().Rotation(Transform::Euler({0, 180, 0}));
    kept->transform().LocalScale({3, 3, 3});
    glm::mat4 before = kept->transform().LocalToWorldMatrix();
    kept->transform().SetParent(&parent->transform(), true);
    EXPECT_EQ(kept->transform().Parent(), &parent->transform());
    ExpectNear(kept->transform().Position(), {1, 2, 3});
    ExpectSameRotation(kept->transform().Rotation(), Transform::Euler({0, 180, 0}));
    // The child's axes lie along the parent's turned axes: its X along the parent's Z and so on.
    ExpectNear(kept->transform().LocalScale(), {3.f / 0.5f, 3.f / 4.f, 3.f / 2.f});
    ExpectNear(kept->transform().LossyScale(), {3, 3, 3});
    glm::mat4 after = kept->transform().LocalToWorldMatrix();
    // The first three columns are the scaled axes and the last is the position, so this also
    // catches a flipped or swapped axis that the lengths alone would miss.
    for (int c = 0; c < 4; ++c)
        ExpectNear(glm::vec3(after[c]), glm::vec3(before[c]));

    auto* moved = GameObject::Create("moved");
    moved->transform().Position({1, 0, 0});
    moved->transform().SetParent(&parent->transform(), false);
    // With false the local values stay and the world place changes: (1, 0, 0) is doubled, turned
    // to (0, 0, -2) and added to (10, 0, -4).
    ExpectNear(moved->transform().LocalPosition(), {1, 0, 0});
    ExpectNear(moved->transform().Position(), {10, 0, -6});

    // Back to the top level with world placement kept.
    kept->transform().SetParent(nullptr, true);
    EXPECT_EQ(kept->transform().Parent(), nullptr);
    ExpectNear(kept->transform().LocalPosition(), {1, 2, 3});
    ExpectNear(kept->transform().LocalScale(), {3, 3, 3});
    // Only the moved object is left; leaving a parent must also take the child off its list.
    EXPECT_TRUE(parent->transform().Children().size() == 1);
}

// A transform may go neither under its own descendant nor under itself, since a walk up the
// parents would then never end.
TEST_F(TransformTest, SetParentRefusesCycles) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", &a->transform());
    EXPECT_THROW(a->transform().SetParent(&b->transform()), InvalidOperationException);
    EXPECT_THROW(a->transform().SetParent(&a->transform()), InvalidOperationException);
    // A refused call must leave the old parent as it was.
    EXPECT_EQ(a->transform().Parent(), nullptr);
}

TEST_F(TransformTest, LookAtTurnsForwardTowardTheTarget) {
    auto* parent = GameObject::Create("parent");
    // The tilted parent makes LookAt work in world space; writing the facing straight into the
    // local rotation would fail here.
    parent->transform().Rotation(Transform::Euler({0, 30, 10}));
    auto* go = GameObject::Create("looker", &parent->transform());
    go->transform().Position({1, 1, 1});

    go->transform().LookAt({4, 1, 5});
    ExpectNear(go->transform().Forward(), glm::normalize(glm::vec3(3, 0, 4)));
    // The target is at the same height, so nothing tilts the up axis away from world Y.
    ExpectNear(go->transform().Up(), {0, 1, 0});

    go->transform().LookAt({1, 5, 1}); // straight up: up cannot be kept, forward still is
    ExpectNear(go->transform().Forward(), {0, 1, 0});

    // Looking at its own position keeps the current facing.
    glm::quat facing = go->transform().Rotation();
    go->transform().LookAt(go->transform().Position());
    ExpectSameRotation(go->transform().Rotation(), facing);

    // The quaternion takes w first, so this is the identity: +Z is the direction of an unturned
    // object.
    ExpectSameRotation(Transform::LookRotation({0, 0, 1}), glm::quat(1, 0, 0, 0));
    ExpectNear(Transform::LookRotation({-1, 0, 0}) * glm::vec3(0, 0, 1), {-1, 0, 0});
    // With no direction to follow the result is the identity. LookAt differs, as it keeps the
    // facing it had.
    ExpectSameRotation(Transform::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
}

TEST_F(TransformTest, EulerAppliesZThenXThenY) {
    glm::quat q = Transform::Euler({30, 60, 90});
    // The rightmost factor acts first, which gives Z, then X, then Y.
    glm::quat expected = glm::angleAxis(glm::radians(60.f), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(glm::radians(30.f), glm::vec3(1, 0, 0)) *
                         glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
    ExpectSameRotation(q, expected);
    ExpectNear(Transform::Euler({0, 90, 0}) * glm::vec3(1, 0, 0), {0, 0, -1});
    // A positive X angle tips forward downward.
    ExpectNear(Transform::Euler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST_F(TransformTest, EulerRoundTrips) {
    // Many of these sit at or beside X = 90 and -90, where the Y and Z turns share one axis and
    // cannot be told apart. Others lie outside the returned form: {179, 0, 0} is the same rotation
    // as {1, 180, 180}. So the loop compares rotations, not angles.
    const glm::vec3 cases[] = {{0, 0, 0},        {10, 20, 30},   {-30, 45, -60}, {80, 170, -100},
                               {89.5f, 10, 20},  {90, 30, 0},    {-90, 0, 45},   {-89.9f, 200, 300},
                               {45, -135, 359},  {0.001f, 0, 0}, {179, 0, 0},    {89.99f, 40, 70},
                               {-89.999f, 5, 15}};
    for (const glm::vec3& degrees : cases) {
        SCOPED_TRACE(testing::Message() << degrees.x << ", " << degrees.y << ", " << degrees.z);
        glm::quat q = Transform::Euler(degrees);
        glm::vec3 back = Transform::ToEuler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.f);
            // The upper bound is strict because adding 360 to a tiny negative angle can round to
            // exactly 360.
            EXPECT_LT(back[i], 360.f);
        }
        // Within float noise, which grows near the poles.
        ExpectSameRotation(Transform::Euler(back), q, 3e-4f);
    }
    // Away from the poles the angles themselves come back (wrapped into [0, 360)).
    ExpectNear(Transform::ToEuler(Transform::Euler({10, 20, 30})), {10, 20, 30}, 1e-3f);
    // Negative angles come back with a full turn added: -30 as 330 and -60 as 300.
    ExpectNear(Transform::ToEuler(Transform::Euler({-30, 45, -60})), {330, 45, 300}, 1e-3f);

    auto* go = GameObject::Create("go");
    go->transform().EulerAngles({15, 25, 35});
    ExpectNear(go->transform().EulerAngles(), {15, 25, 35}, 1e-3f);
}
