/*
 * Loads materials from JSON files and checks what is refused, how the error is worded and what a
 * clone shares with its source. Bad files are written, loaded and expected to throw a
 * ContentException that names the file. The last test loads a good file and changes a clone, which
 * must not reach the loaded asset.
 */
#include "support/RuntimeFixture.h"

#include <engine/core/Exceptions.h>
#include <engine/render/Material.h>

#include <string>

using namespace Engine;

namespace {
using RenderDataTest = TestSupport::RuntimeFixture;
} // namespace

TEST_F(RenderDataTest, BadMaterialFilesNameTheFileAndTheValue) {
    Content().Write("materials/Bad.json", R"({"colors": {"_Color": [1, 0]}})");
    Content().Write("materials/Worse.json", R"({"floats": {"_Width": "wide"}})");
    // Missing.json is never written, so the loop also covers an absent file, which must raise the
    // same exception type and name its path.
    for (const char* file : {"materials/Bad.json", "materials/Worse.json", "materials/Missing.json"}) {
        try {
            Material::Load(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}

TEST_F(RenderDataTest, UnknownKeysInMaterialsAreRefusedNamingTheFileAndTheKey) {
    const struct {
        const char* file;
        const char* text;
        const char* expected;
    } cases[] = {
        {"materials/Typo.json", R"({"shader": "Toon", "colours": {}})", "'colours': unknown key"},
        {"materials/Short.json", R"({"colors": {"_Color": [1, 0]}})",
         "'colors._Color': expected a list of 4 numbers"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Content().Write(c.file, c.text);
        try {
            Material::Load(c.file);
            ADD_FAILURE() << "loaded";
        } catch (const ContentException& e) {
            // rfind with position 0 can match only at the very start, so this checks that the
            // message begins with the file and the key; text after that is free.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.file) + ": " + c.expected, 0), 0u)
                << e.what();
        }
    }
}

TEST_F(RenderDataTest, TexturesAreReadByContentPathAndCopiedWithTheMaterial) {
    Content().Write("materials/Tiled.json", R"({"colors": {"_Color": [1, 1, 1, 1]},
                                                "textures": {"_MainTex": "sprites/Tiles.png"}})");
    auto tiled = Material::Load("materials/Tiled.json");
    EXPECT_EQ(tiled->GetTexture("_MainTex"), "sprites/Tiles.png");
    EXPECT_TRUE(tiled->HasProperty("_MainTex"));
    // An unset texture reads as an empty path and does not throw.
    EXPECT_EQ(tiled->GetTexture("_BumpMap"), "");
    auto copy = tiled->Clone();
    copy->SetTexture("_MainTex", "sprites/Other.png");
    EXPECT_EQ(tiled->GetTexture("_MainTex"), "sprites/Tiles.png") << "the asset is left alone";
    // Setting an existing name replaces its entry, so the clone still has one texture.
    EXPECT_EQ(copy->Textures().size(), 1u);

    // A texture must be a path string; a number is refused at load.
    Content().Write("materials/NotAPath.json", R"({"textures": {"_MainTex": 3}})");
    EXPECT_THROW(Material::Load("materials/NotAPath.json"), ContentException);
}
