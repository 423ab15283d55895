#pragma once
// The social network without a network: it logs every call at info level, starts at once and
// successfully, and never covers the game.
#include "Bootstrappers/ISocialService.h"

namespace Bootstrappers {

class OfflineSocialService : public ISocialService {
public:
    bool IsInitialized() const override { return _initialized; }
    void Initialize(InitDelegate onInitialized, HideDelegate onHideGame) override;
    void SetHideGameCallback(HideDelegate onHideGame) override;
    void ActivateApp() override;

private:
    bool _initialized = false;
};

} // namespace Bootstrappers
