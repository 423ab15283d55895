// The outline views on a selectable fake model: highlight, right and wrong blinks, the reset that
// unselects through the model, and blinks that end with their view.
#include "Fixtures/ViewScene.h"

#include "View/Selection/AShaderOutlineView.h"
#include "ViewModel/Mechanics/SelectableVM.h"

#include <engine/core/Log.h>
#include <engine/render/Material.h>
#include <engine/render/Renderer.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

using namespace ViewTests;
using View::Selection::AShaderOutlineView;

namespace {

// The resting look is the one the tests expect of materials/Outlined.json before a change,
// together with the width 0.6. The other two must stay equal to `_trueColorPropertyValue` and
// `_falseColorPropertyValue` in Make.
const Engine::Color kResting{0, 0, 0, 0};
const Engine::Color kRight{0, 1, 0, 1};
const Engine::Color kWrong{1, 0, 0, 1};
// Counted in frames: 24 frames for 0.4 s means 60 frames a second. A whole blink, down and up
// again, takes 48 frames, and two of them take 96.
constexpr int kHalfBlink = 24; // 0.4 s

// A change travels from the fake model through SelectableVM to the view, which writes width and
// colour into the body's materials. The tests act on the model at one end and read the materials
// at the other. The view sits on an object of its own so that it can be destroyed while the body
// and the model live on.
class OutlineViews : public ViewScene {
protected:
    // A selectable with its view model, a body to outline and the outline view on its own object.
    void Make(const std::string& viewFields) {
        // `viewFields` follows a finished field, so it must be empty or begin with a comma. The
        // body has two material slots, to show that the outline reaches both.
        root = Build(R"({"name": "Selectable", "id": "s", "components": [{"type": "FakeModel"},
          {"type": "SelectableVM", "_modelRoot": {"ref": "s"}}],
          "children": [
            {"name": "Body", "id": "body", "components": [{"type": "MeshRenderer", "_mesh": "cube",
              "_materials": ["materials/Outlined.json", "materials/Outlined.json"]}]},
            {"name": "Outline", "components": [{"type": "ShaderOutlineView",
              "baseViewModel": {"ref": "s", "component": "SelectableVM"},
              "_isEnabledOutlinePropertyId": "Is Selected", "_isRightPropertyId": "Is Right Selection",
              "_meshRenderers": [{"ref": "body", "component": "MeshRenderer"}],
              "_trueColorPropertyValue": [0, 1, 0, 1], "_falseColorPropertyValue": [1, 0, 0, 1])" +
                     viewFields + "}]}]}");
        model = root->GetComponent<FakeModel>();
        vm = root->GetComponent<ViewModel::Mechanics::SelectableVM>();
        for (Engine::Transform* child : root->transform().Children()) {
            if (child->gameObject().Name() == "Body")
                body = child->gameObject().GetComponent<Engine::MeshRenderer>();
            if (child->gameObject().Name() == "Outline")
                view = child->gameObject().GetComponent<AShaderOutlineView>();
        }
        Tick(1);
        // Make returns with the view already bound, so values a test writes afterwards are changes
        // and not starting values.
        vm->Initialize();
    }
    // Both materials of the body show this width and colour.
    ::testing::AssertionResult Shows(float width, const Engine::Color& color) {
        for (Engine::Material* m : body->Materials()) {
            float w = m->GetFloat("_OutlineWidth");
            Engine::Color c = m->GetColor("_OutlineColor");
            // The distance covers alpha as well as the three colours. Resting and right, for
            // example, lie about 1.41 apart, far beyond the tolerance.
            if (std::abs(w - width) > 0.01f || glm::distance(c, color) > 0.01f)
                return ::testing::AssertionFailure()
                       << "width " << w << ", colour " << c.x << " " << c.y << " " << c.z << " " << c.w;
        }
        return ::testing::AssertionSuccess();
    }

    Engine::GameObject* root = nullptr;
    FakeModel* model = nullptr;
    ViewModel::Mechanics::SelectableVM* vm = nullptr;
    Engine::MeshRenderer* body = nullptr;
    AShaderOutlineView* view = nullptr;
};

} // namespace

TEST_F(OutlineViews, SelectingHighlightsAtOnceAndUnselectingRests) {
    Make("");
    // One renderer with two slots counts as two materials.
    EXPECT_EQ(view->Materials().size(), 2u);
    EXPECT_TRUE(Shows(0.6f, kResting)) << "the current value is not applied at binding";
    model->Select();
    // No Tick since Select: the highlight is set by the write itself and is not animated.
    EXPECT_TRUE(Shows(2.f, kRight));
    model->UnSelect();
    EXPECT_TRUE(Shows(0.6f, kResting));
}

// Thousands of outlines are bound and never shown: until one is, its body draws the shared
// materials, and the copies are made the first time the outline changes.
TEST_F(OutlineViews, TheMaterialCopiesAreMadeWhenTheOutlineFirstChanges) {
    Make("");
    EXPECT_FALSE(body->HasMaterialInstances());
    // Pointers are compared, not values, so a copy that looked the same would fail here.
    EXPECT_EQ(body->RenderMaterials(), (std::vector<const Engine::Material*>{body->SharedMaterials()[0].get(),
                                                                             body->SharedMaterials()[1].get()}));
    model->Select();
    // An ASSERT, because the comparisons below mean nothing if the body still draws the shared
    // materials.
    ASSERT_TRUE(body->HasMaterialInstances());
    const std::vector<const Engine::Material*> drawn = body->RenderMaterials();
    EXPECT_NE(drawn[0], body->SharedMaterials()[0].get());
    EXPECT_FLOAT_EQ(drawn[0]->GetFloat("_OutlineWidth"), 2.f);
    EXPECT_FLOAT_EQ(drawn[1]->GetFloat("_OutlineWidth"), 2.f);
    EXPECT_FLOAT_EQ(body->SharedMaterials()[0]->GetFloat("_OutlineWidth"), 0.6f) << "the asset is left alone";
}

TEST_F(OutlineViews, ARightSelectionBlinksTwiceAndEndsHighlighted) {
    Make("");
    model->Select();
    model->rightSelection->Value(true);
    // The blink starts from the highlight. After 12 frames it is partway down, after 24 at rest
    // and after 48 highlighted again; the second pass repeats this up to frame 96.
    for (int blink = 0; blink < 2; ++blink) {
        Tick(kHalfBlink / 2);
        EXPECT_FALSE(Shows(2.f, kRight)) << "on its way down in blink " << blink;
        Tick(kHalfBlink / 2);
        EXPECT_TRUE(Shows(0.6f, kResting)) << "blink " << blink;
        Tick(kHalfBlink);
        EXPECT_TRUE(Shows(2.f, kRight)) << "blink " << blink;
    }
    // A third blink would be at its resting point after these 24 frames, so seeing the highlight
    // proves that the blinking has stopped.
    Tick(kHalfBlink);
    EXPECT_TRUE(Shows(2.f, kRight)) << "and stays";
}

TEST_F(OutlineViews, AWrongSelectionBlinksTheWrongColourThenResetsThroughTheModel) {
    Make(R"(, "_resetOutline": true)");
    model->Select();
    model->rightSelection->Value(false);
    // One whole blink, which brings the outline back to full width, now in the wrong colour. The
    // flag is still set, since the reset waits for the second blink.
    Tick(kHalfBlink * 2);
    EXPECT_TRUE(Shows(2.f, kWrong));
    EXPECT_TRUE(model->selected->Value());
    // The second blink ends at frame 96, and the two further frames leave room for the reset to
    // run.
    Tick(kHalfBlink * 2 + 2);
    // The counter goes up when UnSelect is called, which tells a reset made through the model from
    // one that wrote the flag directly.
    EXPECT_EQ(model->unselects, 1) << "unselected by the model's own UnSelect";
    EXPECT_FALSE(model->selected->Value());
    EXPECT_TRUE(Shows(0.6f, kResting)) << "back to the resting width";

    // Selected again, it shows selected again.
    model->Select();
    // The highlight is back in the right colour, so nothing of the wrong-coloured blink is left in
    // the view.
    EXPECT_TRUE(Shows(2.f, kRight));
}

TEST_F(OutlineViews, RepeatsCountBlinksAndANegativeCountRunsOnlyTheReset) {
    Make(R"(, "_repeats": 0, "_resetOutline": true)");
    model->Select();
    model->rightSelection->Value(true);
    // With `_repeats` at 0 there is one blink of 48 frames. The count is of repeats after the
    // first, so -1 below leaves none.
    Tick(kHalfBlink * 2 + 2);
    EXPECT_EQ(model->unselects, 1) << "one blink, then the reset";
    // A second scene within one test: the runtime is cleared and the fixture set up again by hand.
    // Until the next Make, `root`, `model`, `vm`, `body` and `view` still point into the old scene
    // and must not be used. The new model starts its count of unselects from zero.
    Engine::Runtime::Reset();
    SetUp();

    Make(R"(, "_repeats": -1, "_resetOutline": true)");
    model->Select();
    model->rightSelection->Value(false);
    Tick(1);
    EXPECT_EQ(model->unselects, 1);
    EXPECT_TRUE(Shows(0.6f, kResting)) << "no blink at all";
}

TEST_F(OutlineViews, ASelectionDuringABlinkIsShownWhenTheBlinkEnds) {
    Make("");
    model->rightSelection->Value(false);
    // Frame 24 is the resting point of the first blink, where a highlight set by Select would
    // stand out most clearly from the blink's own look.
    Tick(kHalfBlink);
    model->Select();
    EXPECT_TRUE(Shows(0.6f, kResting)) << "not at once";
    // 24 + 72 frames bring the two blinks to their end at frame 96, and one more lets the
    // selection made meanwhile show.
    Tick(kHalfBlink * 3 + 1);
    EXPECT_TRUE(Shows(2.f, kRight)) << "the highlight after the wrong-coloured blink";
}

TEST_F(OutlineViews, ABlinkOfAnUnboundViewRunsOnButItsResetFindsNoFlag) {
    Make(R"(, "_resetOutline": true)");
    model->Select();
    model->rightSelection->Value(false);
    Tick(kHalfBlink);
    // Unbound at the bottom of the first blink, with a reset still to come. The 96 frames after it
    // run past the end of the second blink, where that reset would fall.
    vm->Cleanup();
    Tick(kHalfBlink * 4);
    EXPECT_EQ(model->unselects, 0);
    EXPECT_TRUE(Shows(2.f, kWrong)) << "the blink itself ran to its end";
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

TEST_F(OutlineViews, ABlinkDiesWithItsViewsObject) {
    Make(R"(, "_resetOutline": true)");
    model->Select();
    model->rightSelection->Value(true);
    Tick(kHalfBlink / 2);
    // Destroyed 12 frames into the blink, while the width is still changing. `view` is not to be
    // used once the object has gone.
    Engine::Destroy(&view->gameObject());
    Tick(1); // it goes at the end of this frame
    // Read after the object has gone, as the last frame may still have moved the width. From here
    // on 120 frames, more than both blinks need, must not change it.
    const float width = body->Materials()[0]->GetFloat("_OutlineWidth");
    Tick(kHalfBlink * 5);
    EXPECT_FLOAT_EQ(body->Materials()[0]->GetFloat("_OutlineWidth"), width);
    EXPECT_EQ(model->unselects, 0) << "no reset from a view that is gone";
}

TEST_F(OutlineViews, TheSkinnedOutlineTakesTheBodyAndItsActiveDescendants) {
    Engine::GameObject* o = Build(R"({"name": "Customer", "id": "c", "components": [{"type": "FakeModel"},
      {"type": "SelectableVM", "_modelRoot": {"ref": "c"}},
      {"type": "SkinnedShaderOutlineView", "baseViewModel": {"ref": "c", "component": "SelectableVM"},
       "_isEnabledOutlinePropertyId": "Is Selected", "_isRightPropertyId": "Is Right Selection", "_body": {"ref": "b"}}],
      "children": [{"name": "Body", "id": "b", "components": [
        {"type": "SkinnedMeshRenderer", "_mesh": "capsule", "_materials": ["materials/Outlined.json"]}],
        "children": [
          {"name": "Hat", "components": [{"type": "SkinnedMeshRenderer", "_mesh": "cube", "_materials": ["materials/Outlined.json"]}]},
          {"name": "Hidden", "active": false, "components": [
            {"type": "SkinnedMeshRenderer", "_mesh": "cube", "_materials": ["materials/Outlined.json"]}]},
          {"name": "Prop", "components": [{"type": "MeshRenderer", "_mesh": "cube", "_materials": ["materials/Outlined.json"]}]}]}]})");
    Tick(1);
    o->GetComponent<ViewModel::Mechanics::SelectableVM>()->Initialize();
    // Four renderers, two materials: Body and Hat count, Hidden is inactive, and Prop has a plain
    // MeshRenderer, which the skinned view does not take.
    EXPECT_EQ(o->GetComponent<AShaderOutlineView>()->Materials().size(), 2u);
}

TEST_F(OutlineViews, AnOutlineWithoutMaterialsSaysSo) {
    Engine::GameObject* o = Build(R"({"name": "Bare", "id": "s", "components": [{"type": "FakeModel"},
      {"type": "SelectableVM", "_modelRoot": {"ref": "s"}},
      {"type": "ShaderOutlineView", "baseViewModel": {"ref": "s", "component": "SelectableVM"},
       "_isEnabledOutlinePropertyId": "Is Selected", "_isRightPropertyId": "Is Right Selection"}]})");
    Tick(1);
    o->GetComponent<ViewModel::Mechanics::SelectableVM>()->Initialize();
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "[ShaderOutlineView] No material to outline on 'Bare'"));
    // No expectation follows this write. The test passes if the blink runs through its frames with
    // no material to write to.
    o->GetComponent<FakeModel>()->rightSelection->Value(true);
    Tick(kHalfBlink * 5); // a blink over nothing does nothing
}
