// Renderers and the material copies they make of their shared assets.
#include "support/RuntimeFixture.h"

#include <engine/core/Ref.h>
#include <engine/core/Runtime.h>
#include <engine/render/Material.h>
#include <engine/render/Renderer.h>

using namespace Engine;

namespace {
using RenderDataTest = TestSupport::RuntimeFixture;

// One value of each kind, floats, colours and vectors, so a copy can be compared with the asset
// across them.
constexpr const char* kOutline = R"({"shader": "Toon/Outline",
    "floats": {"_OutlineWidth": 0.6},
    "colors": {"_OutlineColor": [0, 0, 0, 1]},
    "vectors": {"_Offset": [1, 2, 3, 4]}})";
} // namespace

TEST_F(RenderDataTest, MaterialInstancesAreIndependentAndLeaveTheAssetAlone) {
    Content().Write("materials/Outline.json", kOutline);
    Content().Write("materials/Body.json", R"({"colors": {"_Color": [1, 0, 0, 1]}})");
    auto outline = Material::Load("materials/Outline.json");
    ASSERT_EQ(outline, Material::Load("materials/Outline.json")) << "assets are cached";
    EXPECT_EQ(outline->Shader(), "Toon/Outline");
    EXPECT_EQ(outline->GetVector("_Offset"), glm::vec4(1, 2, 3, 4));

    // Both renderers share the outline asset, so a write that leaked out of one copy would show in
    // the other renderer or in the asset.
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SharedMaterials({outline, Material::Load("materials/Body.json")});
    b->SharedMaterials({outline});

    Material* mine = a->Material();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(a->Material(), mine) << "the copy is made once";
    // The cast gives both sides the same const pointer type; what is compared is the address,
    // which must differ from the asset's.
    EXPECT_NE(static_cast<const Material*>(mine), outline.get());
    mine->SetFloat("_OutlineWidth", 2.f);
    mine->SetColor("_OutlineColor", {0, 1, 0, 1});
    a->Materials()[1]->SetColor("_Color", {0, 0, 1, 1});

    EXPECT_FLOAT_EQ(b->Material()->GetFloat("_OutlineWidth"), 0.6f);
    EXPECT_EQ(b->Material()->GetColor("_OutlineColor"), Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(outline->GetFloat("_OutlineWidth"), 0.6f);
    EXPECT_EQ(outline->GetColor("_OutlineColor"), Color(0, 0, 0, 1));
    EXPECT_EQ(a->SharedMaterials()[1]->GetColor("_Color"), Color(1, 0, 0, 1));
    // Having made copies does not change what the renderer reports as shared.
    EXPECT_EQ(a->SharedMaterial(), outline.get());

    // Drawing uses the changed copies, in the same order as the shared list.
    auto drawn = a->RenderMaterials();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FLOAT_EQ(drawn[0]->GetFloat("_OutlineWidth"), 2.f);
    EXPECT_EQ(drawn[1]->GetColor("_Color"), Color(0, 0, 1, 1));

    // New assets drop the old copies.
    a->SharedMaterials({outline});
    // Back to 0.6 from the 2 written earlier: assigning shared materials discards the copies, and
    // the next Material() call makes a new one from the asset.
    EXPECT_FLOAT_EQ(a->Material()->GetFloat("_OutlineWidth"), 0.6f);
}

TEST_F(RenderDataTest, MaterialCopiesGoWithTheirRenderer) {
    Content().Write("materials/Outline.json", kOutline);
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<SkinnedMeshRenderer>();
    r->SharedMaterials({Material::Load("materials/Outline.json")});
    // This Ref does not keep the copy alive; it turns false once the copy is gone.
    Ref<Material> copy = r->Material();
    ASSERT_TRUE(copy);
    Destroy(go);
    // The check comes after a frame has run, so the destruction has been carried out by then.
    Runtime::Tick(0.1f);
    EXPECT_FALSE(copy);
}

TEST_F(RenderDataTest, RendererWithoutMaterialsHasNoCopies) {
    // With no materials assigned, asking for a copy gives null or an empty list and does not
    // create a default one.
    auto* r = GameObject::Create("A")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->Material(), nullptr);
    EXPECT_TRUE(r->Materials().empty());
    EXPECT_EQ(r->SharedMaterial(), nullptr);
}
