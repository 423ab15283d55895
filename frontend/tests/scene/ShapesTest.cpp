// The built-in shapes have the engine's sizes, outward normals and triangles that face out.
#include <frontend/scene/Shapes.h>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

using Engine::Mesh;
using Engine::PrimitiveType;
using Frontend::Scene::BuildShape;

namespace {
// Each shape is built through BuildShape and measured against the same primitive's Mesh bounds, so
// the geometry that gets drawn cannot drift from the size the engine reports. The first test runs
// over the whole table; the next two check the curved shapes' smooth normals and the empty None
// shape. The tests share no state, so a shape added to this table gets the general checks without
// further code.
const PrimitiveType kShapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                 PrimitiveType::Cylinder, PrimitiveType::Plane, PrimitiveType::Quad};
} // namespace

TEST(Shapes, EveryShapeFillsTheEnginesBoundsWithUnitNormalsAndOutwardTriangles) {
    for (PrimitiveType shape : kShapes) {
        Mesh mesh{shape};
        SCOPED_TRACE(mesh.Name());
        auto data = BuildShape(shape);
        ASSERT_FALSE(data.indices.empty());
        ASSERT_EQ(data.indices.size() % 3, 0u);
        // The extremes start inverted, so the first vertex replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : data.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        }
        glm::vec3 size = mesh.BoundsSize();
        for (int axis = 0; axis < 3; ++axis) {
            // The difference of the extremes is the extent. Their sum is twice the centre, so a
            // cube from -0.5 to 0.5 gives 1 and 0.
            EXPECT_NEAR(hi[axis] - lo[axis], size[axis], 1e-3f) << "axis " << axis;
            EXPECT_NEAR(hi[axis] + lo[axis], 0.f, 1e-3f) << "centred on axis " << axis;
        }
        for (size_t i = 0; i < data.indices.size(); i += 3) {
            const auto& a = data.vertices[data.indices[i]];
            const auto& b = data.vertices[data.indices[i + 1]];
            const auto& c = data.vertices[data.indices[i + 2]];
            glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle with no area has no direction to compare.
            if (glm::length(facing) < 1e-7f) continue; // the poles' sliver triangles
            // The corner order sets the cross product's sign, so swapping two indices of a
            // triangle fails here.
            ASSERT_GT(glm::dot(facing, a.normal + b.normal + c.normal), 0.f) << "triangle " << i / 3;
        }
    }
}

TEST(Shapes, CurvedShapesHaveSmoothNormalsThatPointAwayFromTheirAxis) {
    for (PrimitiveType shape : {PrimitiveType::Sphere, PrimitiveType::Capsule}) {
        SCOPED_TRACE(Mesh{shape}.Name());
        for (const auto& v : BuildShape(shape).vertices) {
            // Smooth: the normal is the direction from the nearest point of the inner segment.
            glm::vec3 core(0.f, shape == PrimitiveType::Capsule ? glm::clamp(v.position.y, -0.5f, 0.5f) : 0.f, 0.f);
            // A capsule vertex at height 0.8 has its core at 0.5, and one at 0.2 has it at 0.2,
            // which makes the normal there level.
            glm::vec3 expected = glm::normalize(v.position - core);
            EXPECT_GT(glm::dot(v.normal, expected), 0.999f);
        }
    }
    for (const auto& v : BuildShape(PrimitiveType::Cylinder).vertices) {
        if (std::abs(v.normal.y) < 0.5f) {
            EXPECT_NEAR(v.normal.y, 0.f, 1e-5f) << "the side's normals are level";
        }
    }
}

TEST(Shapes, NoneHasNoGeometry) {
    auto data = BuildShape(PrimitiveType::None);
    EXPECT_TRUE(data.vertices.empty());
    EXPECT_TRUE(data.indices.empty());
}
