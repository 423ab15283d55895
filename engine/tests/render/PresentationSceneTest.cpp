// Render and UI components declared in a scene file load with their designer fields.
#include "support/RuntimeFixture.h"

#include <engine/content/EngineComponents.h>
#include <engine/content/SceneManager.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/render/Animator.h>
#include <engine/render/Renderer.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/Text.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/TextMesh.h>

using namespace Engine;

namespace {
// Prepares the assets that the scenes refer to, so a load fails only for the fault that a test
// puts in.
class PresentationSceneTest : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        RegisterEngineComponents();
        Content().Write("materials/Outline.json",
                        R"({"shader": "Outline", "floats": {"_OutlineWidth": 0.6}})");
        // No shader is given here, only a colour; the scene uses it as the second material of
        // "Toilet".
        Content().Write("materials/Body.json", R"({"colors": {"_Color": [1, 1, 1, 1]}})");
        Content().Write("animators/Toilet.json", R"({"parameters": [{"name": "Right", "type": "Trigger"},
                                                                     {"name": "Busy", "type": "Bool"}]})");
    }

    // Returns the first object with that exact name, or null. The tests use the result without a
    // check, so a renamed object in the scene text would crash them instead of failing an
    // expectation.
    static GameObject* Find(const std::string& name) {
        for (GameObject* go : Runtime::Objects())
            if (go->Name() == name) return go;
        return nullptr;
    }
};

// Materials appear in both accepted forms, a plain path and an object with "asset". Enum fields
// are given as numbers, and most values are chosen to be told apart when read back. "Panel" is a
// child of "Canvas", so its rectangle depends on the canvas scale.
constexpr const char* kScene = R"({"objects": [
  {"name": "Toilet", "components": [
    {"type": "MeshRenderer", "_mesh": "cube",
     "_materials": ["materials/Outline.json", {"asset": "materials/Body.json"}]},
    {"type": "Animator", "_controller": "animators/Toilet.json"}]},
  {"name": "Body", "components": [
    {"type": "SkinnedMeshRenderer", "_mesh": "Capsule", "_materials": [{"asset": "materials/Outline.json"}]}]},
  {"name": "Canvas", "components": [
    {"type": "Canvas", "_scaleMode": 0, "_scaleFactor": 2, "_referenceResolution": [720, 1280],
     "_matchWidthOrHeight": 1, "_sortingOrder": 3},
    {"type": "RectTransform"}],
   "children": [{"name": "Panel", "components": [
     {"type": "RectTransform", "_anchoredPosition": [10, 20], "_sizeDelta": [300, 100],
      "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0, 0]},
     {"type": "CanvasGroup", "_alpha": 0.5, "_interactable": false, "_blocksRaycasts": false,
      "_ignoreParentGroups": true},
     {"type": "Image", "_sprite": "ring", "_color": [1, 0, 0, 1], "_type": 3, "_fillMethod": 4,
      "_fillAmount": 1.7, "_fillOrigin": 2, "_fillClockwise": false, "_preserveAspect": true,
      "_raycastTarget": false},
     {"type": "Text", "_text": "1.5k", "_font": "DejaVuSans", "_fontSize": 36, "_color": [1, 1, 1, 1],
      "_alignment": 4, "_raycastTarget": false}]}]},
  {"name": "Price", "components": [
    {"type": "TextMesh", "_text": "$10", "_font": "DejaVuSans", "_fontSize": 48, "_characterSize": 0.1,
     "_color": [0, 1, 0, 1], "_anchor": 7, "_alignment": 1}]}
]})";
} // namespace

TEST_F(PresentationSceneTest, ComponentsLoadWithTheirFields) {
    Content().Write("scenes/Presentation.scene.json", kScene);
    // Clears what set-up may have logged, so the error check at the end covers this test alone.
    ClearLog();
    ASSERT_TRUE(SceneManager::LoadScene("Presentation")) << TestSupport::Describe(Logs());

    auto* renderer = Find("Toilet")->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Mesh().primitive, PrimitiveType::Cube);
    ASSERT_EQ(renderer->SharedMaterials().size(), 2u);
    // The order in the scene's list is kept: the outline comes first and is what SharedMaterial
    // returns, the body second.
    EXPECT_EQ(renderer->SharedMaterial()->Shader(), "Outline");
    EXPECT_EQ(renderer->SharedMaterials()[1]->GetColor("_Color"), Color(1));

    auto* skinned = Find("Body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    EXPECT_EQ(skinned->Mesh().primitive, PrimitiveType::Capsule);
    // Compares pointers, not contents: two renderers that name the same file get the same asset,
    // although the scene writes the reference in two different forms.
    EXPECT_EQ(skinned->SharedMaterial(), renderer->SharedMaterial()) << "one asset, shared";
    // Material() gives this renderer a copy of its own, so writing 2 here must leave the other
    // renderer, which uses the same asset, at 0.6.
    skinned->Material()->SetFloat("_OutlineWidth", 2.f);
    EXPECT_FLOAT_EQ(renderer->Material()->GetFloat("_OutlineWidth"), 0.6f);

    auto* animator = Find("Toilet")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Controller(), nullptr);
    // Both calls need the parameters from Toilet.json, so they show that the controller was really
    // loaded and not just referenced.
    animator->SetTrigger("Right");
    animator->SetBool("Busy", true);
    EXPECT_EQ(animator->FiredTriggers(), std::vector<std::string>{"Right"});
    EXPECT_TRUE(animator->GetBool("Busy"));

    auto* canvas = Find("Canvas")->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The scene's 0 selects the constant pixel size. The reference resolution and match value are
    // still loaded, though the rectangle checked further down follows the scale factor alone.
    EXPECT_EQ(canvas->ScaleMode(), CanvasScaleMode::ConstantPixelSize);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.f);
    EXPECT_EQ(canvas->ReferenceResolution(), glm::vec2(720, 1280));
    EXPECT_FLOAT_EQ(canvas->MatchWidthOrHeight(), 1.f);
    EXPECT_EQ(canvas->SortingOrder(), 3);

    GameObject* panel = Find("Panel");
    auto* rect = panel->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(10, 20));
    EXPECT_EQ(rect->SizeDelta(), glm::vec2(300, 100));
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(0));
    EXPECT_EQ(rect->Pivot(), glm::vec2(0));
    // With anchors and pivot at 0, the rectangle is just position and size times the canvas scale
    // of 2: (10, 20) becomes (20, 40) and 300 x 100 becomes 600 x 200.
    EXPECT_EQ(rect->ScreenRect(), (Rect{{20, 40}, {600, 200}}));

    auto* group = panel->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_TRUE(group->IgnoreParentGroups());

    auto* image = panel->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->Sprite(), nullptr);
    EXPECT_EQ(image->Sprite()->Name(), "ring");
    // The sprite from the scene and a lookup by name must give the same pointer.
    EXPECT_EQ(image->Sprite(), Sprite::Named("ring"));
    EXPECT_EQ(image->Color(), Color(1, 0, 0, 1));
    // The scene's 3 stands for Filled, and the fill method 4 on the next line for Radial360.
    // Reordering either enum would change what existing scene files mean.
    EXPECT_EQ(image->Type(), ImageType::Filled);
    EXPECT_EQ(image->FillMethod(), FillMethod::Radial360);
    // The scene says 1.7, which is limited to 1.
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.f) << "a designer value above 1 reads as 1";
    EXPECT_EQ(image->FillOrigin(), 2);
    EXPECT_FALSE(image->FillClockwise());
    EXPECT_TRUE(image->PreserveAspect());
    EXPECT_FALSE(image->RaycastTarget());

    auto* text = panel->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "1.5k");
    EXPECT_EQ(text->Font(), "DejaVuSans");
    EXPECT_EQ(text->FontSize(), 36);
    EXPECT_EQ(text->Color(), Color(1));
    // Here 4 is the middle of the anchor values, and the 7 given to "Price" is LowerCenter from
    // the same enum. The text mesh's own alignment is a separate enum, in which 1 is Center.
    EXPECT_EQ(text->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(text->RaycastTarget());

    auto* price = Find("Price")->GetComponent<TextMesh>();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetText(), "$10");
    EXPECT_EQ(price->FontSize(), 48);
    EXPECT_FLOAT_EQ(price->CharacterSize(), 0.1f);
    EXPECT_EQ(price->Color(), Color(0, 1, 0, 1));
    EXPECT_EQ(price->Anchor(), TextAnchor::LowerCenter);
    EXPECT_EQ(price->Alignment(), TextAlignment::Center);
    EXPECT_TRUE(NothingLogged(LogLevel::Error));
}

TEST_F(PresentationSceneTest, BadPresentationFieldsFailTheSceneWithAReason) {
    struct Case {
        const char* component;
        const char* reason;
    };
    // An unknown mesh name, a material file that was never written, and two values of the wrong
    // JSON type. Each reason is the part of the logged error that tells the designer what to mend.
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "_mesh": "teapot"})", "unknown mesh 'teapot'"},
        {R"({"type": "MeshRenderer", "_materials": ["materials/Missing.json"]})", "materials/Missing.json"},
        {R"({"type": "Animator", "_controller": 3})", "an animator controller is"},
        {R"({"type": "Image", "_sprite": [1]})", "a sprite is a name"},
    };
    for (const auto& c : cases) {
        // The component text is placed inside an otherwise valid scene with one object. The same
        // file is overwritten for every case, so each load has to read the new text.
        Content().Write("scenes/Bad.scene.json",
                        std::string(R"({"objects": [{"name": "X", "components": [)") + c.component + "]}]}");
        // Without this, an error from an earlier case could satisfy the check for the current one.
        ClearLog();
        EXPECT_FALSE(SceneManager::LoadScene("Bad")) << c.component;
        EXPECT_TRUE(Logged(LogLevel::Error, c.reason)) << c.component;
    }
}
