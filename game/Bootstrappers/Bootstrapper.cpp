/*
 * Connects a scene component to two process-wide services as it wakes, attribution first and
 * social second. The social service calls back through hooks that look the component up anew on
 * each call, and its hide notices drive the global time scale. One flag ties those notices to the
 * application's pause, carrying a held-back show over to the resume.
 */
#include "Bootstrappers/Bootstrapper.h"

#include "Bootstrappers/IAttributionService.h"
#include "Bootstrappers/ISocialService.h"
#include "Bootstrappers/StartupServices.h"

#include <engine/core/Application.h>
#include <engine/core/Log.h>
#include <engine/core/Ref.h>
#include <engine/core/SystemInfo.h>
#include <engine/flow/Time.h>

namespace Bootstrappers {

namespace {
ISocialService::InitDelegate InitHook(Engine::Ref<Bootstrapper> self) {
    return [self] {
        if (Bootstrapper* b = self.Get()) b->InitCallback();
    };
}

ISocialService::HideDelegate HideHook(Engine::Ref<Bootstrapper> self) {
    return [self](bool isGameShown) {
        if (Bootstrapper* b = self.Get()) b->OnHideGame(isGameShown);
    };
}
} // namespace

void Bootstrapper::Awake() {
    InitializeAttribution();
    InitializeSocial();
}

void Bootstrapper::InitializeAttribution() {
    IAttributionService& attribution = StartupServices::Attribution();
    attribution.SetDebugLogging(false);
    attribution.Initialize(StartupServices::DeveloperKey(), "", Engine::Ref<IConversionDataReceiver>(this));
    // Set between Initialize and Start, so the id is in place when the service starts.
    attribution.SetCustomerUserId(Engine::SystemInfo::DeviceUniqueIdentifier());
    attribution.Start();
}

void Bootstrapper::InitializeSocial() {
    ISocialService& social = StartupServices::Social();
    // This path never passes the init hook, so the activation InitCallback would make happens
    // here.
    if (social.IsInitialized()) {
        social.ActivateApp();
        social.SetHideGameCallback(HideHook(this));
        return;
    }
    social.Initialize(InitHook(this), HideHook(this));
}

// The hook carries no result, so success is read from the service itself.
void Bootstrapper::InitCallback() {
    ISocialService& social = StartupServices::Social();
    if (social.IsInitialized())
        social.ActivateApp();
    else
        Engine::Log::Warning("Failed to Initialize the Facebook SDK");
}

// Each notice overwrites the flag, so the last one before the resume decides: while paused, a show
// then a hide leaves it false and the scale at 0, and the resume keeps game time stopped.
void Bootstrapper::OnHideGame(bool isGameShown) {
    // The player's pause outranks the social network's show: game time comes back on resume.
    _showOnResume = isGameShown && Engine::Application::IsPaused();
    if (_showOnResume) return;
    Engine::Time::TimeScale(isGameShown ? 1.f : 0.f);
}

void Bootstrapper::OnApplicationPause(bool paused) {
    // Without a held-back show, a resume leaves the time scale alone.
    if (paused || !_showOnResume) return;
    _showOnResume = false;
    Engine::Time::TimeScale(1.f);
}

// Success data goes to the engine's log too; the other three handlers write only to the service's.
void Bootstrapper::OnConversionDataSuccess(const std::string& conversionData) {
    Engine::Log::Info("onConversionDataSuccess");
    Engine::Log::Info("conversionDataText:\n" + conversionData);
    StartupServices::Attribution().WriteLog("didReceiveConversionData", conversionData);
}

void Bootstrapper::OnConversionDataFail(const std::string& error) {
    StartupServices::Attribution().WriteLog("didReceiveConversionDataWithError", error);
}

void Bootstrapper::OnAppOpenAttribution(const std::string& attributionData) {
    StartupServices::Attribution().WriteLog("onAppOpenAttribution", attributionData);
}

void Bootstrapper::OnAppOpenAttributionFailure(const std::string& error) {
    StartupServices::Attribution().WriteLog("onAppOpenAttributionFailure", error);
}

} // namespace Bootstrappers
