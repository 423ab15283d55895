/*
 * Plays tweens, callbacks and pauses along one timeline. The builder methods turn each into a Step
 * with a start and a duration; Advance moves _elapsed forward, RunSteps applies what is due, and
 * Advance then finishes the sequence or starts the next loop. Callbacks may append steps or kill
 * the sequence while it runs, so RunSteps checks _active again after a step has run.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Errors.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenService.h"

#include <algorithm>

namespace Engine {

namespace {
// More runs than this in one frame (a very short looping sequence after a long frame) are dropped.
constexpr int kMaxRunsPerFrame = 1000;

template <class F> void Guarded(const char* what, F&& fn) {
    LogExceptions([what] { return std::string("Exception in a tween ") + what; }, fn);
}
} // namespace

SequencePtr Sequence::Create() {
    auto sequence = std::make_shared<Sequence>(Key{});
    TweenService::Add(sequence);
    return sequence;
}

bool Sequence::Accepting(const char* operation) const {
    if (_active) return true;
    Log::Warning(std::string("Sequence.") + operation +
                 ": the sequence is no longer active; the step is ignored");
    return false;
}

Sequence& Sequence::Add(Step step) {
    // Starts never decrease, which RunSteps relies on: appended steps start at _duration and
    // joined ones at _lastStart. On an empty sequence, tweens of 2 s appended, 3 s joined and 1 s
    // appended start at 0, 0 and 3, for a length of 4.
    _lastStart = step.start;
    _duration = std::max(_duration, step.start + step.duration);
    _steps.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::Append(TweenPtr tween) {
    if (!tween) throw ArgumentException("Sequence.Append needs a tween");
    if (tween->_inSequence) throw InvalidOperationException("The tween already belongs to a sequence");
    // Checked before the tween is claimed, so a refused tween can still go into another sequence.
    if (!Accepting("Append")) return *this;
    tween->_inSequence = true;
    double duration = tween->Duration();
    return Add({StepKind::Tween, _duration, duration, std::move(tween), {}});
}

Sequence& Sequence::Join(TweenPtr tween) {
    if (!tween) throw ArgumentException("Sequence.Join needs a tween");
    if (tween->_inSequence) throw InvalidOperationException("The tween already belongs to a sequence");
    if (!Accepting("Join")) return *this;
    tween->_inSequence = true;
    double duration = tween->Duration();
    return Add({StepKind::Tween, _lastStart, duration, std::move(tween), {}});
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (!callback) throw ArgumentException("Sequence.AppendCallback needs a callback");
    if (!Accepting("AppendCallback")) return *this;
    return Add({StepKind::Callback, _duration, 0.0, nullptr, std::move(callback)});
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!Accepting("AppendInterval")) return *this;
    return Add({StepKind::Interval, _duration, seconds > 0.f ? seconds : 0.0, nullptr, {}});
}

Sequence& Sequence::SetLoops(int loops) {
    // A negative count means endless; 0 is raised to 1.
    _loops = loops < 0 ? -1 : std::max(loops, 1);
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    _onComplete = std::move(callback);
    return *this;
}

Sequence& Sequence::SetLink(const Object* owner) {
    // The flag tells no link from a dead owner, as an empty weak_ptr also reads as expired.
    _hasLink = owner != nullptr;
    _link = owner ? owner->AliveToken() : std::weak_ptr<void>();
    return *this;
}

void Sequence::Kill(bool complete) {
    if (!_active) return;
    if (!complete || LinkGone()) {
        _active = false;
        return;
    }
    // Jumps to the end of the current run; loops still to come are not played.
    _elapsed = std::max(_elapsed, _duration);
    if (RunSteps()) Finish();
}

void Sequence::Finish() {
    // Cleared before the callback, so a Kill from inside it returns at once.
    _active = false;
    _complete = true;
    if (auto onComplete = std::move(_onComplete)) Guarded("OnComplete", onComplete);
}

bool Sequence::RunSteps() {
    // Indexes, not iterators: a callback may append steps, which run here once they are due.
    for (size_t i = 0; i < _steps.size(); ++i) {
        Step& s = _steps[i];
        if (s.done) continue;
        if (s.start > _elapsed) break; // steps are kept in order of their start
        switch (s.kind) {
        case StepKind::Callback: {
            // Marked done, and the callback copied, before the call: an appended step can
            // reallocate _steps and leave s dangling.
            s.done = true;
            auto callback = s.callback;
            Guarded("callback", callback);
            break;
        }
        case StepKind::Interval:
            s.done = _elapsed >= s.start + s.duration;
            break;
        case StepKind::Tween: {
            Tween& tween = *s.tween;
            double t = s.duration > 0.0 ? std::min(1.0, (_elapsed - s.start) / s.duration) : 1.0;
            s.done = t >= 1.0;
            // A step whose target is gone is still marked done on time, so the sequence goes on.
            if (!tween.TargetAlive()) break;
            if (!s.captured) {
                // Advance clears only done between loops, so Begin runs once per step, not once
                // per loop.
                s.captured = true;
                Guarded("start", [&] { tween.Begin(); });
            }
            Guarded("update", [&] { tween.Apply(Evaluate(tween.GetEase(), static_cast<float>(t))); });
            break;
        }
        }
        if (!_active) return false;
    }
    return true;
}

void Sequence::Advance(double dt) {
    // A lost link ends the sequence without OnComplete, even while paused.
    if (LinkGone()) _active = false;
    if (!_active || _paused) return;
    _elapsed += dt;
    for (int run = 0;; ++run) {
        if (!RunSteps()) return;
        if (_elapsed < _duration) return;
        ++_completedLoops;
        if (_loops >= 0 && _completedLoops >= _loops) {
            Finish();
            return;
        }
        // The overshoot is carried over: with length 1 and loops to spare, an _elapsed of 2.5
        // plays two full runs and half of a third.
        _elapsed -= _duration;
        for (auto& s : _steps)
            s.done = false;
        // A run of no length plays once per frame rather than without end.
        if (_duration <= 0.0) return;
        if (run >= kMaxRunsPerFrame) {
            _elapsed = 0.0;
            return;
        }
    }
}

} // namespace Engine
