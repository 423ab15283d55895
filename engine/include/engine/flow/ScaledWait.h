#pragma once
// A wait in game time that runs at a rate read every frame, so that a change of rate (a
// booster's multiplier) takes effect in the middle of a wait.
//
//   co_await Engine::WaitScaledSeconds(delay, [this] { return _multiplier->Speed(); });
#include "engine/flow/Routine.h"
#include "engine/flow/Time.h"

#include <functional>
#include <type_traits>

namespace Engine {

// Each frame adds Time::DeltaTime() x rate() (1 without a rate) to the time spent, hands the sum
// to onElapsed and waits for the next frame, until the sum reaches seconds. The frame the wait
// starts in is the first one counted; a wait of zero seconds or less ends at once.
Routine WaitScaledSeconds(float seconds, std::function<float()> rate = nullptr,
                          std::function<void(float)> onElapsed = nullptr);

namespace detail {
template <class T> inline constexpr bool IsStdFunction = false;
template <class R, class... A> inline constexpr bool IsStdFunction<std::function<R(A...)>> = true;
template <class F> concept PlainCallable = std::is_class_v<F> && !IsStdFunction<F>;
} // namespace detail

// The same wait with both callables given as they are (lambdas): thousands of waits run each
// frame, and this one keeps them in its own frame and calls them directly.
template <detail::PlainCallable Rate, detail::PlainCallable OnElapsed>
requires std::is_invocable_r_v<float, Rate&> && std::is_invocable_v<OnElapsed&, float>
Routine WaitScaledSeconds(float seconds, Rate rate, OnElapsed onElapsed) {
    float elapsed = 0.f;
    while (elapsed < seconds) {
        elapsed += Time::DeltaTime() * rate();
        onElapsed(elapsed);
        co_await NextFrame{};
    }
}

} // namespace Engine
