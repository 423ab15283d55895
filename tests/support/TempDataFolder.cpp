#include "support/TempDataFolder.h"

#include <engine/core/Application.h>

namespace TestSupport {

TempDataFolder::TempDataFolder() {
    Engine::Application::PersistentDataPath(Path());
}

// The application keeps no getter for an override, and nothing else of its state outlives a test.
TempDataFolder::~TempDataFolder() {
    Engine::Application::Reset();
}

} // namespace TestSupport
