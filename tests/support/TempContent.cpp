#include "support/TempContent.h"

#include <engine/content/Assets.h>
#include <engine/render/Animator.h>
#include <engine/render/Material.h>

namespace TestSupport {

TempContent::TempContent() : _previousRoot(Engine::Assets::ContentRoot()) {
    Engine::Assets::ContentRoot(Path());
}

TempContent::TempContent(const std::filesystem::path& copyOf) : TempContent() {
    CopyFrom(copyOf);
}

TempContent::~TempContent() {
    Engine::Assets::ContentRoot(_previousRoot);
    // Cached by path: a later folder may use the same names for other files.
    Engine::Material::ClearCache();
    Engine::AnimatorController::ClearCache();
}

} // namespace TestSupport
