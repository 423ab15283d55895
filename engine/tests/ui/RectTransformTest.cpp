/*
 * Lays out small trees of rectangles and reads them back in canvas units, screen pixels and local
 * space. A result depends on the screen size, the parent's rectangle and the nearest canvas above,
 * so the tests change these one after another and read the same rectangle again.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

using namespace Engine;

namespace {
using UiDataTest = TestSupport::RuntimeFixture;

// The position is the rectangle's lowest corner, not its pivot. The tolerance leaves room for
// rounding in the scale and anchor sums.
void ExpectRect(const Rect& r, glm::vec2 position, glm::vec2 size) {
    EXPECT_NEAR(r.position.x, position.x, 1e-3f);
    EXPECT_NEAR(r.position.y, position.y, 1e-3f);
    EXPECT_NEAR(r.size.x, size.x, 1e-3f);
    EXPECT_NEAR(r.size.y, size.y, 1e-3f);
}
} // namespace

TEST_F(UiDataTest, RectanglesFollowAnchorsPivotAndCanvasScale) {
    Canvas::ScreenSize({2160, 3840}); // twice the reference resolution
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* rootRect = root->AddComponent<RectTransform>();
    GameObject* panelGo = GameObject::Create("Panel", &root->transform());
    auto* panel = panelGo->AddComponent<RectTransform>();
    panel->AnchorMin({0, 0});
    panel->AnchorMax({1, 1});
    // With the anchors stretched over the parent, the size delta is added to the parent's size:
    // 1080 - 100 = 980 and 1920 - 100 = 1820. The pivot is left in the middle, so 50 units stay
    // free on each side.
    panel->SizeDelta({-100, -100});
    GameObject* badgeGo = GameObject::Create("Badge", &panelGo->transform());
    auto* badge = badgeGo->AddComponent<RectTransform>();
    badge->AnchorMin({1, 1});
    badge->AnchorMax({1, 1});
    badge->Pivot({1, 1});
    badge->SizeDelta({100, 50});
    // Both anchors sit on the panel's far corner (1030, 1870), so the pivot lands on (1020, 1860).
    // The pivot is the badge's own far corner: less its size of 100 by 50, the rectangle starts at
    // (920, 1810).
    badge->AnchoredPosition({-10, -10});

    ExpectRect(rootRect->CanvasRect(), {0, 0}, {1080, 1920});
    ExpectRect(panel->CanvasRect(), {50, 50}, {980, 1820});
    ExpectRect(badge->CanvasRect(), {920, 1810}, {100, 50});
    // Screen values are canvas values times the scale of 2.
    ExpectRect(badge->ScreenRect(), {1840, 3620}, {200, 100});
    // The local rectangle is measured from the pivot, so with the pivot on the far corner it lies
    // wholly on the negative side.
    ExpectRect(badge->LocalRect(), {-100, -50}, {100, 50});
    EXPECT_EQ(badge->ScreenPosition(), glm::vec2(2040, 3720));

    // The way back: 1000 pixels are 500 canvas units, and the anchor lies at x = 50 + 980 = 1030,
    // which leaves an anchored x of -530.
    badge->SetScreenPosition({1000, 500});
    EXPECT_NEAR(badge->ScreenPosition().x, 1000.f, 1e-3f);
    EXPECT_NEAR(badge->ScreenPosition().y, 500.f, 1e-3f);
    EXPECT_NEAR(badge->AnchoredPosition().x, 500.f - 1030.f, 1e-3f);
}

TEST_F(UiDataTest, RectangleWithoutCanvasIsLaidOutOnTheScreen) {
    // With no canvas above, canvas units are pixels and the screen is the parent. The size is
    // never set, so the expected 100 by 100 is the default.
    auto* rect = GameObject::Create("Loose")->AddComponent<RectTransform>();
    rect->AnchorMin({0, 0});
    rect->AnchorMax({0, 0});
    rect->Pivot({0, 0});
    rect->AnchoredPosition({10, 20});
    ExpectRect(rect->ScreenRect(), {10, 20}, {100, 100});
    EXPECT_EQ(rect->GetCanvas(), nullptr);
}

// A rectangle keeps what it found along the hierarchy only while the hierarchy stays as it was.
TEST_F(UiDataTest, ARectangleLaysOutInWhateverItsHierarchyHasBecome) {
    GameObject* root = GameObject::Create("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    GameObject* panelGo = GameObject::Create("Panel", &root->transform());
    auto* panel = panelGo->AddComponent<RectTransform>();
    panel->AnchorMin({0, 0});
    panel->AnchorMax({0, 0});
    panel->Pivot({0, 0});
    panel->AnchoredPosition({100, 200});
    GameObject* badgeGo = GameObject::Create("Badge", &panelGo->transform());
    auto* badge = badgeGo->AddComponent<RectTransform>();
    badge->AnchorMin({0, 0});
    badge->AnchorMax({0, 0});
    badge->Pivot({0, 0});
    badge->SizeDelta({10, 10});
    // The first read lets the badge keep what it finds along the hierarchy. Each later change has
    // to show through that.
    ExpectRect(badge->CanvasRect(), {100, 200}, {10, 10});
    EXPECT_EQ(badge->GetCanvas(), canvas);

    // The badge itself is untouched; its rectangle must move because its parent's did.
    panel->AnchoredPosition({300, 400});
    ExpectRect(badge->CanvasRect(), {300, 400}, {10, 10});

    Canvas::ScreenSize({2160, 3840}); // the canvas scales up, the badge with it
    EXPECT_FLOAT_EQ(badge->ScaleFactor(), 2.f);
    ExpectRect(badge->ScreenRect(), {600, 800}, {20, 20});
    Canvas::ScreenSize({1080, 1920});

    auto* inner = panelGo->AddComponent<Canvas>(); // the panel now fills the screen on its own
    inner->ScaleMode(CanvasScaleMode::ConstantPixelSize);
    inner->ScaleFactor(4.f);
    // The nearest canvas wins. As the panel now carries one, its anchored position no longer
    // counts, and the badge starts at the canvas's corner with a scale of 4.
    EXPECT_EQ(badge->GetCanvas(), inner);
    ExpectRect(badge->CanvasRect(), {0, 0}, {10, 10});
    EXPECT_FLOAT_EQ(badge->ScaleFactor(), 4.f);
    Destroy(inner);
    // Destroy takes effect at the end of a frame; a tick of zero length ends one without any time
    // passing.
    Runtime::Tick(0.f);
    EXPECT_EQ(badge->GetCanvas(), canvas);
    ExpectRect(badge->CanvasRect(), {300, 400}, {10, 10});

    badgeGo->transform().SetParent(&root->transform(), false); // straight onto the canvas
    // The badge's own anchored position is still zero, so without the panel's offset it lies in
    // the canvas's corner.
    ExpectRect(badge->CanvasRect(), {0, 0}, {10, 10});
    badgeGo->transform().SetParent(&panelGo->transform(), false);
    Destroy(panel); // an object without a rectangle of its own passes its parent's through
    Runtime::Tick(0.f);
    // The panel's object is still the parent, but its offset of (300, 400) went with its
    // rectangle, and the badge is laid out in the root's.
    ExpectRect(badge->CanvasRect(), {0, 0}, {10, 10});

    badgeGo->transform().SetParent(nullptr, false); // off every canvas: the screen in pixels
    EXPECT_EQ(badge->GetCanvas(), nullptr);
    badge->AnchoredPosition({5, 6});
    ExpectRect(badge->ScreenRect(), {5, 6}, {10, 10});
    // At scale 1, with anchor and pivot at zero, the screen point is the anchored position itself.
    badge->SetScreenPosition({50, 60});
    EXPECT_EQ(badge->AnchoredPosition(), glm::vec2(50, 60));
}

TEST_F(UiDataTest, AnObjectCarryingTheCanvasIsNeverMovedOntoAScreenPoint) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* rect = root->AddComponent<RectTransform>();
    // A rectangle that carries the canvas fills the screen, so no anchored position could bring it
    // to a point. The lookup returns empty and the setter leaves the position alone.
    EXPECT_FALSE(rect->AnchoredPositionAt({10, 10}).has_value());
    rect->SetScreenPosition({10, 10});
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(0, 0));
}
