// The UI views bound to a probe view model in a small scene: what each shows when it binds and
// on each change, and how a look-up that fails is reported.
#include "Fixtures/Probes.h"
#include "Fixtures/ViewScene.h"

#include "View/UI/RadialProgressBarView.h"

#include <engine/core/Log.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/TextMesh.h>

#include <glm/geometric.hpp>

using namespace ViewTests;
using CoreTests::ProbeVM;

namespace {

// A probe view model on the root of a small scene; the views below it name it "vm".
class UIViews : public ViewScene {
protected:
    void SetUp() override {
        ViewScene::SetUp();
        CoreTests::RegisterProbes();
    }
    // The root with the view model and `children`, a JSON list of objects.
    Engine::GameObject* Scene(const std::string& children) {
        // `children` is a whole JSON array, brackets included. A later call points `root` and `vm`
        // at the new scene, and Child then searches that one.
        root = Build(R"({"name": "VM", "id": "vm", "components": [{"type": "ProbeVM"}], "children": )" +
                     children + "}");
        vm = root->GetComponent<ProbeVM>();
        // The same fixture observables are published whenever this runs, so they keep their values
        // and their handler counts over a Cleanup and a new Initialize. That is what lets the
        // tests look for handlers left behind.
        vm->publish = [this](ProbeVM& self) {
            self.PublishObservable("Shown", shown);
            self.PublishObservable("Progress", progress);
            self.PublishObservable("Text", text);
            self.PublishObservable("Target", target);
            self.PublishObservable("Can Follow", canFollow);
            self.PublishCommand("Go", [this] { ++commandRuns; });
        };
        return root;
    }
    // Looks at the root's direct children and gives null if the name is not among them. An object
    // moved under another parent is no longer found this way.
    Engine::GameObject* Child(const std::string& name) const {
        for (Engine::Transform* c : root->transform().Children())
            if (c->gameObject().Name() == name) return &c->gameObject();
        return nullptr;
    }
    // The views' first frame, then the view model's Initialize.
    void Bind() {
        Tick(1);
        vm->Initialize();
    }

    Engine::GameObject* root = nullptr;
    ProbeVM* vm = nullptr;
    // These defaults decide what a view meets when it binds: nothing shown, no progress, no
    // target, and a follower's gate already open.
    Prop<bool> shown = MakeObservable<bool>(false);
    Prop<float> progress = MakeObservable<float>(0.f);
    Prop<std::string> text = MakeObservable<std::string>("12");
    Prop<Engine::Ref<Engine::GameObject>> target = MakeObservable<Engine::Ref<Engine::GameObject>>();
    Prop<bool> canFollow = MakeObservable<bool>(true);
    int commandRuns = 0;
};

} // namespace

TEST_F(UIViews, AFadeKilledHalfwayStaysWhereItStoodAndTheGroupTakesInputOnlyWhenFullyShown) {
    // `_initialAlpha` is 0.5 while "Shown" is false, so binding starts a fade from 0.5 down to 0
    // and the group has somewhere to go.
    Scene(R"([{"name": "Panel", "id": "p", "components": [{"type": "CanvasGroup"},
      {"type": "FadeAnimationView", "baseViewModel": {"ref": "vm"}, "_boolPropertyID": "Shown",
       "_canvasGroup": {"ref": "p"}, "_syncInteractable": true, "_initialAlpha": 0.5}]}])");
    auto* group = Child("Panel")->GetComponent<Engine::CanvasGroup>();
    Bind();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f) << "the initial alpha, about to fade out";
    Tick(1);
    EXPECT_FALSE(group->Interactable()) << "a fade-out stops input at its first step";
    // More frames than a whole fade needs. The 12 used below end inside one, which the two
    // comparisons with 0 and 1 confirm.
    Tick(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);

    shown->Value(true);
    Tick(12);
    const float halfway = group->Alpha();
    EXPECT_GT(halfway, 0.f);
    EXPECT_LT(halfway, 1.f);
    shown->Value(false);
    // Checked before the next frame: the write stops the fade-in without jumping to either end,
    // and the fade-out goes on from that alpha.
    EXPECT_FLOAT_EQ(group->Alpha(), halfway) << "killed where it stands";
    Tick(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    EXPECT_FALSE(group->Interactable()) << "the killed fade-in never made it interactable";

    shown->Value(true);
    // This time the fade-in runs to its end, which is what makes the group interactable.
    Tick(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    EXPECT_TRUE(group->Interactable());
}

TEST_F(UIViews, AFadeDiesWithItsViewEvenWhenTheGroupLivesOn) {
    // The view sits on a sibling of the panel, so destroying it leaves the group alive and
    // readable. The alpha starts at 1 with "Shown" false, so a fade-out is under way from binding
    // on.
    Scene(R"([{"name": "Panel", "id": "p", "components": [{"type": "CanvasGroup"}]},
      {"name": "Fader", "components": [{"type": "FadeAnimationView", "baseViewModel": {"ref": "vm"},
       "_boolPropertyID": "Shown", "_canvasGroup": {"ref": "p"}, "_initialAlpha": 1}]}])");
    auto* group = Child("Panel")->GetComponent<Engine::CanvasGroup>();
    Bind();
    Tick(6);
    Engine::Destroy(Child("Fader"));
    Tick(1); // it goes at the end of this frame
    // Read after the view has gone, as its last frame may still have moved the alpha.
    const float mid = group->Alpha();
    // These are ASSERTs because a fade that had already finished would hold its alpha anyway and
    // prove nothing.
    ASSERT_LT(mid, 1.f);
    ASSERT_GT(mid, 0.f);
    Tick(30);
    EXPECT_FLOAT_EQ(group->Alpha(), mid);
}

TEST_F(UIViews, TheRadialBarMapsItsInputRangeOntoItsFillClamped) {
    struct Case {
        glm::vec2 range;
        float from, to, input, fill;
    };
    // The input's share of the range is clamped to 0..1 and then laid between `from` and `to`. A
    // reversed range works too: 0.25 in 1..0 is (0.25 - 1) / (0 - 1) = 0.75. With the fill running
    // from 1 to 0, 4 in 0..5 is a share of 0.8 and fills 0.2. The empty range 2..2 has no share to
    // divide out: at 2 it counts as full, at 1 as empty.
    for (Case c : {Case{{0, 10}, 0, 1, 5, 0.5f}, Case{{0, 10}, 0, 1, -3, 0}, Case{{0, 10}, 0, 1, 12, 1},
                   Case{{1, 0}, 0, 1, 0.25f, 0.75f}, Case{{0, 5}, 1, 0, 4, 0.2f}, Case{{2, 2}, 0, 1, 2, 1},
                   Case{{2, 2}, 0, 1, 1, 0}})
        EXPECT_FLOAT_EQ(View::UI::RadialProgressBarView::Fill(c.input, c.range, c.from, c.to), c.fill)
            << c.range.x << ".." << c.range.y << " at " << c.input;

    Scene(R"([{"name": "Bar", "id": "bar", "components": [{"type": "Image"},
      {"type": "RadialProgressBarView", "baseViewModel": {"ref": "vm"}, "_progressPropertyID": "Progress",
       "_progressBarImage": {"ref": "bar"}, "_inputValueRange": [0, 10]}]}])");
    auto* image = Child("Bar")->GetComponent<Engine::Image>();
    // Written before Bind, so 2 in 0..10 has to appear as 0.2 without a further change.
    progress->Value(2.f);
    Bind();
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.2f) << "the current value at binding";
    progress->Value(7.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.75f);
    progress->Value(12.f);
    // Two different values beyond the range, 12 and 15, both end at a full bar.
    progress->Value(15.f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.f) << "past the range";

    // While unbound the image is anyone's; bound again, the bar shows its value once more.
    vm->Cleanup();
    // The progress is still 15 and does not change while unbound. A view that compared it with the
    // last value it had shown would skip the update on binding and leave 0.1 standing.
    image->FillAmount(0.1f);
    vm->Initialize();
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.f);
    progress->Value(5.f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);
}

TEST_F(UIViews, ATextShowsItsPropertyFromBindingOn) {
    // Two views of different kinds, one for canvas text and one for text in the world, bound to
    // the same property, so a single write has to reach both.
    Scene(R"([{"name": "Label", "id": "l", "components": [{"type": "Text"},
      {"type": "CanvasTextView", "baseViewModel": {"ref": "vm"}, "_propertyID": "Text", "_textComponent": {"ref": "l"}}]},
      {"name": "Sign", "id": "s", "components": [{"type": "TextMesh"},
      {"type": "WorldTextView", "baseViewModel": {"ref": "vm"}, "_propertyID": "Text", "_textComponent": {"ref": "s"}}]}])");
    auto* label = Child("Label")->GetComponent<Engine::Text>();
    auto* sign = Child("Sign")->GetComponent<Engine::TextMesh>();
    Bind();
    EXPECT_EQ(label->GetText(), "12");
    EXPECT_EQ(sign->GetText(), "12");
    text->Value("1500");
    EXPECT_EQ(label->GetText(), "1500");
    // An empty string is a value like the others: it clears the sign and does not leave the old
    // text.
    text->Value("");
    EXPECT_EQ(sign->GetText(), "");
}

TEST_F(UIViews, ASwitchAppliesTheCurrentValueOnlyWhenAskedAndThenEveryChange) {
    // Both objects start active. With "Shown" false, applying the value at binding would switch A
    // off and leave B on, so A alone tells whether it was applied.
    for (bool invoke : {false, true}) {
        Scene(std::string(R"([{"name": "A", "id": "a"}, {"name": "B", "id": "b"},
          {"name": "View", "components": [{"type": "SetActiveView", "baseViewModel": {"ref": "vm"},
            "_propertyID": "Shown", "_invokeOnInitialize": )") +
              (invoke ? "true" : "false") + R"(,
            "_valueIsTrueObjects": [{"ref": "a"}], "_valueIsFalseObjects": [{"ref": "b"}]}]}])");
        Engine::GameObject* a = Child("A");
        Engine::GameObject* b = Child("B");
        shown->Value(false);
        Bind();
        EXPECT_EQ(a->ActiveSelf(), !invoke) << "invoke " << invoke;
        EXPECT_TRUE(b->ActiveSelf()) << "invoke " << invoke;
        shown->Value(true);
        EXPECT_TRUE(a->ActiveSelf());
        EXPECT_FALSE(b->ActiveSelf());
        shown->Value(false);
        EXPECT_FALSE(a->ActiveSelf());
        EXPECT_TRUE(b->ActiveSelf());
        // Unbinds this pass's views before the next pass builds its scene on the same observables;
        // otherwise both sets would answer the writes to "Shown".
        vm->Cleanup();
    }
}

TEST_F(UIViews, AFollowerSitsAboveItsTargetOnScreenWhileItsGateIsOpen) {
    // Built on its own and not under the view model's root, so the test can move and destroy it
    // without touching the marker.
    Engine::GameObject* customer = Build(R"({"name": "Customer", "transform": {"position": [1, 0, 2]}})");
    target->Value(customer);
    Scene(R"([{"name": "Marker", "id": "m", "components": [{"type": "RectTransform"},
      {"type": "FollowObjectView", "baseViewModel": {"ref": "vm"}, "_transformToFollowPropertyID": "Target",
       "_canUpdatePositionPropertyID": "Can Follow", "_rectToUpdate": {"ref": "m"}, "_screenOffset": [10, 20]}]}])");
    auto* rect = Child("Marker")->GetComponent<Engine::RectTransform>();
    Bind();
    Tick(1);
    // The marker belongs at the screen position of a point 2.75 units above the target, shifted by
    // the `_screenOffset` of 10 and 20. The scene does not set the 2.75, so the value here has to
    // agree with the view's own. The lambda reads the target's position when called and follows it
    // after a move.
    auto expected = [&] {
        glm::vec3 p = camera->WorldToScreenPoint(customer->transform().Position() + glm::vec3(0, 2.75f, 0));
        return glm::vec2(p.x, p.y) + glm::vec2(10, 20);
    };
    EXPECT_LT(glm::distance(rect->ScreenPosition(), expected()), 0.01f);

    canFollow->Value(false);
    // Taken after the gate is shut and before the customer moves, so the exact comparison below
    // shows that the marker stood still.
    const glm::vec2 held = rect->ScreenPosition();
    customer->transform().Position({-3, 0, 4});
    Tick(1);
    EXPECT_EQ(rect->ScreenPosition(), held) << "the gate is shut";
    // Opening the gate is enough: the marker catches up with the move it missed without a new
    // write to "Target".
    canFollow->Value(true);
    Tick(1);
    EXPECT_LT(glm::distance(rect->ScreenPosition(), expected()), 0.01f);

    // "Target" still refers to this object when it goes, so the follower has to notice by itself
    // that there is nothing left to follow.
    Engine::Destroy(customer);
    Tick(2); // a target that is gone is not followed, and nothing breaks
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

// Under a scaled canvas and a panel: whatever the follower depends on moves it, and a frame in
// which nothing did leaves it exactly where it was.
TEST_F(UIViews, AFollowerMovesWithWhateverItsPlaceDependsOnAndOnlyThen) {
    Engine::GameObject* customer = Build(R"({"name": "Customer", "transform": {"position": [1, 0, 2]}})");
    Engine::GameObject* other = Build(R"({"name": "Other", "transform": {"position": [-2, 0, 3]}})");
    target->Value(customer);
    // No gate property is named here. The follower then moves freely, and the last check of the
    // test shows that leaving it out logs no error.
    Scene(R"([{"name": "Marker", "id": "m", "components": [{"type": "RectTransform"},
      {"type": "FollowObjectView", "baseViewModel": {"ref": "vm"}, "_transformToFollowPropertyID": "Target",
       "_rectToUpdate": {"ref": "m"}, "_screenOffset": [10, 20]}]}])");
    Engine::GameObject* panel = Engine::GameObject::Create("Panel", &canvasObject->transform());
    auto* panelRect = panel->AddComponent<Engine::RectTransform>();
    panelRect->AnchoredPosition({-50, 30});
    // Under the panel, the marker's place depends on the panel and the canvas as well as on the
    // camera and the target. From here on Child no longer finds it, so the next line goes through
    // the panel.
    Child("Marker")->transform().SetParent(&panel->transform());
    auto* rect = panel->transform().GetChild(0)->gameObject().GetComponent<Engine::RectTransform>();
    Engine::Canvas::ScreenSize({2160, 3840}); // canvas units are two pixels
    Bind();
    // `expected` captures this variable by reference, so pointing it at another object later
    // changes what the check measures against.
    Engine::GameObject* followed = customer;
    auto expected = [&] {
        glm::vec3 p = camera->WorldToScreenPoint(followed->transform().Position() + glm::vec3(0, 2.75f, 0));
        // The offset is in canvas units and is scaled into pixels: at two pixels a unit, 10 and 20
        // become 20 and 40.
        return glm::vec2(p.x, p.y) + glm::vec2(10, 20) * rect->ScaleFactor();
    };
    // Each change is checked from rest: the frame after a move has nothing left to do.
    auto follows = [&](const char* what) {
        Tick(1);
        EXPECT_LT(glm::distance(rect->ScreenPosition(), expected()), 0.01f) << what;
        const glm::vec2 placed = rect->AnchoredPosition();
        Tick(1);
        // An exact comparison, unlike the one against the expected place. A follower that worked
        // its position out again from its own last one could drift by a rounding error or add the
        // offset twice, and would fail here.
        EXPECT_EQ(rect->AnchoredPosition(), placed) << what << ", a frame later";
    };
    follows("first frame");
    const glm::vec2 still = rect->AnchoredPosition();
    Tick(3);
    EXPECT_EQ(rect->AnchoredPosition(), still) << "nothing moved, and the offset is not added again";

    // From here on one input changes at a time. The camera's position, its field of view and the
    // size of the screen all enter the projection, while the customer stands still.
    camera->transform().Position({2, 12, -9});
    follows("the camera moved");
    camera->FieldOfView(40);
    follows("the camera zoomed");
    Engine::Camera::DefaultPixelSize({1080, 1920}); // the window was resized, the canvas with it
    follows("the screen changed");
    customer->transform().Position({-1, 0, 4});
    follows("the customer walked");
    Engine::GameObject* crowd = Engine::GameObject::Create("Crowd");
    crowd->transform().Position({0.5f, 0, 0});
    // The expected place is worked out from the world position, so the check holds whether or not
    // joining the group moves the customer.
    customer->transform().SetParent(&crowd->transform());
    follows("the customer joined a group");
    // The customer's own transform is not touched here; its parent carries it. A follower that
    // watched the local position alone would miss this and the scaling below.
    crowd->transform().Position({3, 0, 1});
    follows("the group moved");
    crowd->transform().LocalScale({2, 2, 2});
    follows("the group grew");
    panelRect->AnchoredPosition({80, -40});
    follows("the panel moved");
    canvasObject->GetComponent<Engine::Canvas>()->ReferenceResolution({540, 960});
    follows("the canvas was rescaled");
    // Nothing the place is worked out from has changed, just the marker itself. The follower must
    // therefore also notice that it is no longer where it was put.
    rect->AnchoredPosition({0, 0});
    follows("something else moved the marker");
    // The observable and the test's own `followed` have to change together, or the check would
    // measure against the old target.
    target->Value(other);
    followed = other;
    follows("the target changed");
    customer->transform().Position({6, 0, 6});
    // Read after the old target has moved but before a frame has run, so a follower still tied to
    // that target would show up in the next two frames.
    const glm::vec2 onOther = rect->AnchoredPosition();
    Tick(2);
    EXPECT_EQ(rect->AnchoredPosition(), onOther) << "the old target moving moves nothing";
    other->transform().Position({-4, 0, 2});
    follows("the new target walked");
    EXPECT_TRUE(NothingLogged(Engine::LogLevel::Error));
}

TEST_F(UIViews, AFollowerHoldsOneBindingPerInitializationAndNoneOnceCleanedUp) {
    Engine::GameObject* customer = Build(R"({"name": "Customer", "transform": {"position": [1, 0, 2]}})");
    target->Value(customer);
    Scene(R"([{"name": "Marker", "id": "m", "components": [{"type": "RectTransform"},
      {"type": "FollowObjectView", "baseViewModel": {"ref": "vm"}, "_transformToFollowPropertyID": "Target",
       "_canUpdatePositionPropertyID": "Can Follow", "_rectToUpdate": {"ref": "m"}}]}])");
    auto* rect = Child("Marker")->GetComponent<Engine::RectTransform>();
    Bind();
    Tick(1);
    const glm::vec2 first = rect->AnchoredPosition();
    // Counts handlers on the fixture's observable, which outlives both the view and the binding,
    // so one that was not removed would still be counted.
    EXPECT_EQ(target->OnValueChanged().Count(), 1u);

    vm->Cleanup();
    EXPECT_EQ(target->OnValueChanged().Count(), 0u);
    EXPECT_EQ(canFollow->OnValueChanged().Count(), 0u);
    // Moved while unbound, so the marker has something to ignore now and something to catch up
    // with once it is bound again.
    customer->transform().Position({-3, 0, 4});
    Tick(1);
    EXPECT_EQ(rect->AnchoredPosition(), first) << "a cleaned-up follower stays where it was";

    vm->Initialize();
    Tick(1);
    EXPECT_NE(rect->AnchoredPosition(), first) << "bound again, it follows again";
    // Still one after the second Initialize: bindings do not pile up from one to the next.
    EXPECT_EQ(target->OnValueChanged().Count(), 1u);
    // Destroyed while still bound, with no Cleanup before it, so the view has to remove its
    // handler on its own way out.
    Engine::Destroy(Child("Marker"));
    Tick(1);
    EXPECT_EQ(target->OnValueChanged().Count(), 0u) << "a destroyed follower leaves no handler behind";
    // A write after the follower has gone; with no handler left, nothing of it can be called.
    target->Value(nullptr);
}

TEST_F(UIViews, TheEmptyViewRunsItsCommandOnceWhenItsFlagIsTrue) {
    // Set before binding so that the command has to run from the value found there. Both views
    // share the flag, but the second one asks for a command that is not published.
    shown->Value(true);
    Scene(R"([{"name": "Once", "components": [{"type": "EmptyView", "baseViewModel": {"ref": "vm"},
      "_boolPropertyId": "Shown", "_commandPropertyId": "Go"}]},
      {"name": "Nothing", "components": [{"type": "EmptyView", "baseViewModel": {"ref": "vm"},
      "_boolPropertyId": "Shown", "_commandPropertyId": "Missing"}]}])");
    Bind();
    EXPECT_EQ(commandRuns, 1) << "the flag was already true at binding";
    shown->Value(false);
    // A second rise of the flag, which would run the command again if the view were still
    // listening.
    shown->Value(true);
    EXPECT_EQ(commandRuns, 1) << "one shot";
    // The whole list is compared, so the order matters, the view model's message before the
    // view's, and so does the number: the flag rising again must not repeat them.
    EXPECT_EQ(
        Logs().Messages(Engine::LogLevel::Error),
        (std::vector<std::string>{
            "[ViewModelBase] Exposed commands list does not have a key \"Missing\": ProbeVM",
            "[View.General.EmptyView] Could not obtain property Missing from viewmodel CoreTests.ProbeVM"}));
    // This includes the view whose command was not found: it stops listening although it ran
    // nothing.
    EXPECT_EQ(shown->OnValueChanged().Count(), 0u) << "both unbound themselves";
}

TEST_F(UIViews, AMissingIdLogsTheTwoLookUpErrorsAndLeavesThatPropertyUnbound) {
    // "Patience" is not among the published names. The fill starts at 0.3 so that an image the
    // view has left alone can be recognised.
    Scene(R"([{"name": "Bar", "id": "bar", "components": [{"type": "Image", "_fillAmount": 0.3},
      {"type": "RadialProgressBarView", "baseViewModel": {"ref": "vm"}, "_progressPropertyID": "Patience",
       "_progressBarImage": {"ref": "bar"}}]}])");
    auto* image = Child("Bar")->GetComponent<Engine::Image>();
    Bind();
    EXPECT_EQ(Logs().Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[ViewModelBase] Exposed observables list does not have a key \"Patience\": ProbeVM",
                  "[View.UI.RadialProgressBarView] Could not obtain property Patience from viewmodel "
                  "CoreTests.ProbeVM"}));
    // Writes the property that does exist, to show that the bar has not fallen back on it.
    progress->Value(1.f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.3f);
}

TEST_F(UIViews, AViewAskingForTheWrongTypeFailsItsBinding) {
    // "Shown" is published, but as a bool, while the bar reads a float. An unknown id is logged
    // and binding goes on; a known id of another type throws out of Initialize instead.
    Scene(R"([{"name": "Bar", "id": "bar", "components": [{"type": "Image"},
      {"type": "RadialProgressBarView", "baseViewModel": {"ref": "vm"}, "_progressPropertyID": "Shown",
       "_progressBarImage": {"ref": "bar"}}]}])");
    Tick(1);
    EXPECT_THROW(vm->Initialize(), Engine::InvalidCastException);
}
