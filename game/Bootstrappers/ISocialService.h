#pragma once
// The social-network service, as the game uses it. It lives for the whole process and may cover
// the game with its own screens.
#include <functional>

namespace Bootstrappers {

class ISocialService {
public:
    using InitDelegate = std::function<void()>;
    // true when the game is shown again, false when the service hides it.
    using HideDelegate = std::function<void(bool isGameShown)>;

    virtual ~ISocialService() = default;

    virtual bool IsInitialized() const = 0;
    // onInitialized runs once the service has started or failed to (IsInitialized says which);
    // onHideGame whenever it hides or shows the game.
    virtual void Initialize(InitDelegate onInitialized, HideDelegate onHideGame) = 0;
    // Hands the hide and show notices to another receiver from now on.
    virtual void SetHideGameCallback(HideDelegate onHideGame) = 0;
    virtual void ActivateApp() = 0;
};

} // namespace Bootstrappers
