/*
 * Looks up the built-in meshes by name and reads meshes from JSON values, checking shape, bounds
 * and the handling of unknown names.
 */
#include <engine/content/Json.h>
#include <engine/core/Exceptions.h>
#include <engine/render/Mesh.h>
#include <gtest/gtest.h>

using namespace Engine;

TEST(MeshTest, BuiltInShapesByName) {
    struct Case {
        const char* name;
        PrimitiveType type;
        glm::vec3 size;
    };
    // The mixed upper and lower case shows that lookup ignores case. Plane and quad are flat, so
    // one axis of their bounds is 0.
    const Case cases[] = {
        {"cube", PrimitiveType::Cube, {1, 1, 1}},       {"Sphere", PrimitiveType::Sphere, {1, 1, 1}},
        {"capsule", PrimitiveType::Capsule, {1, 2, 1}}, {"CYLINDER", PrimitiveType::Cylinder, {1, 2, 1}},
        {"plane", PrimitiveType::Plane, {10, 0, 10}},   {"quad", PrimitiveType::Quad, {1, 1, 0}}};
    for (const auto& c : cases) {
        auto mesh = Mesh::FromName(c.name);
        ASSERT_TRUE(mesh) << c.name;
        EXPECT_EQ(mesh->primitive, c.type) << c.name;
        EXPECT_EQ(mesh->BoundsSize(), c.size) << c.name;
        // A mesh's own name must lead back to an equal mesh.
        EXPECT_EQ(Mesh::FromName(mesh->Name()), mesh) << c.name;
    }
    EXPECT_FALSE(Mesh::FromName("teapot"));
    Mesh m;
    // FromName answers an unknown name with an empty result, while reading the same name from JSON
    // throws.
    EXPECT_THROW(from_json(Json("teapot"), m), ContentException);
    // A JSON null is accepted and means no mesh.
    from_json(Json(nullptr), m);
    EXPECT_EQ(m.primitive, PrimitiveType::None);
}
