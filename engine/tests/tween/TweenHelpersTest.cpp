/*
 * Plays the material and canvas group helpers side by side in one sequence and reads the values at
 * half time. The shared material asset is read as well, since the tweens must leave it as loaded.
 * Null arguments have to throw when the tween is made or appended, not later during a tick.
 */
#include "tween/TweenFixture.h"

#include <engine/content/Json.h>
#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/render/Material.h>
#include <engine/render/Renderer.h>
#include <engine/tween/Sequence.h>
#include <engine/tween/TweenHelpers.h>
#include <engine/ui/CanvasGroup.h>

#include <memory>

using namespace Engine;
using TweenTesting::TweenTest;

TEST_F(TweenTest, HelpersTweenMaterialCopiesAndCanvasGroups) {
    GameObject* go = GameObject::Create("Toilet");
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto asset = std::shared_ptr<const Material>(Material::FromJson("Outline", Json::parse(R"(
        {"floats": {"_OutlineWidth": 0.6}, "colors": {"_OutlineColor": [0, 0, 0, 0]}})")));
    renderer->SharedMaterials({asset});
    auto* group = go->AddComponent<CanvasGroup>();
    group->Alpha(0.f);

    auto seq = Sequence::Create();
    // Material() gives the renderer's own copy, and later calls give that same copy, so the checks
    // below read what the tween wrote: 0.6 + (2 - 0.6) * 0.5 = 1.3.
    seq->Append(DOFloat(renderer->Material(), "_OutlineWidth", 2.f, 1.f)->SetEase(Ease::Linear))
        .Join(DOColor(renderer->Material(), "_OutlineColor", {0, 1, 0, 1}, 1.f)->SetEase(Ease::Linear))
        .Join(DOFade(group, 1.f, 1.f)->SetEase(Ease::Linear));
    Runtime::Tick(0.5f);
    EXPECT_FLOAT_EQ(renderer->Material()->GetFloat("_OutlineWidth"), 1.3f);
    EXPECT_EQ(renderer->Material()->GetColor("_OutlineColor"), Color(0, 0.5f, 0, 0.5f));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FLOAT_EQ(asset->GetFloat("_OutlineWidth"), 0.6f);

    EXPECT_THROW(DOFade(nullptr, 1.f, 1.f), ArgumentException);
    EXPECT_THROW(seq->Append(nullptr), ArgumentException);
}
