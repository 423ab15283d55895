// Camera, collider, body and navigation components declared in a scene file.
#include "support/RuntimeFixture.h"

#include <engine/content/EngineComponents.h>
#include <engine/content/SceneManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/navigation/NavMesh.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/navigation/NavMeshObstacle.h>
#include <engine/navigation/NavMeshSurface.h>
#include <engine/space/BoxCollider.h>
#include <engine/space/Camera.h>
#include <engine/space/CapsuleCollider.h>
#include <engine/space/Physics.h>
#include <engine/space/Rigidbody.h>
#include <engine/space/SphereCollider.h>

using namespace Engine;

namespace {

// Both tests read this text, and its numbers are tied to their expectations: the sizes and places
// of floor, wall, walker and ball decide the second test's path and ray. Changing a value here
// means working those out again.
const char* SceneText = R"({
  "objects": [
    {"name": "Main Camera", "transform": {"position": [0, 10, -10], "rotation": [45, 0, 0]},
     "components": [{"type": "Camera", "fieldOfView": 45, "nearClipPlane": 0.5, "farClipPlane": 200,
                     "orthographic": true, "orthographicSize": 7}]},
    {"name": "Crate", "layer": 3,
     "components": [{"type": "BoxCollider", "center": [0, 1, 0], "size": [2, 3, 4], "isTrigger": true}]},
    {"name": "Body", "transform": {"position": [4, 0, 4]},
     "components": [{"type": "Rigidbody", "velocity": [1, 0, 0], "isKinematic": true}],
     "children": [
       {"name": "Ball", "components": [{"type": "SphereCollider", "center": [0, 0.5, 0], "radius": 0.75}]},
       {"name": "Pill", "components": [{"type": "CapsuleCollider", "center": [0, 1, 3], "radius": 0.3,
                                         "height": 1.8, "direction": 2, "isTrigger": false}]}
     ]},
    {"name": "Floor",
     "components": [{"type": "NavMeshSurface", "center": [0, -0.25, 0], "size": [20, 0.5, 20]}]},
    {"name": "Wall", "transform": {"position": [0, 1, 0]},
     "components": [{"type": "NavMeshObstacle", "center": [0, 0, 0.5], "size": [0.4, 2, 12]}]},
    {"name": "Walker", "transform": {"position": [-5, 0, 0]},
     "components": [{"type": "NavMeshAgent", "speed": 2.5, "angularSpeed": 90, "acceleration": 4,
                     "stoppingDistance": 0.2, "height": 1.8, "radius": 0.4}]}
  ]
})";

class SpaceSceneTest : public TestSupport::RuntimeFixture {
protected:
    // The component types are registered and the file is written before either test loads it.
    // Tests ask for the scene as "Space", without the folder or the extension.
    void SetUp() override {
        RuntimeFixture::SetUp();
        RegisterEngineComponents();
        Content().Write("scenes/Space.scene.json", SceneText);
    }

    // Returns the first object with this name, or null if there is none. The tests use the result
    // at once, so the names they pass must match the scene text exactly.
    static GameObject* Named(const std::string& name) {
        for (GameObject* go : Runtime::Objects())
            if (go->Name() == name) return go;
        return nullptr;
    }
};

} // namespace

TEST_F(SpaceSceneTest, ComponentsLoadWithTheirFields) {
    ASSERT_TRUE(SceneManager::LoadScene("Space"));

    // A missing component ends the test at the assertion below, before its fields are read through
    // a null pointer.
    auto* camera = Named("Main Camera")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 45.f);
    EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->FarClipPlane(), 200.f);
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.f);

    auto* box = Named("Crate")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Center(), glm::vec3(0, 1, 0));
    EXPECT_EQ(box->Size(), glm::vec3(2, 3, 4));
    EXPECT_TRUE(box->IsTrigger());

    auto* body = Named("Body")->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Velocity(), glm::vec3(1, 0, 0));
    EXPECT_TRUE(body->IsKinematic());
    auto* sphere = Named("Ball")->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(sphere->Center(), glm::vec3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.75f);
    // The scene text leaves isTrigger out for the ball, so this checks the default.
    EXPECT_FALSE(sphere->IsTrigger());
    auto* capsule = Named("Pill")->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->Center(), glm::vec3(0, 1, 3));
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.3f);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.8f);
    // The file gives the axis as a number: 2 stands for Z.
    EXPECT_EQ(capsule->Direction(), CapsuleCollider::Axis::Z);

    auto* surface = Named("Floor")->GetComponent<NavMeshSurface>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Center(), glm::vec3(0, -0.25f, 0));
    EXPECT_EQ(surface->Size(), glm::vec3(20, 0.5f, 20));
    auto* obstacle = Named("Wall")->GetComponent<NavMeshObstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->Center(), glm::vec3(0, 0, 0.5f));
    // 0.4 has no exact float form; the exact comparison holds because the loaded value is rounded
    // to the same float as the literal.
    EXPECT_EQ(obstacle->Size(), glm::vec3(0.4f, 2, 12));

    auto* agent = Named("Walker")->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_FLOAT_EQ(agent->Speed(), 2.5f);
    EXPECT_FLOAT_EQ(agent->AngularSpeed(), 90.f);
    EXPECT_FLOAT_EQ(agent->Acceleration(), 4.f);
    EXPECT_FLOAT_EQ(agent->StoppingDistance(), 0.2f);
    EXPECT_FLOAT_EQ(agent->Height(), 1.8f);
    EXPECT_FLOAT_EQ(agent->Radius(), 0.4f);
}

TEST_F(SpaceSceneTest, LoadedSceneHasItsMeshAndItsColliders) {
    bool done = false;
    // The callback writes to a local by reference, so it has to run before this test returns. The
    // single tick below is expected to finish the load and call it.
    SceneManager::LoadSceneAsync("Space", [&] { done = true; });
    Runtime::Tick(0.02f);
    ASSERT_TRUE(done);
    // The mesh was built when the scene came up: the wall is cut out of the floor.
    ASSERT_TRUE(NavMesh::HasMesh());
    // The floor's top is at -0.25 + 0.5 / 2 = 0, so a point at y = 0 lies on the mesh and a tiny
    // search radius is enough.
    EXPECT_TRUE(NavMesh::SamplePosition({-3, 0, 0}, 0.01f).hit);
    // The wall covers x from -0.2 to 0.2. Its face is within the 0.3 searched, yet nothing is
    // found, so the mesh must end some way outside the wall itself.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 0.3f).hit);

    auto* agent = Named("Walker")->GetComponent<NavMeshAgent>();
    // The wall runs from z = -5.5 to 6.5 and the floor from -10 to 10, so the straight line is
    // blocked and the walker has to go round an end. The path must be ready when this returns, or
    // the loop below would stop before its first step.
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // Ends when the agent drops its path on arrival. The cap of 2000 steps, 100 seconds of game
    // time, keeps a stuck agent from hanging the test.
    for (int i = 0; i < 2000 && agent->HasPath(); ++i)
        Runtime::Tick(0.05f);
    // The agent halts at its stopping distance of 0.2, not on the target itself.
    EXPECT_NEAR(glm::length(agent->transform().Position() - glm::vec3(5, 0, 0)), 0.2f, 0.01f);

    // Down onto the body's ball: the hit names the body's object.
    RaycastHit hit;
    // The body has a velocity but is kinematic, so it is still at (4, 0, 4) after all those ticks.
    // The ball's top is at 0.5 + 0.75 = 1.25; the capsule begins at z = 6.1, well clear of the
    // ray.
    ASSERT_TRUE(Physics::Raycast(Ray({4, 10, 4}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.gameObject, Named("Body"));
    EXPECT_EQ(hit.collider, Named("Ball")->GetComponent<SphereCollider>());
}
