/*
 * Checks the easing curves directly through Evaluate, at both ends and at the midpoint, then plays
 * one tween with no ease set in a sequence to see which curve it gets.
 */
#include "tween/TweenFixture.h"

#include <engine/core/Runtime.h>
#include <engine/tween/Ease.h>
#include <engine/tween/Sequence.h>
#include <engine/tween/Tween.h>

#include <cmath>

using namespace Engine;
using TweenTesting::TweenTest;

TEST_F(TweenTest, EasesAreExactAtTheEnds) {
    struct Case {
        Ease ease;
        float half;
    };
    const Case cases[] = {{Ease::Linear, 0.5f},
                          {Ease::InQuad, 0.25f},
                          {Ease::OutQuad, 0.75f},
                          {Ease::InOutQuad, 0.5f},
                          {Ease::InCubic, 0.125f},
                          {Ease::OutCubic, 0.875f},
                          {Ease::InOutCubic, 0.5f},
                          {Ease::InSine, 1.f - std::sqrt(0.5f)},
                          {Ease::OutSine, std::sqrt(0.5f)},
                          {Ease::InOutSine, 0.5f}};
    for (const auto& c : cases) {
        EXPECT_EQ(Evaluate(c.ease, 0.f), 0.f);
        EXPECT_EQ(Evaluate(c.ease, 1.f), 1.f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-6f) << static_cast<int>(c.ease);
    }
    // An in-out ease squeezes its in curve into the first half: 0.5 * (2 * 0.25)^2 = 0.125. The
    // midpoint alone could not tell it from Linear, which also gives 0.5 there.
    EXPECT_NEAR(Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);

    float x = 0.f;
    auto seq = Sequence::Create();
    // No SetEase here: at half time OutQuad gives 1 - 0.5 * 0.5 = 0.75, where Linear would give
    // 0.5.
    seq->Append(TweenTo([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f));
    Runtime::Tick(0.5f);
    EXPECT_FLOAT_EQ(x, 0.75f) << "OutQuad is the default";
}
