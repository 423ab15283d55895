// What a renderer's materials ask the scene pass for: the colour, the texture and the outline.
#include <frontend/scene/ScenePass.h>

#include <engine/content/Json.h>
#include <engine/render/Material.h>

#include <gtest/gtest.h>

using Engine::Material;
using Frontend::Scene::LookOf;

// Materials are parsed from JSON and handed to LookOf as one renderer's list, which it folds into
// a single look. Colour is settled by list order and outline by width, so one material can win the
// first and lose the second. Null entries and an empty list are valid input.
TEST(SurfaceLook, TheFirstColouredMaterialColoursAndTheWidestOutlineWins) {
    auto outline = Material::FromJson("Outline", Engine::Json::parse(R"({"floats": {"_OutlineWidth": 0.6},
                                                                        "colors": {"_OutlineColor": [0, 0, 0, 1]}})"));
    auto body = Material::FromJson("Body", Engine::Json::parse(R"({"colors": {"_Color": [0.2, 0.4, 0.6, 1]},
                                                                  "textures": {"_MainTex": "sprites/Tiles.png"}})"));
    auto selected = Material::FromJson("Selected", Engine::Json::parse(R"({"floats": {"_OutlineWidth": 2.0},
        "colors": {"_Color": [1, 0, 0, 1], "_OutlineColor": [0, 1, 0, 1]}})"));
    // The first material has no _Color and is passed over, so the second gives the colour. The
    // third's red comes too late, but its width of 2 beats 0.6 and brings its own green outline
    // colour.
    auto look = LookOf({outline.get(), body.get(), selected.get()});
    EXPECT_EQ(look.color, glm::vec4(0.2f, 0.4f, 0.6f, 1.f));
    EXPECT_EQ(look.texture, "sprites/Tiles.png");
    EXPECT_FLOAT_EQ(look.outlineWidth, 2.f);
    EXPECT_EQ(look.outlineColor, glm::vec4(0, 1, 0, 1));

    auto plain = LookOf({outline.get(), nullptr});
    EXPECT_EQ(plain.color, glm::vec4(1.f)) << "no colour draws white";
    EXPECT_TRUE(plain.texture.empty());
    EXPECT_FLOAT_EQ(plain.outlineWidth, 0.6f);
    EXPECT_EQ(LookOf({}).outlineWidth, 0.f);
}
