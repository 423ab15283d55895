// Building the navigation mesh and asking it for the nearest walkable point.
#include "navigation/NavMeshFixture.h"

#include <engine/core/Exceptions.h>
#include <engine/navigation/NavMesh.h>

#include <glm/geometric.hpp>

using namespace Engine;
using NavigationTest::NavMeshTest;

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

    EXPECT_THROW(NavMesh::Settings(NavMeshBuildSettings{.agentRadius = -1}), ArgumentException);
    EXPECT_THROW(NavMesh::Settings(NavMeshBuildSettings{.agentMaxSlope = 90}), ArgumentException);
    EXPECT_THROW(NavMesh::Settings(NavMeshBuildSettings{.agentHeight = 0}), ArgumentException);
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

// The surfaces set the resolution, the finest one winning; an agent that does not fit in its
// cells fails the build with one error.
TEST_F(NavMeshTest, TheFinestSurfaceResolutionIsTheBuildsAndAnAgentMustFitItsCells) {
    NavMeshSurface* floor = Floor({0, 0, 0}, 10, 0.37f);
    EXPECT_FLOAT_EQ(floor->CellSize(), NavMeshSurface::kDefaultCellSize);
    EXPECT_FLOAT_EQ(floor->CellHeight(), NavMeshSurface::kDefaultCellHeight);
    EXPECT_THROW(floor->CellSize(0.f), ArgumentException);
    EXPECT_THROW(floor->CellHeight(-1.f), ArgumentException);

    // At half a unit per cell an agent of radius 0.5 keeps a whole cell from the rim.
    floor->CellSize(0.5f);
    ASSERT_TRUE(NavMesh::Build());
    float coarseRim = NavMesh::SamplePosition({11, 0.37f, 0}, 3).position.x;
    EXPECT_NEAR(coarseRim, 9.f, 0.3f);
    EXPECT_NEAR(NavMesh::SamplePosition({3, 1.37f, 3}, 1.5f).position.y, 0.37f, 1e-4f);
    // A second, finer surface elsewhere makes the whole mesh fine again.
    NavMeshSurface* fine = Floor({40, 0, 0}, 2);
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_NEAR(NavMesh::SamplePosition({11, 0.37f, 0}, 3).position.x, 9.5f, 0.15f);
    fine->Enabled(false);

    floor->CellSize(0.001f); // radius 0.5 = 500 cells
    ScopedLogCapture logs;
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_TRUE(logs.Sink().Contains(LogLevel::Error, "the agent radius must be under 254 cells"));
    EXPECT_EQ(logs.Sink().Count(LogLevel::Error), 1u);
}
