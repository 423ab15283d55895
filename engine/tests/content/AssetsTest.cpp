// The one asset cache: shared by location, one type per file, emptied when asked.
#include "support/RuntimeFixture.h"

#include <engine/content/Assets.h>
#include <engine/core/Exceptions.h>
#include <engine/render/Animator.h>
#include <engine/render/Material.h>

using namespace Engine;

namespace {
using AssetsTest = TestSupport::RuntimeFixture;
} // namespace

// The steps build on each other: the type clash needs the material still cached from the first
// load, and the last check needs it gone.
TEST_F(AssetsTest, OneCacheHoldsEveryAssetByItsLocation) {
    Content().Write("materials/Outline.json",
                    R"({"shader": "Toon/Outline", "floats": {"_OutlineWidth": 0.6}})");
    auto outline = Assets::Load<Material>("materials/Outline.json");
    EXPECT_EQ(outline, Material::Load("materials/./Outline.json")) << "two spellings of one file share it";
    try {
        Assets::Load<AnimatorController>("materials/Outline.json");
        // Reached only if the load does not throw; without it the test would pass silently.
        ADD_FAILURE() << "loaded as a second type";
    } catch (const ContentException& e) {
        EXPECT_STREQ(e.what(), "materials/Outline.json: asset already loaded as a different type");
    }
    Assets::ClearCache();
    // The file is unchanged, so a different pointer can only come from a new load, not from new
    // content.
    EXPECT_NE(Material::Load("materials/Outline.json"), outline) << "cleared, the file is read afresh";
}
