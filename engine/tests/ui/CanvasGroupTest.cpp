/*
 * Nests two canvas groups above an image and changes one setting at a time, to see how opacity,
 * raycasts and interaction pass down the hierarchy. The settings build on each other, so the order
 * of the steps matters.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/GameObject.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/Image.h>

using namespace Engine;

namespace {
using UiDataTest = TestSupport::RuntimeFixture;
} // namespace

TEST_F(UiDataTest, CanvasGroupsCombineDownTheHierarchy) {
    GameObject* outer = GameObject::Create("Outer");
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    GameObject* inner = GameObject::Create("Inner", &outer->transform());
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    GameObject* leaf = GameObject::Create("Leaf", &inner->transform());
    auto* image = leaf->AddComponent<Image>();

    outerGroup->Alpha(0.5f);
    innerGroup->Alpha(0.5f);
    // Alphas multiply on the way up: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(*leaf), 0.25f);
    EXPECT_TRUE(image->ReceivesRaycasts());

    outerGroup->BlocksRaycasts(false);
    outerGroup->Interactable(false);
    EXPECT_FALSE(image->ReceivesRaycasts());
    EXPECT_FALSE(CanvasGroup::InteractableInHierarchy(*leaf));

    // The walk up stops at the inner group: its own 0.5 is all that counts, and the outer group's
    // two refusals no longer reach the leaf.
    innerGroup->IgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaInHierarchy(*leaf), 0.5f);
    EXPECT_TRUE(image->ReceivesRaycasts());
    EXPECT_TRUE(CanvasGroup::InteractableInHierarchy(*leaf));

    innerGroup->IgnoreParentGroups(false);
    // The inner group listens to its parents again, and the outer one still has raycasts off, so
    // only its being disabled can let them through.
    outerGroup->Enabled(false);
    EXPECT_TRUE(image->ReceivesRaycasts()) << "a disabled group has no say";
    // The image's own flag is needed as well as the groups' consent.
    image->RaycastTarget(false);
    EXPECT_FALSE(image->ReceivesRaycasts());

    // Alpha is clamped when set, so values above 1 can't brighten what lies below.
    innerGroup->Alpha(7.f);
    EXPECT_FLOAT_EQ(innerGroup->Alpha(), 1.f);
}
