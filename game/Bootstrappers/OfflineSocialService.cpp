#include "Bootstrappers/OfflineSocialService.h"

#include <engine/core/Log.h>

namespace Bootstrappers {

// It never covers the game, so the hide notices are never given.
void OfflineSocialService::Initialize(InitDelegate onInitialized, HideDelegate) {
    Engine::Log::Info("[Social] Initialize: offline");
    _initialized = true;
    if (onInitialized) onInitialized();
}

void OfflineSocialService::SetHideGameCallback(HideDelegate) {
    Engine::Log::Info("[Social] SetHideGameCallback");
}

void OfflineSocialService::ActivateApp() {
    Engine::Log::Info("[Social] ActivateApp");
}

} // namespace Bootstrappers
