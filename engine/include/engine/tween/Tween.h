#pragma once
// A timed change of one value from wherever it is when the change begins to an end value,
// played as a step of a Sequence (Sequence.h). Values are read and written through a getter and
// a setter, so anything can be tweened; TweenHelpers.h has the common targets.
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace Engine {

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Seconds; negative or not-a-number durations count as 0 (the end value at once).
    float Duration() const { return _duration; }
    Ease GetEase() const { return _ease; }
    // OutQuad unless set.
    std::shared_ptr<Tween> SetEase(Ease ease);
    // Once the object is destroyed the tween reads and writes nothing more.
    std::shared_ptr<Tween> SetTarget(const Object* target);
    // False once the target set with SetTarget has been destroyed.
    bool TargetAlive() const { return !_hasTarget || !_target.expired(); }

protected:
    explicit Tween(float duration);

private:
    friend class Sequence;
    // Reads the value to start from; called when the tween's step begins.
    virtual void Begin() = 0;
    // Writes the value at an eased progress in 0..1 (exactly the end value at 1).
    virtual void Apply(float progress) = 0;

    float _duration = 0.f;
    Ease _ease = Ease::OutQuad;
    std::weak_ptr<void> _target;
    bool _hasTarget = false;
    bool _inSequence = false;
};

using TweenPtr = std::shared_ptr<Tween>;

// A tween of a value that can be blended linearly (float, glm vectors, colours).
template <class T> class ValueTween final : public Tween {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : Tween(duration), _getter(std::move(getter)), _setter(std::move(setter)), _start(end), _end(end) {}

    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

private:
    void Begin() override { _start = _getter(); }
    void Apply(float progress) override {
        _setter(progress >= 1.f ? _end : _start + (_end - _start) * progress);
    }

    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _start;
    T _end;
};

TweenPtr TweenTo(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
TweenPtr TweenTo(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                 float duration);

} // namespace Engine
