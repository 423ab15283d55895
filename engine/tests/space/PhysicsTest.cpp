// Ray casts against the collider shapes: the nearest hit, layers, triggers and bodies.
#include "support/RuntimeFixture.h"
#include "support/VectorAssertions.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/space/BoxCollider.h>
#include <engine/space/CapsuleCollider.h>
#include <engine/space/Physics.h>
#include <engine/space/Rigidbody.h>
#include <engine/space/SphereCollider.h>

using namespace Engine;

using TestSupport::ExpectNear;

namespace {

using PhysicsTest = TestSupport::RuntimeFixture;

// The position is set after parenting and in world space. The box keeps its default size of one
// unit, so its faces lie 0.5 from the centre when nothing scales it.
BoxCollider* Box(const std::string& name, const glm::vec3& position, Transform* parent = nullptr) {
    auto* go = GameObject::Create(name, parent);
    go->transform().Position(position);
    return go->AddComponent<BoxCollider>();
}

// Starts at z = 10 and runs toward -Z, so of two boxes on the Z axis the one with the larger z is
// met first.
const Ray DownZ{{0, 0, 10}, {0, 0, -1}};

} // namespace

// The far box is created first, so returning the first collider found would give the wrong answer.
TEST_F(PhysicsTest, HitsTheNearestColliderWhateverTheOrder) {
    BoxCollider* far = Box("far", {0, 0, -5});
    BoxCollider* nearer = Box("near", {0, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(DownZ, hit));
    EXPECT_EQ(hit.collider, nearer);
    EXPECT_EQ(hit.gameObject, &nearer->gameObject());
    EXPECT_EQ(hit.transform, &nearer->transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    // The near box's front face is at 2 + 0.5 = 2.5, and 10 - 2.5 = 7.5. The limit of 7 further
    // down falls just short of that.
    EXPECT_FLOAT_EQ(hit.distance, 7.5f);
    ExpectNear(hit.point, {0, 0, 2.5f});
    ExpectNear(hit.normal, {0, 0, 1});

    // Too short to reach it, or pointing away: nothing.
    EXPECT_FALSE(Physics::Raycast(DownZ, hit, 7.f));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, 1}), hit));
    // A zero direction cannot be normalised; the cast has to report a miss.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 10}, {0, 0, 0}), hit));

    // Without the near one the far one is next.
    nearer->Enabled(false);
    ASSERT_TRUE(Physics::Raycast(DownZ, hit));
    EXPECT_EQ(hit.collider, far);
    nearer->Enabled(true);
    nearer->gameObject().SetActive(false);
    ASSERT_TRUE(Physics::Raycast(DownZ, hit));
    EXPECT_EQ(hit.collider, far);
    nearer->gameObject().SetActive(true);

    // An object already asked to go is no longer hit, even before the frame frees it.
    Destroy(&nearer->gameObject());
    ASSERT_TRUE(Physics::Raycast(DownZ, hit));
    EXPECT_EQ(hit.collider, far);
}

TEST_F(PhysicsTest, LayersFilterHitsAndIgnoreRaycastIsAlwaysSkipped) {
    // This box stays on layer 0, which is the bit 1u in the masks below.
    BoxCollider* far = Box("far", {0, 0, -5});
    BoxCollider* nearer = Box("near", {0, 0, 2});
    nearer->gameObject().Layer(Physics::IgnoreRaycastLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(DownZ, hit));
    EXPECT_EQ(hit.collider, far);
    // Even a mask that names layer 2 does not bring it back.
    ASSERT_TRUE(Physics::Raycast(DownZ, hit, Physics::Infinity, 1u << Physics::IgnoreRaycastLayer | 1u));
    EXPECT_EQ(hit.collider, far);

    // On an ordinary layer the mask alone decides: bit 5 by itself finds the near box, and its
    // complement passes over it to the far one.
    nearer->gameObject().Layer(5);
    ASSERT_TRUE(Physics::Raycast(DownZ, hit, Physics::Infinity, 1u << 5));
    EXPECT_EQ(hit.collider, nearer);
    ASSERT_TRUE(Physics::Raycast(DownZ, hit, Physics::Infinity, ~(1u << 5)));
    EXPECT_EQ(hit.collider, far);
    EXPECT_FALSE(Physics::Raycast(DownZ, hit, Physics::Infinity, 1u << 7));
}

// The chain is body, limb, part, with the collider at the bottom. The hit's collider is still the
// part, but its game object and transform are those of the body; without a body they are the
// collider's own.
TEST_F(PhysicsTest, HitOnAColliderUnderABodyReportsTheBodysObject) {
    auto* body = GameObject::Create("body");
    auto* rigidbody = body->AddComponent<Rigidbody>();
    auto* limb = GameObject::Create("limb", &body->transform());
    auto* collider = Box("part", {0, 0, 0}, &limb->transform());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(DownZ, hit));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_EQ(hit.rigidbody, rigidbody);
    EXPECT_EQ(hit.gameObject, body);
    EXPECT_EQ(hit.transform, &body->transform());
    EXPECT_EQ(collider->AttachedRigidbody(), rigidbody);

    // The nearest body up the chain wins.
    auto* inner = limb->AddComponent<Rigidbody>();
    // The body added to the limb counts from the next cast on, although the collider was there
    // before it.
    ASSERT_TRUE(Physics::Raycast(DownZ, hit));
    EXPECT_EQ(hit.rigidbody, inner);
    EXPECT_EQ(hit.gameObject, limb);
}

TEST_F(PhysicsTest, TriggersAreHitUnlessTheQueryIgnoresThem) {
    BoxCollider* far = Box("far", {0, 0, -5});
    BoxCollider* trigger = Box("trigger", {0, 0, 2});
    trigger->IsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(DownZ, hit));
    EXPECT_EQ(hit.collider, trigger);
    // The query's own choice wins over the global setting, which at this point still lets triggers
    // be hit.
    ASSERT_TRUE(
        Physics::Raycast(DownZ, hit, Physics::Infinity, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, far);
    // The global setting speaks only for queries that make no choice of their own. The plain cast
    // now passes the trigger, while the one asking for Collide still finds it.
    Physics::QueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(DownZ, hit));
    EXPECT_EQ(hit.collider, far);
    ASSERT_TRUE(Physics::Raycast(DownZ, hit, Physics::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider, trigger);
    // The setting is shared by all tests in the process, so a reset has to restore it.
    Runtime::Reset();
    EXPECT_TRUE(Physics::QueriesHitTriggers());
}

TEST_F(PhysicsTest, RayStartingInsideAShapeDoesNotHitIt) {
    // This box spans z from 9.5 to 10.5 and holds the ray's origin at 10. Its far side must not
    // count as a hit on the way out either.
    Box("around", {0, 0, 10});
    BoxCollider* ahead = Box("ahead", {0, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(DownZ, hit));
    EXPECT_EQ(hit.collider, ahead);
}

TEST_F(PhysicsTest, BoxFollowsRotationAndScale) {
    // Turned a quarter about Y, the box's long X axis runs along world Z.
    BoxCollider* box = Box("box", {0, 0, 0});
    box->transform().Rotation(Transform::Euler({0, 90, 0}));
    box->transform().LocalScale({4, 1, 1});
    box->Center({0.25f, 0, 0}); // local X: world -Z
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(DownZ, hit));
    // The centre offset is scaled too: 0.25 * 4 = 1 toward world -Z. With a half length of 2 the
    // front face is at z = -1 + 2 = 1, so the distance is 9.
    EXPECT_NEAR(hit.distance, 10.f - (2.f - 1.f), 1e-4f);
    ExpectNear(hit.normal, {0, 0, 1});
    EXPECT_FALSE(Physics::Raycast(Ray({0.6f, 0, 10}, {0, 0, -1}), hit)); // only 0.5 wide now

    // A side hit through a non-uniformly scaled parent keeps the normal perpendicular.
    auto* parent = GameObject::Create("parent");
    parent->transform().LocalScale({1, 3, 1});
    // The parent's scale makes this box 3 high, with its top at 1.5; a ray from y = 20 travels
    // 18.5.
    BoxCollider* tall = Box("tall", {10, 0, 0}, &parent->transform());
    ASSERT_TRUE(Physics::Raycast(Ray({10, 20, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider, tall);
    EXPECT_NEAR(hit.distance, 18.5f, 1e-4f);
    ExpectNear(hit.normal, {0, 1, 0});
}

// A sphere takes the largest of its scale factors for its radius, here 3, so it does not become an
// ellipsoid. Its centre is still scaled axis by axis.
TEST_F(PhysicsTest, SphereStaysRoundUnderScale) {
    auto* go = GameObject::Create("ball");
    go->transform().Position({0, 1, 0});
    go->transform().Rotation(Transform::Euler({0, 0, 90}));
    go->transform().LocalScale({1, 3, 2});
    auto* sphere = go->AddComponent<SphereCollider>();
    sphere->Radius(0.5f);
    sphere->Center({1, 0, 0}); // local X turned onto world Y, scaled by 1
    RaycastHit hit;
    // The centre is at y = 1 + 1 = 2, so this ray passes straight through it.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 2, 10}, {0, 0, -1}), hit));
    EXPECT_NEAR(hit.distance, 10.f - 1.5f, 1e-4f); // radius 0.5 * 3
    ExpectNear(hit.normal, {0, 0, 1});
    ASSERT_TRUE(Physics::Raycast(Ray({0, 20, 0}, {0, -1, 0}), hit));
    // The top is the centre's 2 plus the radius of 1.5.
    EXPECT_NEAR(hit.point.y, 3.5f, 1e-4f);
}

TEST_F(PhysicsTest, CapsuleHitsOnItsBodyAndItsEnds) {
    auto* go = GameObject::Create("capsule");
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->Direction(CapsuleCollider::Axis::X);
    // The height includes both round ends. With a radius of 0.5 the straight part runs from x =
    // -1.5 to 1.5 and the tips reach -2 and 2.
    capsule->Height(4);
    capsule->Radius(0.5f);
    struct Case {
        const char* what;
        Ray ray;
        bool hits;
        float distance;
        glm::vec3 normal;
    };
    // For the round end, x = 1.8 is 0.3 past the end's centre at 1.5. The surface there is
    // sqrt(0.25 - 0.09) = 0.4 high, and (0.3, 0.4) / 0.5 gives the normal (0.6, 0.8).
    const Case cases[] = {
        {"body from above", Ray({1.2f, 10, 0}, {0, -1, 0}), true, 9.5f, {0, 1, 0}},
        {"end along the axis", Ray({10, 0, 0}, {-1, 0, 0}), true, 8.f, {1, 0, 0}},
        {"round end from above", Ray({1.8f, 10, 0}, {0, -1, 0}), true, 10.f - 0.4f, {0.6f, 0.8f, 0}},
        {"past the end", Ray({2.1f, 10, 0}, {0, -1, 0}), false, 0, {}},
        {"beside the body", Ray({0, 10, 0.6f}, {0, -1, 0}), false, 0, {}},
        {"from inside", Ray({0, 0, 0}, {0, -1, 0}), false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(c.ray, hit), c.hits);
        // The distance and normal mean nothing for a miss.
        if (!c.hits) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectNear(hit.normal, c.normal);
    }

    // Turned so that its axis stands up, and stretched along it.
    go->transform().Rotation(Transform::Euler({0, 0, 90}));
    go->transform().LocalScale({2, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit));
    // A Z turn of 90 degrees puts the local X axis upright, and its scale of 2 makes the height 8,
    // so the top is at 4.
    EXPECT_NEAR(hit.point.y, 4.f, 1e-4f);
}
