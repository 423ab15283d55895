/*
 * Implements the chainable setters of a tween and the two factories that tween a float or a
 * colour. Both factories pass through one template that checks the callbacks and builds a
 * ValueTween.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Exceptions.h"

namespace Engine {

// A negative or NaN duration fails the comparison and becomes zero.
Tween::Tween(float duration) : _duration(duration > 0.f ? duration : 0.f) {}

TweenPtr Tween::SetEase(Ease ease) {
    _ease = ease;
    // Needs a tween already owned by a shared_ptr, as those from Make are.
    return shared_from_this();
}

TweenPtr Tween::SetTarget(const Object* target) {
    _hasTarget = target != nullptr;
    // Only a weak token is kept, so the tween does not keep its target alive; _hasTarget still
    // tells a dead target from none.
    _target = target ? target->AliveToken() : std::weak_ptr<void>();
    return shared_from_this();
}

namespace {
template <class T>
TweenPtr Make(std::function<T()> getter, std::function<void(T)> setter, const T& end, float duration) {
    if (!getter || !setter) throw ArgumentException("A tween needs a getter and a setter");
    return std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
}
} // namespace

TweenPtr TweenTo(std::function<float()> getter, std::function<void(float)> setter, float end,
                 float duration) {
    return Make<float>(std::move(getter), std::move(setter), end, duration);
}

TweenPtr TweenTo(std::function<Color()> getter, std::function<void(Color)> setter, const Color& end,
                 float duration) {
    return Make<Color>(std::move(getter), std::move(setter), end, duration);
}

} // namespace Engine
