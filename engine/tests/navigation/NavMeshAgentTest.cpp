// Agents on a navigation mesh: planning, walking, stopping and what they do without a mesh.
#include "navigation/NavMeshFixture.h"

#include <engine/core/Log.h>
#include <engine/flow/Time.h>
#include <engine/navigation/NavMesh.h>

#include <glm/geometric.hpp>

using namespace Engine;
using NavigationTest::Dt;
using NavigationTest::NavMeshTest;

TEST_F(NavMeshTest, AgentWalksAroundAWallAndStopsOnItsDestination) {
    Floor({0, 0, 0}, 10);
    Wall();
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->Speed(3.5f);
    const glm::vec3 goal{5, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_TRUE(agent->HasPath());
    EXPECT_FALSE(agent->PathIsPartial());
    EXPECT_GT(agent->PathCorners().size(), 2u);
    // Around the end of the wall: far longer than the 10 units straight through it.
    float planned = agent->RemainingDistance();
    EXPECT_GT(planned, 2 * std::sqrt(5.f * 5.f + 6.f * 6.f));

    float lastRemaining = planned;
    int frames = 0;
    while (agent->HasPath() && frames < 2000) {
        Runtime::Tick(Dt);
        ++frames;
        glm::vec3 p = agent->transform().Position();
        // Never through the wall, and kept about an agent radius (0.5) away from it, give or
        // take the voxel and outline resolution.
        glm::vec2 outside = glm::max(glm::abs(glm::vec2(p.x, p.z)) - glm::vec2(0.2f, 6.f), glm::vec2(0.f));
        ASSERT_GT(glm::length(outside), 0.35f) << "at " << p.x << ", " << p.z << " in frame " << frames;
        EXPECT_NEAR(p.y, 0.f, 1e-4f);
        if (agent->HasPath()) {
            // Each frame covers speed x dt of the path, corners included.
            EXPECT_NEAR(lastRemaining - agent->RemainingDistance(), 3.5f * Dt, 1e-3f);
            lastRemaining = agent->RemainingDistance();
        }
    }
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LT(glm::length(agent->transform().Position() - goal), 0.01f);
    EXPECT_LT(glm::length(agent->Destination() - goal), 0.01f);
    EXPECT_NEAR(frames * 3.5f * Dt, planned, 3.5f * Dt);
    EXPECT_FLOAT_EQ(agent->RemainingDistance(), 0.f);
    // It ends up facing the way it walked last: toward +x, more or less.
    EXPECT_GT(agent->transform().Forward().x, 0.f);
}

TEST_F(NavMeshTest, SpeedSetMidWalkIsKept) {
    Floor({0, 0, 0}, 10);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = Agent({-8, 0, 0});
    agent->Speed(2);
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    for (int i = 0; i < 10; ++i)
        Runtime::Tick(0.1f);
    EXPECT_NEAR(agent->transform().Position().x, -6.f, 1e-3f);
    agent->Speed(4);
    EXPECT_FLOAT_EQ(agent->Speed(), 4.f);
    for (int i = 0; i < 5; ++i)
        Runtime::Tick(0.1f);
    EXPECT_NEAR(agent->transform().Position().x, -4.f, 1e-3f);
    EXPECT_NEAR(agent->RemainingDistance(), 12.f, 1e-3f);

    // Stopped, it keeps its path and place; game time standing still moves nothing either.
    agent->IsStopped(true);
    Runtime::Tick(0.1f);
    Runtime::Tick(0.1f);
    EXPECT_NEAR(agent->transform().Position().x, -4.f, 1e-3f);
    agent->IsStopped(false);
    Time::TimeScale(0);
    Runtime::Tick(0.1f);
    EXPECT_NEAR(agent->transform().Position().x, -4.f, 1e-3f);
    Time::TimeScale(1);
    Runtime::Tick(0.1f);
    EXPECT_NEAR(agent->transform().Position().x, -3.6f, 1e-3f) << "let go, it walks on";

    // A new destination replaces the path at once.
    ASSERT_TRUE(agent->SetDestination({-4, 0, 6}));
    WalkToEnd(agent);
    EXPECT_LT(glm::length(agent->transform().Position() - glm::vec3(-4, 0, 6)), 0.01f);
    // Idle for a while, it walks as soon as it is given somewhere to go.
    for (int i = 0; i < 3; ++i)
        Runtime::Tick(0.1f);
    ASSERT_TRUE(agent->SetDestination({-4, 0, 2}));
    Runtime::Tick(0.1f);
    EXPECT_NEAR(agent->transform().Position().z, 5.6f, 1e-3f);
}

TEST_F(NavMeshTest, StoppingDistanceEndsTheWalkShortOfTheEnd) {
    Floor({0, 0, 0}, 10);
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->StoppingDistance(1.5f);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    WalkToEnd(agent);
    EXPECT_NEAR(agent->transform().Position().x, 3.5f, 1e-3f);
}

TEST_F(NavMeshTest, DestinationsOffTheMeshSnapToIt) {
    Floor({0, 0, 0}, 10);
    Wall();
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = Agent({-5, 0, 0});

    // Above the floor: the point below it.
    ASSERT_TRUE(agent->SetDestination({-2, 1.5f, 3}));
    EXPECT_LT(glm::length(agent->Destination() - glm::vec3(-2, 0, 3)), 1e-3f);
    WalkToEnd(agent);
    EXPECT_LT(glm::length(agent->transform().Position() - glm::vec3(-2, 0, 3)), 0.01f);

    // Inside the wall: the nearest walkable point beside it, on this side.
    ASSERT_TRUE(agent->SetDestination({-0.05f, 0, 2}));
    glm::vec3 snapped = agent->Destination();
    EXPECT_LT(snapped.x, -0.6f);
    EXPECT_GT(snapped.x, -0.9f);
    EXPECT_NEAR(snapped.z, 2.f, 0.05f);
    WalkToEnd(agent);
    EXPECT_LT(glm::length(agent->transform().Position() - snapped), 0.01f);
}

TEST_F(NavMeshTest, UnreachableTargetGivesAPartialPathToTheNearestReachablePoint) {
    Floor({0, 0, 0}, 5);
    Floor({14, 0, 0}, 3); // an island beyond a gap
    ASSERT_TRUE(NavMesh::Build());
    NavMeshAgent* agent = Agent({0, 0, 0});
    ASSERT_TRUE(agent->SetDestination({14, 0, 0}));
    EXPECT_TRUE(agent->PathIsPartial());
    WalkToEnd(agent);
    glm::vec3 p = agent->transform().Position();
    EXPECT_GT(p.x, 4.f); // at the near floor's edge, short of its rim by the agent radius
    EXPECT_LT(p.x, 5.f);
    EXPECT_NEAR(p.z, 0.f, 0.05f);
}

TEST_F(NavMeshTest, WithoutAMeshNothingIsFoundAndAgentsStay) {
    NavMeshAgent* agent = Agent({0, 0, 0});
    EXPECT_FALSE(NavMesh::Build()); // no surfaces
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 100).hit);
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_FALSE(agent->Warp({1, 0, 1}));

    // An agent far from the mesh cannot plan either.
    Floor({0, 0, 0}, 3);
    ASSERT_TRUE(NavMesh::Build());
    agent->transform().Position({100, 0, 0});
    EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
    ASSERT_TRUE(agent->Warp({1, 0.5f, 1}));
    EXPECT_LT(glm::length(agent->transform().Position() - glm::vec3(1, 0, 1)), 1e-3f);
    EXPECT_TRUE(agent->SetDestination({-1, 0, -1}));

    // An inactive agent is refused with an error.
    ClearLog();
    agent->gameObject().SetActive(false);
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_TRUE(Logged(LogLevel::Error, "SetDestination needs an active, enabled agent"));
}
