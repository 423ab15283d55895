#include "TempContent.h"

#include <engine/render/Animator.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/render/Renderer.h>
#include <engine/core/Runtime.h>
#include <gtest/gtest.h>

using namespace Engine;

namespace {
class RenderDataTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
    TempContent content;
};

constexpr const char* kOutline = R"({"shader": "Toon/Outline",
    "floats": {"_OutlineWidth": 0.6},
    "colors": {"_OutlineColor": [0, 0, 0, 1]},
    "vectors": {"_Offset": [1, 2, 3, 4]}})";
} // namespace

TEST_F(RenderDataTest, MaterialInstancesAreIndependentAndLeaveTheAssetAlone) {
    content.Write("materials/Outline.json", kOutline);
    content.Write("materials/Body.json", R"({"colors": {"_Color": [1, 0, 0, 1]}})");
    auto outline = Material::Load("materials/Outline.json");
    ASSERT_EQ(outline, Material::Load("materials/Outline.json")) << "assets are cached";
    EXPECT_EQ(outline->Shader(), "Toon/Outline");
    EXPECT_EQ(outline->GetVector("_Offset"), glm::vec4(1, 2, 3, 4));

    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SharedMaterials({outline, Material::Load("materials/Body.json")});
    b->SharedMaterials({outline});

    Material* mine = a->Material();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(a->Material(), mine) << "the copy is made once";
    EXPECT_NE(static_cast<const Material*>(mine), outline.get());
    mine->SetFloat("_OutlineWidth", 2.f);
    mine->SetColor("_OutlineColor", {0, 1, 0, 1});
    a->Materials()[1]->SetColor("_Color", {0, 0, 1, 1});

    EXPECT_FLOAT_EQ(b->Material()->GetFloat("_OutlineWidth"), 0.6f);
    EXPECT_EQ(b->Material()->GetColor("_OutlineColor"), Color(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(outline->GetFloat("_OutlineWidth"), 0.6f);
    EXPECT_EQ(outline->GetColor("_OutlineColor"), Color(0, 0, 0, 1));
    EXPECT_EQ(a->SharedMaterials()[1]->GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_EQ(a->SharedMaterial(), outline.get());

    auto drawn = a->RenderMaterials();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FLOAT_EQ(drawn[0]->GetFloat("_OutlineWidth"), 2.f);
    EXPECT_EQ(drawn[1]->GetColor("_Color"), Color(0, 0, 1, 1));

    // New assets drop the old copies.
    a->SharedMaterials({outline});
    EXPECT_FLOAT_EQ(a->Material()->GetFloat("_OutlineWidth"), 0.6f);
}

TEST_F(RenderDataTest, MaterialCopiesGoWithTheirRenderer) {
    content.Write("materials/Outline.json", kOutline);
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<SkinnedMeshRenderer>();
    r->SharedMaterials({Material::Load("materials/Outline.json")});
    Ref<Material> copy = r->Material();
    ASSERT_TRUE(copy);
    Destroy(go);
    Runtime::Tick(0.1f);
    EXPECT_FALSE(copy);
}

TEST_F(RenderDataTest, RendererWithoutMaterialsHasNoCopies) {
    auto* r = GameObject::Create("A")->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->Material(), nullptr);
    EXPECT_TRUE(r->Materials().empty());
    EXPECT_EQ(r->SharedMaterial(), nullptr);
}

TEST_F(RenderDataTest, BadMaterialFilesNameTheFileAndTheValue) {
    content.Write("materials/Bad.json", R"({"colors": {"_Color": [1, 0]}})");
    content.Write("materials/Worse.json", R"({"floats": {"_Width": "wide"}})");
    for (const char* file : {"materials/Bad.json", "materials/Worse.json", "materials/Missing.json"}) {
        try {
            Material::Load(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}

TEST(MeshTest, BuiltInShapesByName) {
    struct Case {
        const char* name;
        PrimitiveType type;
        glm::vec3 size;
    };
    const Case cases[] = {
        {"cube", PrimitiveType::Cube, {1, 1, 1}},       {"Sphere", PrimitiveType::Sphere, {1, 1, 1}},
        {"capsule", PrimitiveType::Capsule, {1, 2, 1}}, {"CYLINDER", PrimitiveType::Cylinder, {1, 2, 1}},
        {"plane", PrimitiveType::Plane, {10, 0, 10}},   {"quad", PrimitiveType::Quad, {1, 1, 0}}};
    for (const auto& c : cases) {
        auto mesh = Mesh::FromName(c.name);
        ASSERT_TRUE(mesh) << c.name;
        EXPECT_EQ(mesh->primitive, c.type) << c.name;
        EXPECT_EQ(mesh->BoundsSize(), c.size) << c.name;
        EXPECT_EQ(Mesh::FromName(mesh->Name()), mesh) << c.name;
    }
    EXPECT_FALSE(Mesh::FromName("teapot"));
    Mesh m;
    EXPECT_THROW(from_json(Json("teapot"), m), ContentException);
    from_json(Json(nullptr), m);
    EXPECT_EQ(m.primitive, PrimitiveType::None);
}

// ---- Animator ---------------------------------------------------------------------------------

namespace {
class AnimatorTest : public RenderDataTest {
protected:
    void SetUp() override {
        RenderDataTest::SetUp();
        content.Write("animators/Customer.json", R"({"parameters": [
            {"name": "Walk", "type": "Trigger"},
            {"name": "Wait", "type": "Trigger"},
            {"name": "IsDirty", "type": "Bool", "default": true},
            {"name": "Speed", "type": "Float", "default": 1.5},
            {"name": "Need", "type": "Int"}]})");
        animator = GameObject::Create("Customer")->AddComponent<Animator>();
        animator->Controller(AnimatorController::Load("animators/Customer.json"));
    }
    Animator* animator = nullptr;
};
} // namespace

TEST_F(AnimatorTest, ParametersStartFromDefaultsAndTakeValues) {
    EXPECT_TRUE(animator->GetBool("IsDirty"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("Need"), 0);
    animator->SetBool("IsDirty", false);
    animator->SetFloat("Speed", 3.f);
    animator->SetInteger("Need", 2);
    EXPECT_FALSE(animator->GetBool("IsDirty"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.f);
    EXPECT_EQ(animator->GetInteger("Need"), 2);
}

TEST_F(AnimatorTest, TriggersStaySetUntilResetAndAreRecorded) {
    animator->SetTrigger("Walk");
    animator->SetTrigger("Wait");
    animator->SetTrigger("Walk");
    EXPECT_EQ(animator->FiredTriggers(), (std::vector<std::string>{"Walk", "Wait", "Walk"}));
    EXPECT_TRUE(animator->IsTriggerSet("Walk"));
    animator->ResetTrigger("Walk");
    EXPECT_FALSE(animator->IsTriggerSet("Walk"));
    EXPECT_TRUE(animator->ConsumeTrigger("Wait"));
    EXPECT_FALSE(animator->ConsumeTrigger("Wait"));
    EXPECT_FALSE(animator->IsTriggerSet("Wait"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
    ScopedLogCapture log;
    animator->SetTrigger("Run");
    animator->SetBool("Speed", true);
    animator->SetFloat("Walk", 2.f);
    EXPECT_FALSE(animator->GetBool("Missing"));
    EXPECT_TRUE(animator->FiredTriggers().empty());
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);
    EXPECT_FALSE(animator->IsTriggerSet("Walk"));
    EXPECT_EQ(log->Count(LogLevel::Warning), 4u);
    EXPECT_TRUE(log->Contains(LogLevel::Warning,
                              "Animator on 'Customer': SetTrigger: parameter 'Run' does not exist"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "parameter 'Speed' is a Float, not a Bool"));
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "parameter 'Walk' is a Trigger, not a Float"));
}

TEST_F(AnimatorTest, WithoutControllerEveryParameterIsUnknown) {
    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    ScopedLogCapture log;
    bare->SetTrigger("Walk");
    EXPECT_TRUE(bare->FiredTriggers().empty());
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "parameter 'Walk' does not exist (no controller)"));
}

TEST_F(AnimatorTest, BadControllersAreContentErrors) {
    content.Write("animators/Twice.json",
                  R"({"parameters": [{"name": "A", "type": "Bool"}, {"name": "A", "type": "Int"}]})");
    content.Write("animators/Kind.json", R"({"parameters": [{"name": "A", "type": "Vector"}]})");
    content.Write("animators/Default.json",
                  R"({"parameters": [{"name": "A", "type": "Trigger", "default": true}]})");
    for (const char* file : {"animators/Twice.json", "animators/Kind.json", "animators/Default.json"})
        EXPECT_THROW(AnimatorController::Load(file), ContentException) << file;
}
