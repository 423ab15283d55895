#pragma once
// Starts the attribution and the social-network services when it is created, and receives the
// attribution's conversion data. Game time stands still while the social network hides the game;
// a show while the application is paused takes effect when it resumes.
// The services outlive any scene, so everything handed to them holds this component weakly: once
// it is destroyed, their calls reach nothing.
#include "Bootstrappers/IConversionDataReceiver.h"

#include <engine/core/Component.h>

namespace Bootstrappers {

class Bootstrapper : public Engine::Component, public IConversionDataReceiver {
public:
    void InitializeAttribution();
    // A service already started (an earlier Bootstrapper started it) hears an app activation, and
    // its hide notices come here from now on.
    void InitializeSocial();
    void InitCallback();
    void OnHideGame(bool isGameShown);

    void OnConversionDataSuccess(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    bool _showOnResume = false;
};

} // namespace Bootstrappers
