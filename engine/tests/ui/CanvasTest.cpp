/*
 * Puts one canvas through several screen sizes and match values and compares its scale and size
 * with worked numbers, then tries a constant scale, a zero factor and an empty screen. The screen
 * size is shared by all canvases, so the last step checks that Reset restores it.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/ui/Canvas.h>

#include <cmath>

using namespace Engine;

namespace {
using UiDataTest = TestSupport::RuntimeFixture;
} // namespace

TEST_F(UiDataTest, CanvasScalesAgainstItsReferenceResolution) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // Match 0 follows the width, 1 the height, and values between blend the two ratios as powers:
    // 2160x960 has ratios 2 and 0.5, and sqrt(2 * 0.5) = 1, where a plain average would give 1.25.
    const Case cases[] = {
        {{1080, 1920}, 0.f, 1.f}, {{540, 960}, 0.f, 0.5f},  {{1080, 960}, 0.f, 1.f},
        {{1080, 960}, 1.f, 0.5f}, {{2160, 960}, 0.5f, 1.f}, {{2160, 1920}, 0.5f, std::sqrt(2.f)},
    };
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    for (const auto& c : cases) {
        Canvas::ScreenSize(c.screen);
        canvas->MatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
        // The size is in canvas units: 540 pixels at scale 0.5 are 1080 units wide.
        EXPECT_NEAR(canvas->Size().x, c.screen.x / c.scale, 1e-2f);
    }
    canvas->ScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas->ScaleFactor(3.f);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 3.f);
    canvas->ScaleFactor(0.f);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.f) << "a zero factor would divide by zero";
    EXPECT_THROW(Canvas::ScreenSize({0, 100}), ArgumentException);

    Runtime::Reset();
    EXPECT_EQ(Canvas::ScreenSize(), glm::vec2(1080, 1920));
}
