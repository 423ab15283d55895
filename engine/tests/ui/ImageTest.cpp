/*
 * Checks that an image's fill amount is kept between 0 and 1 whatever is set.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/GameObject.h>
#include <engine/ui/Image.h>

#include <cmath>
#include <utility>

using namespace Engine;

namespace {
using UiDataTest = TestSupport::RuntimeFixture;
} // namespace

TEST_F(UiDataTest, FillAmountStaysInRange) {
    auto* image = GameObject::Create("Bar")->AddComponent<Image>();
    // NaN compares false with everything, so an ordinary clamp can let it through; it has to come
    // out as 0.
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {1.5f, 1.f}, {-0.2f, 0.f}, {NAN, 0.f}, {1.f, 1.f}};
    for (auto [in, out] : cases) {
        image->FillAmount(in);
        EXPECT_FLOAT_EQ(image->FillAmount(), out) << in;
    }
}
