#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>
#include <engine/core/Runtime.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {
class UiDataTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }

    static void ExpectRect(const Rect& r, glm::vec2 position, glm::vec2 size) {
        EXPECT_NEAR(r.position.x, position.x, 1e-3f);
        EXPECT_NEAR(r.position.y, position.y, 1e-3f);
        EXPECT_NEAR(r.size.x, size.x, 1e-3f);
        EXPECT_NEAR(r.size.y, size.y, 1e-3f);
    }
};
} // namespace

TEST_F(UiDataTest, CanvasScalesAgainstItsReferenceResolution) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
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

TEST_F(UiDataTest, RectanglesFollowAnchorsPivotAndCanvasScale) {
    Canvas::ScreenSize({2160, 3840}); // twice the reference resolution
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto* rootRect = root->AddComponent<RectTransform>();
    GameObject* panelGo = GameObject::Create("Panel", &root->transform());
    auto* panel = panelGo->AddComponent<RectTransform>();
    panel->AnchorMin({0, 0});
    panel->AnchorMax({1, 1});
    panel->SizeDelta({-100, -100});
    GameObject* badgeGo = GameObject::Create("Badge", &panelGo->transform());
    auto* badge = badgeGo->AddComponent<RectTransform>();
    badge->AnchorMin({1, 1});
    badge->AnchorMax({1, 1});
    badge->Pivot({1, 1});
    badge->SizeDelta({100, 50});
    badge->AnchoredPosition({-10, -10});

    ExpectRect(rootRect->CanvasRect(), {0, 0}, {1080, 1920});
    ExpectRect(panel->CanvasRect(), {50, 50}, {980, 1820});
    ExpectRect(badge->CanvasRect(), {920, 1810}, {100, 50});
    ExpectRect(badge->ScreenRect(), {1840, 3620}, {200, 100});
    ExpectRect(badge->LocalRect(), {-100, -50}, {100, 50});
    EXPECT_EQ(badge->ScreenPosition(), glm::vec2(2040, 3720));

    badge->SetScreenPosition({1000, 500});
    EXPECT_NEAR(badge->ScreenPosition().x, 1000.f, 1e-3f);
    EXPECT_NEAR(badge->ScreenPosition().y, 500.f, 1e-3f);
    EXPECT_NEAR(badge->AnchoredPosition().x, 500.f - 1030.f, 1e-3f);
}

TEST_F(UiDataTest, RectangleWithoutCanvasIsLaidOutOnTheScreen) {
    auto* rect = GameObject::Create("Loose")->AddComponent<RectTransform>();
    rect->AnchorMin({0, 0});
    rect->AnchorMax({0, 0});
    rect->Pivot({0, 0});
    rect->AnchoredPosition({10, 20});
    ExpectRect(rect->ScreenRect(), {10, 20}, {100, 100});
    EXPECT_EQ(rect->GetCanvas(), nullptr);
}

TEST_F(UiDataTest, FillAmountStaysInRange) {
    auto* image = GameObject::Create("Bar")->AddComponent<Image>();
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {1.5f, 1.f}, {-0.2f, 0.f}, {NAN, 0.f}, {1.f, 1.f}};
    for (auto [in, out] : cases) {
        image->FillAmount(in);
        EXPECT_FLOAT_EQ(image->FillAmount(), out) << in;
    }
}

TEST_F(UiDataTest, CanvasGroupsCombineDownTheHierarchy) {
    GameObject* outer = GameObject::Create("Outer");
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    GameObject* inner = GameObject::Create("Inner", &outer->transform());
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    GameObject* leaf = GameObject::Create("Leaf", &inner->transform());
    auto* image = leaf->AddComponent<Image>();

    outerGroup->Alpha(0.5f);
    innerGroup->Alpha(0.5f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(*leaf), 0.25f);
    EXPECT_TRUE(image->ReceivesRaycasts());

    outerGroup->BlocksRaycasts(false);
    outerGroup->Interactable(false);
    EXPECT_FALSE(image->ReceivesRaycasts());
    EXPECT_FALSE(CanvasGroup::InteractableInHierarchy(*leaf));

    innerGroup->IgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(*leaf), 0.5f);
    EXPECT_TRUE(image->ReceivesRaycasts());
    EXPECT_TRUE(CanvasGroup::InteractableInHierarchy(*leaf));

    innerGroup->IgnoreParentGroups(false);
    outerGroup->Enabled(false);
    EXPECT_TRUE(image->ReceivesRaycasts()) << "a disabled group has no say";
    image->RaycastTarget(false);
    EXPECT_FALSE(image->ReceivesRaycasts());

    innerGroup->Alpha(7.f);
    EXPECT_FLOAT_EQ(innerGroup->Alpha(), 1.f);
}
