#include "support/TempContent.h"

#include <engine/content/Assets.h>

namespace TestSupport {

TempContent::TempContent() : _previousRoot(Engine::Assets::ContentRoot()) {
    Engine::Assets::ContentRoot(Path());
}

TempContent::TempContent(const std::filesystem::path& copyOf) : TempContent() {
    CopyFrom(copyOf);
}

// Setting the root empties the asset cache: a later folder may use the same names for other files.
TempContent::~TempContent() {
    Engine::Assets::ContentRoot(_previousRoot);
}

} // namespace TestSupport
