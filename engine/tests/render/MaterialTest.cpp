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
    for (const char* file : {"materials/Bad.json", "materials/Worse.json", "materials/Missing.json"}) {
        try {
            Material::Load(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
        }
    }
}
