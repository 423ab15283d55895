// Resting components and the transform watches that wake them: a component at rest gets no frame
// hooks until something it watches changes, and then it runs in the same frame's pass.
#include "support/RuntimeFixture.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/space/Camera.h>
#include <engine/space/TransformWatch.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

#include <functional>
#include <memory>

using namespace Engine;

namespace {

// Counts its LateUpdates, rests after each and watches one transform.
class Sleeper : public Component {
public:
    // Built with the component it is to wake; it watches nothing until Watch is called.
    TransformWatch watch{*this};
    int runs = 0;

protected:
    // Rests again after each run, so runs goes up once for each wake that is followed by a frame.
    void LateUpdate() override {
        ++runs;
        Rest();
    }
};

// Runs a callback in its LateUpdate every frame (it never rests).
class OnLate : public Component {
public:
    std::function<void()> action;

protected:
    void LateUpdate() override {
        // Calling an empty std::function throws, and the action is empty before a test sets it and
        // after it is cleared.
        if (action) action();
    }
};

class Resting : public TestSupport::RuntimeFixture {
protected:
    // A sleeper watching `watched`, after its first frame (its first run) is over.
    Sleeper* SleeperOn(Transform* watched) {
        // A new component runs once without any change. The tick gets that run out of the way, so
        // the sleeper comes back at rest with one run counted.
        auto* s = GameObject::Create("sleeper")->AddComponent<Sleeper>();
        s->watch.Watch(watched);
        Tick(1);
        return s;
    }
    // How many times the sleeper ran in the next frame after `change`.
    static int RunsAfter(Sleeper* s, const std::function<void()>& change) {
        // Only a single frame follows, so several wakes inside one change still count as one run.
        const int before = s->runs;
        change();
        Tick(1);
        return s->runs - before;
    }
};

} // namespace

// The target sits in the middle of a chain, with two ancestors above, a child below and a sibling
// beside it. Changes to itself or above it must wake the sleeper; those below or beside it must
// not.
TEST_F(Resting, ARestingComponentSleepsUntilWhatItWatchesOrWhatIsAboveItChanges) {
    auto* grand = GameObject::Create("grand");
    auto* parent = GameObject::Create("parent", &grand->transform());
    auto* target = GameObject::Create("target", &parent->transform());
    auto* child = GameObject::Create("child", &target->transform());
    auto* sibling = GameObject::Create("sibling", &parent->transform());
    Sleeper* s = SleeperOn(&target->transform());
    EXPECT_EQ(s->runs, 1);
    Tick(3);
    EXPECT_EQ(s->runs, 1) << "nothing changed";

    Transform& t = target->transform();
    struct Case {
        const char* what;
        std::function<void()> change;
        int runs;
    };
    // The order matters, as each case starts from what the earlier ones left. The rectangle cases
    // need the component added before them, and the "same" cases repeat the value just set. The
    // write-back of the world position comes while the ancestors still have their default
    // placement. The case with the empty change checks that a wake lasts for one frame only.
    const Case cases[] = {
        {"moved", [&] { t.Position({1, 2, 3}); }, 1},
        {"moved to where it is", [&] { t.Position(t.Position()); }, 0},
        {"the same local position", [&] { t.LocalPosition(t.LocalPosition()); }, 0},
        {"turned", [&] { t.LocalEulerAngles({0, 45, 0}); }, 1},
        {"scaled", [&] { t.LocalScale({2, 2, 2}); }, 1},
        {"its parent moved", [&] { parent->transform().Translate({0, 0, 1}); }, 1},
        {"the root turned", [&] { grand->transform().Rotation(Transform::Euler({0, 0, 30})); }, 1},
        {"a child moved", [&] { child->transform().LocalPosition({5, 0, 0}); }, 0},
        {"a sibling moved", [&] { sibling->transform().LocalPosition({5, 0, 0}); }, 0},
        {"a component was added to it", [&] { target->AddComponent<RectTransform>(); }, 1},
        {"after the component was added", [] {}, 0},
        {"its rectangle moved", [&] { target->GetComponent<RectTransform>()->AnchoredPosition({3, 4}); }, 1},
        {"its rectangle resized", [&] { target->GetComponent<RectTransform>()->SizeDelta({3, 4}); }, 1},
        {"the same rectangle again", [&] { target->GetComponent<RectTransform>()->SizeDelta({3, 4}); }, 0},
        {"the screen changed", [] { Canvas::ScreenSize({720, 1280}); }, 1},
        {"the same screen", [] { Canvas::ScreenSize({720, 1280}); }, 0},
    };
    // Each case is reported by name, and a failed one does not stop the rest.
    for (const Case& c : cases) EXPECT_EQ(RunsAfter(s, c.change), c.runs) << c.what;
}

TEST_F(Resting, AWatchFollowsItsTransformAcrossAReparentAndForgetsOneThatIsDestroyed) {
    auto* first = GameObject::Create("first");
    auto* second = GameObject::Create("second");
    auto* target = GameObject::Create("target", &first->transform());
    Sleeper* s = SleeperOn(&target->transform());

    // Both parents still have their default placement, so the target does not move at all; the
    // change of parent alone has to wake the sleeper.
    EXPECT_EQ(RunsAfter(s, [&] { target->transform().SetParent(&second->transform()); }), 1) << "reparented";
    EXPECT_EQ(RunsAfter(s, [&] { first->transform().Position({4, 0, 0}); }), 0) << "the old parent moved";
    EXPECT_EQ(RunsAfter(s, [&] { second->transform().Position({4, 0, 0}); }), 1) << "the new parent moved";
    EXPECT_EQ(RunsAfter(s, [&] { target->transform().SetParent(nullptr); }), 1) << "made a root";
    // The sleeper must have let go of the old chain, or this move would still reach it.
    EXPECT_EQ(RunsAfter(s, [&] { second->transform().Position({0, 0, 0}); }), 0) << "the parent it left moved";

    // Watched from a second sleeper too; the first stops watching: the other still hears.
    auto* other = GameObject::Create("other")->AddComponent<Sleeper>();
    other->watch.Watch(&target->transform());
    // Uses up the new sleeper's first run. Adding a component also wakes the resting ones, so this
    // frame settles the first sleeper as well.
    Tick(1);
    s->watch.Watch(nullptr);
    const int otherRuns = other->runs;
    EXPECT_EQ(RunsAfter(s, [&] { target->transform().Position({9, 9, 9}); }), 0) << "it watches nothing";
    // The tick inside RunsAfter drives both sleepers, so the one change is measured on each of
    // them.
    EXPECT_EQ(other->runs, otherRuns + 1);

    Destroy(target);
    // Destroy only asks for the removal; the object goes during the frame.
    Tick(1);
    EXPECT_EQ(other->watch.Watched(), nullptr) << "the destroyed transform is forgotten";
    // Takes down a component whose watch has already lost its target. The test only has to get
    // through the frame.
    Destroy(&other->gameObject());
    Tick(1);
}

TEST_F(Resting, EnablingAHierarchyChangeOrAWakeEndsARestAndAWakeMidPassRunsThatFrame) {
    auto* target = GameObject::Create("target");
    // Created first, so that its LateUpdate runs before the sleeper's in each pass.
    auto* mover = GameObject::Create("mover")->AddComponent<OnLate>();
    // The mover is already there, so adding it cannot wake the sleeper during the counts below.
    Sleeper* s = SleeperOn(&target->transform());
    EXPECT_EQ(RunsAfter(s, [&] {
                  s->Enabled(false);
                  s->Enabled(true);
              }),
              1)
        << "enabled again";
    // A bare object brings no component that could run, so resting components are left alone. The
    // next case adds one and wakes them.
    EXPECT_EQ(RunsAfter(s, [] { GameObject::Create("new"); }), 0) << "a new object with no parent";
    EXPECT_EQ(RunsAfter(s, [] { GameObject::Create("new")->AddComponent<OnLate>(); }), 1)
        << "a component was added somewhere";
    EXPECT_EQ(RunsAfter(s, [&] { s->Wake(); }), 1) << "woken";

    // The move happens inside the LateUpdate pass, before the sleeper's turn comes. The sleeper
    // must run in this pass and not one frame later.
    mover->action = [&] { target->transform().Position({1, 0, 0}); };
    const int before = s->runs;
    Tick(1);
    EXPECT_EQ(s->runs, before + 1) << "woken by an earlier hook of the same pass";
    mover->action = nullptr;
    // The switch to inactive may not cause a last run; the rest ends once the object is active
    // again.
    EXPECT_EQ(RunsAfter(s, [&] { s->gameObject().SetActive(false); }), 0) << "inactive";
    EXPECT_EQ(RunsAfter(s, [&] { s->gameObject().SetActive(true); }), 1) << "active again";
}

// Lens and canvas settings leave the transforms as they are, yet they change where things appear.
// Whoever watches the camera's transform, or one under the canvas, must therefore hear of them
// too.
TEST_F(Resting, ACameraAndACanvasWakeWhatIsPlacedThroughThem) {
    auto* rig = GameObject::Create("rig");
    auto* camera = GameObject::Create("camera", &rig->transform())->AddComponent<Camera>();
    auto* canvas = GameObject::Create("canvas")->AddComponent<Canvas>();
    auto* marker = GameObject::Create("marker", &canvas->transform());
    marker->AddComponent<RectTransform>();
    Sleeper* onCamera = SleeperOn(&camera->transform());
    // Creating this second sleeper wakes the first, but the tick in SleeperOn puts both back to
    // rest before the counts start.
    Sleeper* onMarker = SleeperOn(&marker->transform());

    EXPECT_EQ(RunsAfter(onCamera, [&] { camera->FieldOfView(30); }), 1) << "zoomed";
    EXPECT_EQ(RunsAfter(onCamera, [&] { camera->Orthographic(true); }), 1) << "orthographic";
    EXPECT_EQ(RunsAfter(onCamera, [&] { camera->OrthographicSize(3); }), 1) << "orthographic size";
    EXPECT_EQ(RunsAfter(onCamera, [&] { camera->PixelSize({640, 480}); }), 1) << "own pixel size";
    EXPECT_EQ(RunsAfter(onCamera, [&] { camera->PixelSize({640, 480}); }), 0) << "the same pixel size";
    // Dropping the camera's own size changes the size in effect, so it counts as a change. It also
    // makes the camera follow the default again, which the last case needs.
    EXPECT_EQ(RunsAfter(onCamera, [&] { camera->ClearPixelSize(); }), 1) << "back to the screen's size";
    EXPECT_EQ(RunsAfter(onCamera, [&] { rig->transform().Position({0, 5, 0}); }), 1) << "the rig moved";
    // The marker hangs under the canvas, so a change in the camera's chain is none of its
    // business.
    EXPECT_EQ(RunsAfter(onMarker, [&] { rig->transform().Position({0, 6, 0}); }), 0) << "not under the rig";

    EXPECT_EQ(RunsAfter(onMarker, [&] { canvas->ScaleFactor(2); }), 1) << "scale factor";
    EXPECT_EQ(RunsAfter(onMarker, [&] { canvas->ScaleMode(CanvasScaleMode::ConstantPixelSize); }), 1);
    EXPECT_EQ(RunsAfter(onMarker, [&] { canvas->ReferenceResolution({100, 100}); }), 1);
    EXPECT_EQ(RunsAfter(onMarker, [&] { canvas->MatchWidthOrHeight(1); }), 1);
    // The value really changes here, from 1 to 0, so the zero shows that the wake stays within the
    // canvas's own hierarchy.
    EXPECT_EQ(RunsAfter(onCamera, [&] { canvas->MatchWidthOrHeight(0); }), 0) << "the camera is not below it";
    // The default is static and belongs to no object, but it still has to reach the watchers of a
    // camera that uses it.
    EXPECT_EQ(RunsAfter(onCamera, [] { Camera::DefaultPixelSize({500, 500}); }), 1) << "the window was resized";
}
