// A filled image covers the part its fill amount shows, from the origin its settings name.
#include "support/RuntimeFixture.h"

#include <frontend/ui/ImageShape.h>

#include <engine/core/GameObject.h>
#include <engine/ui/Image.h>

#include <glm/common.hpp>

using namespace Frontend::Ui;
using Engine::FillMethod;
using Engine::ImageType;
using Engine::Rect;

namespace {
// Images are turned into triangles by ImageTriangles, and the tests judge the result by its area
// and centre of mass. Area alone would accept the right amount on the wrong side, and the centre
// alone would accept a wrong amount placed evenly. Neither depends on how the shape is cut into
// triangles. FitAspect is checked separately, with plain rectangles.
class ImageShapeTest : public TestSupport::RuntimeFixture {
protected:
    // The defaults start at origin 0 and run clockwise, so calls that don't care about direction
    // can leave them out.
    Engine::Image* MakeImage(FillMethod method, float amount, int origin = 0, bool clockwise = true) {
        auto* image = Engine::GameObject::Create("image")->AddComponent<Engine::Image>();
        image->Type(ImageType::Filled);
        image->FillMethod(method);
        image->FillAmount(amount);
        image->FillOrigin(origin);
        image->FillClockwise(clockwise);
        return image;
    }
    // The middle of everything the triangles cover, weighted by area.
    static glm::vec2 Centroid(const std::vector<Frontend::Gl::BatchVertex>& t) {
        glm::vec2 sum(0.f);
        float total = 0.f;
        // Adding 2 to the index, rather than subtracting from the unsigned size, keeps an empty
        // list from wrapping round.
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            float a = Area({t[i], t[i + 1], t[i + 2]});
            // A triangle's centre is the mean of its corners, and its area is its weight, so many
            // small slivers count no more than one large piece.
            sum += (t[i].position + t[i + 1].position + t[i + 2].position) / 3.f * a;
            total += a;
        }
        // An empty or flat list has no area to divide by and gives the origin.
        return total > 0.f ? sum / total : glm::vec2(0.f);
    }
    // The sides differ, so a mix-up of width and height shows in the results.
    const Rect rect{{0.f, 0.f}, {200.f, 100.f}};
};
} // namespace

TEST_F(ImageShapeTest, FillsCoverTheirShareFromTheirOrigin) {
    const struct {
        const char* name;
        FillMethod method;
        float amount;
        int origin;
        bool clockwise;
        float share;
        glm::vec2 centroid; // as fractions of the rectangle
    } cases[] = {
        {"a bar from the left", FillMethod::Horizontal, 0.25f, 0, true, 0.25f, {0.125f, 0.5f}},
        {"a bar from the right", FillMethod::Horizontal, 0.25f, 1, true, 0.25f, {0.875f, 0.5f}},
        {"a bar from the bottom", FillMethod::Vertical, 0.5f, 0, true, 0.5f, {0.5f, 0.25f}},
        {"a bar from the top", FillMethod::Vertical, 0.5f, 1, true, 0.5f, {0.5f, 0.75f}},
        {"half a turn clockwise from the bottom", FillMethod::Radial360, 0.5f, 0, true, 0.5f, {0.25f, 0.5f}},
        {"half a turn anticlockwise from the bottom", FillMethod::Radial360, 0.5f, 0, false, 0.5f, {0.75f, 0.5f}},
        {"half a turn clockwise from the top", FillMethod::Radial360, 0.5f, 2, true, 0.5f, {0.75f, 0.5f}},
        {"a full turn", FillMethod::Radial360, 1.f, 0, true, 1.f, {0.5f, 0.5f}},
        {"a full half-disc on the bottom edge", FillMethod::Radial180, 1.f, 0, true, 1.f, {0.5f, 0.5f}},
        {"a corner's full quarter", FillMethod::Radial90, 1.f, 0, true, 1.f, {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto triangles = ImageTriangles(*MakeImage(c.method, c.amount, c.origin, c.clockwise), rect, glm::vec4(1.f));
        // A quarter bar covers 50 x 100 = 5000 of 20000, a share of 0.25.
        EXPECT_NEAR(Area(triangles) / (rect.size.x * rect.size.y), c.share, 0.01f);
        // The same bar from the left has its centre at (25, 50), which divides to (0.125, 0.5).
        glm::vec2 centroid = Centroid(triangles) / rect.size;
        EXPECT_NEAR(centroid.x, c.centroid.x, 0.03f);
        EXPECT_NEAR(centroid.y, c.centroid.y, 0.03f);
    }
}

TEST_F(ImageShapeTest, NothingShowsAtFillZeroAndTextureCoordinatesFollowTheRectangle) {
    // A fill of zero must give no triangles at all, for a radial as well as a straight fill.
    EXPECT_TRUE(ImageTriangles(*MakeImage(FillMethod::Radial360, 0.f), rect, glm::vec4(1.f)).empty());
    EXPECT_TRUE(ImageTriangles(*MakeImage(FillMethod::Horizontal, 0.f), rect, glm::vec4(1.f)).empty());

    auto* simple = Engine::GameObject::Create("simple")->AddComponent<Engine::Image>();
    simple->FillAmount(0.f); // ignored: a simple image always shows whole
    auto triangles = ImageTriangles(*simple, rect, {1, 0, 0, 1});
    EXPECT_NEAR(Area(triangles), rect.size.x * rect.size.y, 1e-3f);
    for (const auto& v : triangles) {
        glm::vec2 f = v.position / rect.size;
        EXPECT_NEAR(v.uv.x, f.x, 1e-5f);
        // Positions grow upward while v grows downward, so the bottom edge has v = 1 and the top
        // edge v = 0.
        EXPECT_NEAR(v.uv.y, 1.f - f.y, 1e-5f) << "picture rows run from the top";
        EXPECT_EQ(v.color, glm::vec4(1, 0, 0, 1));
    }
}

TEST(ImageAspect, APictureIsFittedAboutTheCentre) {
    // The scale is the smaller of 200 / 50 = 4 and 100 / 50 = 2. The picture becomes 100 x 100,
    // and the spare 100 of width is split into 50 on each side.
    Rect fitted = FitAspect({{0, 0}, {200, 100}}, {50, 50});
    EXPECT_EQ(fitted, (Rect{{50, 0}, {100, 100}}));
    // Here height limits the scale to 2.5, giving 50 x 100 with 25 free on each side.
    Rect tall = FitAspect({{0, 0}, {100, 100}}, {20, 40});
    EXPECT_EQ(tall, (Rect{{25, 0}, {50, 100}}));
    // A picture without a size has no aspect to keep, so the box comes back unchanged.
    EXPECT_EQ(FitAspect({{0, 0}, {10, 10}}, {0, 0}), (Rect{{0, 0}, {10, 10}}));
}
