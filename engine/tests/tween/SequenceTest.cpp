// Sequences: order, joins, callbacks, kills, loops, pauses, and targets that go away.
#include "tween/TweenFixture.h"

#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/core/Log.h>
#include <engine/core/Runtime.h>
#include <engine/tween/TweenService.h>
#include <engine/flow/Time.h>
#include <engine/tween/Sequence.h>
#include <engine/tween/TweenHelpers.h>
#include <engine/ui/CanvasGroup.h>

#include <string>
#include <vector>

using namespace Engine;
using TweenTesting::TweenTest;

// Frame lengths below are powers of two so that the sums are exact.
TEST_F(TweenTest, StepsPlayInOrderAndJoinedOnesAlongside) {
    float a = 0.f, b = 0.f;
    auto seq = Sequence::Create();
    // The joined tween runs beside the first one and is shorter, so it adds nothing to the length:
    // 1 s + 1 s = 2 s in all. The callbacks take no time.
    seq->Append(Linear(a, 1.f, 1.f)).Join(Linear(b, 10.f, 0.5f)).AppendCallback(Note("half"));
    seq->Append(Linear(a, 0.f, 1.f)).AppendCallback(Note("end"));
    EXPECT_FLOAT_EQ(seq->Duration(), 2.f);

    Runtime::Tick(0.25f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 5.f);
    // At 0.5 s the joined tween is over and b rests on its target while a is still half way.
    Runtime::Tick(0.25f);
    EXPECT_FLOAT_EQ(b, 10.f);
    Runtime::Tick(0.5f);
    EXPECT_FLOAT_EQ(a, 1.f);
    EXPECT_EQ(events, std::vector<std::string>{"half"});
    // 1.5 s in: the second tween has run half its second from 1 towards 0.
    Runtime::Tick(0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f) << "the second tween starts from where the first left the value";

    // Killed mid-way: values stay, later steps never run.
    seq->Kill();
    EXPECT_FALSE(seq->IsActive());
    EXPECT_FALSE(seq->IsPlaying());
    Runtime::Tick(1.f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"half"});
    EXPECT_EQ(TweenService::ActiveCount(), 0u);
}

TEST_F(TweenTest, ATweenStartsFromTheValueWhenItsStepBegins) {
    float x = 0.f;
    auto seq = Sequence::Create();
    // The start value is read when the tween's step begins, not when it is appended, so code may
    // still move x during the interval.
    seq->AppendInterval(0.5f).Append(Linear(x, 10.f, 1.f));
    Runtime::Tick(0.25f);
    x = 4.f; // changed after appending, before the step begins
    // The interval ends exactly with this frame, at 0.5 s. The tween has no time left to play in
    // it, so x keeps its 4.
    Runtime::Tick(0.25f);
    EXPECT_FLOAT_EQ(x, 4.f);
    // Half way from the 4 read at the start of the step: 4 + (10 - 4) * 0.5 = 7. A start of 0,
    // read on appending, would give 5.
    Runtime::Tick(0.5f);
    EXPECT_FLOAT_EQ(x, 7.f);
}

TEST_F(TweenTest, ALongFrameFinishesOneStepBeforeTheNextBegins) {
    float x = 0.f;
    auto seq = Sequence::Create();
    seq->Append(Linear(x, 1.f, 0.5f)).Append(Linear(x, 0.5f, 0.5f)).AppendCallback(Note("done"));
    // One frame covers both tweens with time to spare. They still run in order, so x goes to 1
    // first and ends on the second tween's 0.5, and the callback runs once.
    Runtime::Tick(4.f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_TRUE(seq->IsComplete());
}

TEST_F(TweenTest, AStepAppendedWhileRunningRunsAfterTheLastStep) {
    float x = 0.f;
    bool completed = false;
    auto seq = Sequence::Create();
    seq->Append(Linear(x, 1.f, 1.f)).OnComplete([&] { completed = true; });
    Runtime::Tick(0.5f);
    // The sequence is half way through its tween. The new step waits for the tween's end at 1 s,
    // and OnComplete in turn waits for the new step.
    seq->AppendCallback(Note("appended"));
    Runtime::Tick(0.25f);
    EXPECT_TRUE(events.empty());
    Runtime::Tick(0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"appended"});
    EXPECT_TRUE(completed);

    // A callback may append to its own sequence: the new step follows at once.
    float y = 0.f;
    auto other = Sequence::Create();
    // The callback uses no time, so the whole 0.25 s frame goes to the tween it appends: 0.25 /
    // 0.5 = 0.5. The sequence must not count itself complete before it has looked for steps added
    // by its last callback.
    other->AppendCallback([&] { other->Append(Linear(y, 1.f, 0.5f)); });
    Runtime::Tick(0.25f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_TRUE(other->IsActive());

    ScopedLogCapture log;
    // This sequence completed above, and a completed one takes no more steps: the call logs a
    // warning instead of throwing, and the callback is dropped.
    seq->AppendCallback(Note("too late"));
    Runtime::Tick(1.f);
    EXPECT_EQ(events, std::vector<std::string>{"appended"});
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "no longer active"));
}

TEST_F(TweenTest, KillingFromOwnCallbackStopsAtThatPoint) {
    bool completed = false;
    SequencePtr seq = Sequence::Create();
    // All three callbacks are due in the same tick, so the kill has to be noticed between one step
    // and the next. A plain Kill also skips OnComplete.
    seq->AppendCallback(Note("first"))
        .AppendCallback([&] { seq->Kill(); })
        .AppendCallback(Note("after kill"))
        .OnComplete([&] { completed = true; });
    Runtime::Tick(0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"first"});
    EXPECT_FALSE(completed);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(TweenTest, KillWithCompletePlaysTheRestAtOnce) {
    float x = 0.f;
    bool completed = false;
    auto seq = Sequence::Create();
    seq->Append(Linear(x, 1.f, 1.f)).AppendCallback(Note("end")).OnComplete([&] { completed = true; });
    Runtime::Tick(0.25f);
    // With true, the remaining steps and OnComplete run inside this call, with no tick needed: x
    // jumps from 0.25 to its target and the callback is noted.
    seq->Kill(true);
    EXPECT_FLOAT_EQ(x, 1.f);
    EXPECT_EQ(events, std::vector<std::string>{"end"});
    EXPECT_TRUE(completed);
}

TEST_F(TweenTest, LoopsRestartAndCompleteOnce) {
    float x = 0.f;
    int completions = 0;
    auto seq = Sequence::Create();
    seq->Append(Linear(x, 1.f, 0.5f)).AppendCallback(Note("loop")).SetLoops(3).OnComplete([&] {
        ++completions;
    });
    // The first run takes 0.5 s and leaves x at 1; the other 0.25 s is half of the second run. The
    // start value 0 is kept from the first run: read again, it would be 1 and x would not move.
    Runtime::Tick(0.75f); // one run and a half
    EXPECT_FLOAT_EQ(x, 0.5f) << "each run starts from the first start value";
    // 1.5 s in all is three runs of 0.5 s. The callback step runs once per loop, OnComplete once
    // after the last.
    Runtime::Tick(0.75f);
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(seq->IsActive());

    auto forever = Sequence::Create();
    int beats = 0;
    // A loop count of -1 repeats without end. Each 0.25 s tick finishes exactly one run, so eight
    // ticks give eight beats and the sequence stays active.
    forever->AppendInterval(0.25f).AppendCallback([&] { ++beats; }).SetLoops(-1);
    for (int i = 0; i < 8; ++i)
        Runtime::Tick(0.25f);
    EXPECT_EQ(beats, 8);
    EXPECT_TRUE(forever->IsActive());
}

TEST_F(TweenTest, PausedOrTimeStoppedSequencesWait) {
    float x = 0.f;
    auto seq = Sequence::Create();
    seq->Append(Linear(x, 1.f, 1.f));
    // A paused sequence is still active, since it can be resumed, but it is not playing. The time
    // that passes meanwhile is not made up later.
    seq->Pause();
    EXPECT_TRUE(seq->IsActive());
    EXPECT_FALSE(seq->IsPlaying());
    Runtime::Tick(0.5f);
    EXPECT_FLOAT_EQ(x, 0.f);
    seq->Play();
    Time::TimeScale(0.f);
    Runtime::Tick(0.5f);
    EXPECT_FLOAT_EQ(x, 0.f);
    // Sequences run on scaled time: 1 s at scale 0.5 moves this one by 0.5 s. The paused tick and
    // the one at scale 0 added nothing.
    Time::TimeScale(0.5f);
    Runtime::Tick(1.f);
    EXPECT_FLOAT_EQ(x, 0.5f);
}

namespace {
// Starts a fade in Update and looks at it in LateUpdate of the same frame.
class Fader : public Component {
public:
    // Starts outside the fade's range of 1 to 0, so a LateUpdate that never ran can't pass for a
    // result.
    float seenInLateUpdate = -1.f;

protected:
    void Update() override {
        // Update runs each frame; without this flag every frame would start another fade on the
        // same group.
        if (_started) return;
        _started = true;
        // The sequence is not stored, and it plays all the same: a caller needs to keep the
        // pointer only to control it later.
        Sequence::Create()->Append(DOFade(GetComponent<CanvasGroup>(), 0.f, 1.f)->SetEase(Ease::Linear));
    }
    void LateUpdate() override { seenInLateUpdate = GetComponent<CanvasGroup>()->Alpha(); }

private:
    bool _started = false;
};
} // namespace

TEST_F(TweenTest, SequencesAdvanceAfterUpdateAndBeforeLateUpdate) {
    GameObject* go = GameObject::Create("Panel");
    go->AddComponent<CanvasGroup>();
    auto* fader = go->AddComponent<Fader>();
    // A quarter of the fade from 1 to 0 gives 0.75. If sequences advanced before Update or after
    // LateUpdate, the component would still see 1 in this frame.
    Runtime::Tick(0.25f);
    EXPECT_FLOAT_EQ(fader->seenInLateUpdate, 0.75f) << "a sequence made in Update plays in that frame";
}

TEST_F(TweenTest, ResetKillsEverySequence) {
    auto seq = Sequence::Create();
    seq->AppendInterval(1.f).AppendCallback(Note("never"));
    // Reset ends the sequence at once. The 2 s tick after it is longer than the interval, so a
    // surviving sequence would have run its callback.
    Runtime::Reset();
    EXPECT_FALSE(seq->IsActive());
    Runtime::Tick(2.f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenTest, DestroyedTargetsAreLeftAlone) {
    GameObject* go = GameObject::Create("Panel");
    auto* group = go->AddComponent<CanvasGroup>();
    float other = 0.f;
    auto seq = Sequence::Create();
    seq->Append(DOFade(group, 0.f, 1.f)).Join(Linear(other, 1.f, 1.f)).AppendCallback(Note("end"));
    Runtime::Tick(0.25f);
    // Destroy is deferred: the group still exists during the next tick and is gone in the one
    // after, while its fade is only half done.
    Destroy(go);
    Runtime::Tick(0.25f); // the object is freed at the end of this frame
    // This brings the total to 1 s, the length of both joined tweens. The lost target ends neither
    // its neighbour nor the callback that follows.
    Runtime::Tick(0.5f);
    EXPECT_FLOAT_EQ(other, 1.f) << "the rest of the sequence plays on";
    EXPECT_EQ(events, std::vector<std::string>{"end"});

    // A linked sequence goes with its object, before its callbacks can reach it.
    GameObject* owner = GameObject::Create("View");
    auto linked = Sequence::Create();
    // Unlike a lost tween target, a lost link target stops the whole sequence. The 0.125 s tick
    // below is shorter than the interval, so the callback is not yet due when the object is freed.
    linked->AppendInterval(0.5f).AppendCallback(Note("linked")).SetLink(owner);
    Destroy(owner);
    Runtime::Tick(0.125f); // freed at the end of this frame
    Runtime::Tick(1.f);
    EXPECT_FALSE(linked->IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"end"});

    // Also when it is completed by a kill, or paused, before the next advance sees the loss.
    GameObject* second = GameObject::Create("View");
    auto completed = Sequence::Create();
    completed->AppendInterval(1.f).AppendCallback(Note("completed")).SetLink(second);
    auto paused = Sequence::Create();
    paused->AppendInterval(1.f).AppendCallback(Note("paused")).SetLink(second);
    paused->Pause();
    Destroy(second);
    Runtime::Tick(0.125f);
    // No advance has run since the object was freed, yet both already report inactive: the link is
    // looked at when the state is asked for, not just while advancing.
    EXPECT_FALSE(completed->IsActive());
    EXPECT_FALSE(paused->IsActive());
    // Kill(true) would otherwise run the remaining callback on the spot, and Play would let the
    // paused one reach its own. With the linked object gone, neither call may run a step.
    completed->Kill(true);
    paused->Play();
    Runtime::Tick(2.f);
    EXPECT_EQ(events, std::vector<std::string>{"end"});
}

TEST_F(TweenTest, FailingStepsAreLoggedAndTheSequenceGoesOn) {
    ScopedLogCapture log;
    auto seq = Sequence::Create();
    // An exception from a callback is caught by the sequence and logged with its message. The step
    // counts as done, so the next one runs in the same tick.
    seq->AppendCallback([] { throw NullReferenceException("no outline property"); })
        .AppendCallback(Note("next"));
    Runtime::Tick(0.1f);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "no outline property"));
    EXPECT_EQ(events, std::vector<std::string>{"next"});

    auto tween = DOFade(GameObject::Create("G")->AddComponent<CanvasGroup>(), 1.f, 1.f);
    Sequence::Create()->Append(tween);
    // A tween belongs to one sequence. The first Append took it, so handing it to a second one
    // throws instead of letting two sequences drive it.
    EXPECT_THROW(Sequence::Create()->Append(tween), InvalidOperationException);
}
