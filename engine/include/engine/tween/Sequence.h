#pragma once
// A timeline of tweens, callbacks and pauses, advanced once per frame by game time.
//
//   auto fade = Sequence::Create();
//   fade->Append(DOFade(group, 1.f, 0.4f)).AppendCallback([group = Ref(group)] { ... });
//
// Append puts a step after everything already in the sequence (also while it is playing: the
// step then runs after the current last step); Join runs a step alongside the step added last.
// Every tween starts from the value its target has when its step begins. Sequences play from
// the frame they are created in: the tween service advances every active sequence once per
// frame, after routines, by Time::DeltaTime() (TweenService.h); one created by a step of another
// starts with the next frame. Kill() stops a sequence where it stands: later steps and OnComplete
// never run, values stay as they are. Runtime::Reset kills every sequence.
//
// Lifetime: the service holds each active sequence; a SequencePtr may be kept for as long as
// wanted and reads as inactive once killed or complete. Steps must not touch freed objects: the
// helpers in TweenHelpers.h hold weak references and skip a destroyed target, a tween made with
// TweenTo should be given its target with SetTarget, and a sequence whose callbacks use an
// object should be linked to it with SetLink (it is killed when the object goes) or be killed by
// that object's OnDestroy.
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <deque>
#include <functional>
#include <memory>

namespace Engine {

class Sequence : public std::enable_shared_from_this<Sequence> {
    struct Key {};

public:
    explicit Sequence(Key) {}
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    // A new, playing sequence, registered with the tween service.
    static std::shared_ptr<Sequence> Create();

    // Adding to a sequence that is no longer active logs a warning and does nothing. A tween
    // belongs to one sequence only (InvalidOperationException otherwise).
    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);

    // How many times the timeline runs; negative for ever. Each run restarts every tween from the
    // value it started from the first time.
    Sequence& SetLoops(int loops);
    // Called once, when the last run ends (never after Kill without completing).
    Sequence& OnComplete(std::function<void()> callback);
    // Kills the sequence as soon as the object has been destroyed.
    Sequence& SetLink(const Object* owner);

    // Stops for good. With complete, the rest of the current run plays out at once first
    // (tweens jump to their ends, callbacks and OnComplete run).
    void Kill(bool complete = false);
    void Pause() { _paused = true; }
    void Play() { _paused = false; }

    // A linked sequence whose object has gone reads as inactive at once, not only after the next
    // advance, so that nothing reached through it can touch the freed object.
    bool IsActive() const { return _active && !LinkGone(); }
    bool IsPlaying() const { return IsActive() && !_paused; }
    bool IsComplete() const { return _complete; }
    // Length of one run, and the time played in the current run.
    float Duration() const { return static_cast<float>(_duration); }
    float Elapsed() const { return static_cast<float>(_elapsed); }
    int CompletedLoops() const { return _completedLoops; }

private:
    friend class TweenService;
    enum class StepKind { Tween, Callback, Interval };
    struct Step {
        StepKind kind;
        double start;
        double duration;
        TweenPtr tween;
        std::function<void()> callback;
        bool captured = false; // the start value has been read
        bool done = false;
    };

    bool Accepting(const char* operation) const;
    Sequence& Add(Step step);
    void Advance(double dt);
    // Plays every step that is due; false when the sequence was killed meanwhile.
    bool RunSteps();
    void Finish();
    void Deactivate() { _active = false; }
    bool LinkGone() const { return _hasLink && _link.expired(); }

    std::deque<Step> _steps; // references stay valid while steps are appended during a run
    double _duration = 0.0;
    double _elapsed = 0.0;
    double _lastStart = 0.0;
    int _loops = 1;
    int _completedLoops = 0;
    bool _active = true;
    bool _paused = false;
    bool _complete = false;
    std::function<void()> _onComplete;
    std::weak_ptr<void> _link;
    bool _hasLink = false;
};

using SequencePtr = std::shared_ptr<Sequence>;

} // namespace Engine
