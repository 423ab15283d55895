#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/navigation/NavMesh.h>
#include <engine/navigation/NavMeshAgent.h>
#include <engine/navigation/NavMeshObstacle.h>
#include <engine/navigation/NavMeshSurface.h>
#include <engine/core/Runtime.h>
#include <engine/flow/Time.h>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr float Dt = 0.05f;

class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    // A floor whose top lies at `top`, `half` units to each side of `centre`.
    static NavMeshSurface* Floor(const glm::vec3& centre, float half, float top = 0.f) {
        auto* go = GameObject::Create("floor");
        go->transform().Position({centre.x, top, centre.z});
        auto* surface = go->AddComponent<NavMeshSurface>();
        surface->Center({0, -0.25f, 0});
        surface->Size({2 * half, 0.5f, 2 * half});
        return surface;
    }

    // A thin wall across x = 0 from z = -6 to z = 6.
    static NavMeshObstacle* Wall() {
        auto* go = GameObject::Create("wall");
        go->transform().Position({0, 1, 0});
        auto* obstacle = go->AddComponent<NavMeshObstacle>();
        obstacle->Size({0.4f, 2, 12});
        return obstacle;
    }

    static NavMeshAgent* Agent(const glm::vec3& at) {
        auto* go = GameObject::Create("agent");
        go->transform().Position(at);
        return go->AddComponent<NavMeshAgent>();
    }

    // Ticks until the agent has no path left (or the frame budget is spent); returns the frames.
    static int WalkToEnd(NavMeshAgent* agent, int budget = 2000) {
        int frames = 0;
        while (agent->HasPath() && frames < budget) {
            Runtime::Tick(Dt);
            ++frames;
        }
        return frames;
    }
};

} // namespace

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
    EXPECT_NEAR(agent->transform().Position().x, -4.f, 1e-3f);
    agent->IsStopped(false);
    Time::TimeScale(0);
    Runtime::Tick(0.1f);
    EXPECT_NEAR(agent->transform().Position().x, -4.f, 1e-3f);
    Time::TimeScale(1);

    // A new destination replaces the path at once.
    ASSERT_TRUE(agent->SetDestination({-4, 0, 6}));
    WalkToEnd(agent);
    EXPECT_LT(glm::length(agent->transform().Position() - glm::vec3(-4, 0, 6)), 0.01f);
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

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinRange) {
    Floor({0, 0, 0}, 10, 0.37f); // a height that falls between the voxel layers
    Wall();
    ASSERT_TRUE(NavMesh::Build());
    struct Case {
        const char* what;
        glm::vec3 point;
        float range;
        bool hits;
    };
    const Case cases[] = {
        {"above the floor, in range", {3, 1.37f, 3}, 1.5f, true},
        {"above the floor, out of range", {3, 1.37f, 3}, 0.5f, false},
        {"on the floor, zero range", {3, 0.37f, 3}, 0.f, true},
        {"inside the wall, in range", {0, 0.37f, 0}, 1.f, true},
        {"inside the wall, out of range", {0, 0.37f, 0}, 0.3f, false},
        {"beyond the rim, in range", {11, 0.37f, 0}, 2.f, true},
        {"far away", {40, 0.37f, 0}, 5.f, false},
        {"negative range", {3, 0.37f, 3}, -1.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit = NavMesh::SamplePosition(c.point, c.range);
        ASSERT_EQ(hit.hit, c.hits);
        if (!c.hits) continue;
        EXPECT_NEAR(hit.position.y, 0.37f, 1e-4f); // exactly on the floor
        EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
        EXPECT_LE(hit.distance, c.range + 1e-4f);
    }
    NavMeshHit below = NavMesh::SamplePosition({3, 1.37f, 3}, 1.5f);
    EXPECT_NEAR(below.position.x, 3.f, 1e-4f);
    EXPECT_NEAR(below.position.z, 3.f, 1e-4f);
    NavMeshHit beside = NavMesh::SamplePosition({0, 0.37f, 0}, 1.f);
    EXPECT_GE(std::abs(beside.position.x), 0.6f);
    NavMeshHit rim = NavMesh::SamplePosition({11, 0.37f, 0}, 2.f);
    EXPECT_NEAR(rim.position.x, 9.5f, 0.15f);
    EXPECT_FALSE(NavMesh::SamplePosition({3, 1.37f, 3}, 1.5f, 0).hit); // no area in the mask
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
    ScopedLogCapture logs;
    agent->gameObject().SetActive(false);
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_TRUE(logs.Sink().Contains(LogLevel::Error, "SetDestination needs an active, enabled agent"));
}

TEST_F(NavMeshTest, BuildsAreDeterministicAndFollowTheirSettings) {
    Floor({0, 0, 0}, 10);
    Wall();
    ASSERT_TRUE(NavMesh::Build());
    NavMeshPath first, second;
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 1}, {5, 0, -1}, NavMesh::AllAreas, first));
    EXPECT_EQ(first.status, NavMeshPathStatus::Complete);
    EXPECT_LT(glm::length(first.corners.front() - glm::vec3(-5, 0, 1)), 1e-4f);
    EXPECT_LT(glm::length(first.corners.back() - glm::vec3(5, 0, -1)), 1e-4f);
    ASSERT_TRUE(NavMesh::Build());
    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0, 1}, {5, 0, -1}, NavMesh::AllAreas, second));
    ASSERT_EQ(first.corners.size(), second.corners.size());
    for (size_t i = 0; i < first.corners.size(); ++i)
        EXPECT_EQ(first.corners[i], second.corners[i]);

    // A wider agent keeps further from the rim.
    NavMeshBuildSettings wide;
    wide.agentRadius = 1.5f;
    NavMesh::Settings(wide);
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_NEAR(NavMesh::SamplePosition({11, 0, 0}, 5).position.x, 8.5f, 0.15f);

    EXPECT_THROW(NavMesh::Settings(NavMeshBuildSettings{.cellSize = 0}), ArgumentException);
    EXPECT_THROW(NavMesh::Settings(NavMeshBuildSettings{.agentMaxSlope = 90}), ArgumentException);
    EXPECT_THROW(NavMesh::Settings(NavMeshBuildSettings{.agentHeight = 0.05f}), ArgumentException);
    Runtime::Reset();
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_FLOAT_EQ(NavMesh::Settings().agentRadius, 0.5f);
}

TEST_F(NavMeshTest, AFailedBuildLogsOneErrorAndLeavesNoMesh) {
    Floor({0, 0, 0}, 10);
    ASSERT_TRUE(NavMesh::Build());
    // 1000 x 1000 units at 0.1 per cell is far beyond the grid limit.
    NavMeshSurface* huge = Floor({0, 0, 0}, 500);
    {
        ScopedLogCapture logs;
        EXPECT_FALSE(NavMesh::Build());
        EXPECT_EQ(logs.Sink().Count(LogLevel::Error), 1u);
        EXPECT_TRUE(
            logs.Sink().Contains(LogLevel::Error, "NavMesh: building failed: the walkable area is too large"));
    }
    EXPECT_FALSE(NavMesh::HasMesh());
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 1).hit);
    huge->Enabled(false);
    EXPECT_TRUE(NavMesh::Build());
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, 1).hit);
}
