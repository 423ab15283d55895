// What Recast is given is checked first: boxes of a designer's with no size, a negative, huge,
// far-away or non-finite one fail the build with one error line naming the object, and the
// scene plays on without a mesh; floor that yields no mesh at all is an error naming the scene.
#include "navigation/NavMeshFixture.h"

#include <engine/core/Log.h>
#include <engine/navigation/NavMesh.h>

#include <limits>

using namespace Engine;
using NavigationTest::NavMeshTest;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST_F(NavMeshTest, ADegenerateBoxFailsTheBuildNamingItAndRecastNeverSeesIt) {
    struct Case {
        const char* what;
        bool obstacle;
        glm::vec3 center, size, position;
        const char* error;
    };
    const Case cases[] = {
        {"a floor of no size", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, "has no floor"},
        {"a floor of no width", false, {0, 0, 0}, {0, 1, 10}, {0, 0, 0}, "has no floor"},
        {"a floor of negative size", false, {0, 0, 0}, {-10, 1, 10}, {0, 0, 0}, "has a negative side"},
        {"a floor beyond the world", false, {0, 0, 0}, {1e7f, 1, 1e7f}, {0, 0, 0}, "outside the world"},
        {"a floor far away", false, {0, 0, 0}, {2, 1, 2}, {1e9f, 0, 0}, "outside the world"},
        {"a floor of infinite size", false, {0, 0, 0}, {kInf, 1, 2}, {0, 0, 0}, "must be finite"},
        {"a floor at a centre that is no number",
         false,
         {kNaN, 0, 0},
         {2, 1, 2},
         {0, 0, 0},
         "must be finite"},
        {"a floor too large for the grid",
         false,
         {0, 0, 0},
         {5000, 1, 5000},
         {0, 0, 0},
         "the walkable area is too large"},
        {"an obstacle of negative size", true, {0, 0, 0}, {1, -1, 1}, {0, 0, 0}, "has a negative side"},
        {"an obstacle far away", true, {0, 0, 0}, {1, 1, 1}, {0, -1e8f, 0}, "outside the world"},
    };
    Floor({0, 0, 0}, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* go = GameObject::Create("odd box");
        go->transform().Position(c.position);
        Component* box;
        if (c.obstacle) {
            auto* o = go->AddComponent<NavMeshObstacle>();
            o->Center(c.center);
            o->Size(c.size);
            box = o;
        } else {
            auto* s = go->AddComponent<NavMeshSurface>();
            s->Center(c.center);
            s->Size(c.size);
            box = s;
        }
        ScopedLogCapture logs;
        EXPECT_FALSE(NavMesh::Build());
        EXPECT_FALSE(NavMesh::HasMesh());
        ASSERT_EQ(logs.Sink().Count(LogLevel::Error), 1u);
        const std::string error = logs.Sink().Messages(LogLevel::Error)[0];
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        if (std::string(c.error) != "the walkable area is too large") {
            EXPECT_NE(error.find("'odd box'"), std::string::npos) << error;
        }
        box->Enabled(false);
    }
    // With every odd box switched off, the floor builds as before.
    EXPECT_TRUE(NavMesh::Build());
}

TEST_F(NavMeshTest, FloorThatYieldsNoMeshIsAnErrorNamingTheScene) {
    // Narrower than the agent's radius on either side: erosion leaves nothing.
    Floor({0, 0, 0}, 0.3f);
    ScopedLogCapture logs;
    EXPECT_FALSE(NavMesh::Build());
    ASSERT_EQ(logs.Sink().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(logs.Sink().Contains(LogLevel::Error, "make no navigation mesh"));
}

TEST_F(NavMeshTest, ASceneWithoutFloorBuildsNothingQuietly) {
    ScopedLogCapture logs;
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_EQ(logs.Sink().Entries().size(), 0u);
}
