// The state hash follows what play depends on, to the millimetre, and nothing on the canvas.
#include "StateHash.h"
#include "Hash64.h"
#include "support/RuntimeFixture.h"

#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/ui/Canvas.h>

namespace {

class StateHashTest : public TestSupport::RuntimeFixture {};

TEST_F(StateHashTest, FollowsObjectsByTheMillimetreAndTheGeneratorButNotTheCanvas) {
    Engine::GameObject* toilet = Engine::GameObject::Create("Toilet");
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    // The label is a child of the canvas, so the test also covers objects below the canvas and not
    // just the canvas object itself.
    Engine::GameObject* label = Engine::GameObject::Create("Label", &canvas->transform());
    const uint64_t start = App::StateHash();
    // Taking the hash must not change the state it reads, or two calls in a row would differ.
    EXPECT_EQ(App::StateHash(), start);

    // 0.0004 is 0.4 mm, which rounds to 0, the same as the starting position.
    toilet->transform().Position({0.0004f, 0.f, 0.f});
    EXPECT_EQ(App::StateHash(), start) << "under half a millimetre";
    canvas->transform().Position({3.f, 0.f, 0.f});
    label->transform().Position({0.f, 5.f, 0.f});
    label->SetActive(false);
    EXPECT_EQ(App::StateHash(), start) << "the canvas follows the screen";

    toilet->transform().Position({0.002f, 0.f, 0.f});
    // Each later hash is compared with the one taken just before its change, so every inequality
    // rests on a single cause: the move, then the hiding, then the generator.
    const uint64_t moved = App::StateHash();
    EXPECT_NE(moved, start);
    toilet->SetActive(false);
    const uint64_t hidden = App::StateHash();
    EXPECT_NE(hidden, moved);
    Engine::Random::Next();
    EXPECT_NE(App::StateHash(), hidden);
}

TEST(Hash64, IsFnv1aOverFixedWidthFieldsAndPrintsSixteenDigits) {
    // FNV-1a's published value for "a".
    EXPECT_EQ(App::Hash64().Bytes("a", 1).Value(), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(App::HexDigits(0xaf63dc4c8601ec8cULL), "af63dc4c8601ec8c");
    // Small values are padded with leading zeros to the full sixteen digits.
    EXPECT_EQ(App::HexDigits(1), "0000000000000001");
    // Lengths go in first: the same letters split otherwise hash apart.
    EXPECT_NE(App::Hash64().Text("ab").Text("c").Value(), App::Hash64().Text("a").Text("bc").Value());
    // 1000.4 and 999.6 both round to 1000, where cutting off the fraction would give 1000 and 999.
    // Below, 1000.6 rounds up to 1001 and so differs.
    EXPECT_EQ(App::Hash64().Millis(1.0004f).Value(), App::Hash64().Millis(0.9996f).Value());
    EXPECT_NE(App::Hash64().Millis(1.0006f).Value(), App::Hash64().Millis(1.f).Value());
}

} // namespace
