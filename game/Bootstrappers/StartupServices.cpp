/*
 * Keeps one set of services in a function-local static and fills it on demand. The three accessors
 * go through Ready, which calls SetUp when a service is missing; SetUp builds the offline pair and
 * stores it through Use, the one place that fills the set. Reset empties the set, so the next
 * access builds it again.
 */
#include "Bootstrappers/StartupServices.h"

#include "Bootstrappers/AttributionKey.h"
#include "Bootstrappers/OfflineAttributionService.h"
#include "Bootstrappers/OfflineSocialService.h"

#include <engine/core/Log.h>
#include <engine/core/Runtime.h>

#include <utility>

namespace Bootstrappers {

namespace {
struct Services {
    std::unique_ptr<IAttributionService> attribution;
    std::unique_ptr<ISocialService> social;
    std::string developerKey;
};

Services& Installed() {
    // The initialiser runs once per process, so the reset hook is added once; Reset assigns an
    // empty set to the same object and does not add it again.
    static Services s = [] {
        Engine::Runtime::AddResetHook([] { StartupServices::Reset(); });
        return Services{};
    }();
    return s;
}

Services& Ready() {
    Services& s = Installed();
    // One missing service is enough to replace both, and the key with them. The reference s stays
    // valid, because Use assigns into the same object.
    if (!s.attribution || !s.social) StartupServices::SetUp(AttributionKey::OfThisBuild());
    return s;
}

// The key attribution may use; the reason it may not goes to the log.
std::string UsableKey(std::string_view buildKey) {
    if (buildKey.empty()) {
        Engine::Log::Info(
            "[Bootstrapper] This build has no attribution developer key: attribution runs offline");
        return {};
    }
    if (!AttributionKey::IsWellFormed(buildKey)) {
        Engine::Log::Warning(
            "[Bootstrapper] The attribution developer key of this build is not 22 letters and "
            "digits: it is not used, and attribution runs offline");
        return {};
    }
    return std::string(buildKey);
}
} // namespace

// The reference holds until the next Use or Reset, which destroys the service behind it.
IAttributionService& StartupServices::Attribution() {
    return *Ready().attribution;
}
ISocialService& StartupServices::Social() {
    return *Ready().social;
}
const std::string& StartupServices::DeveloperKey() {
    return Ready().developerKey;
}

void StartupServices::SetUp(std::string_view buildKey) {
    Use(std::make_unique<OfflineAttributionService>(), std::make_unique<OfflineSocialService>(),
        UsableKey(buildKey));
}

void StartupServices::Use(std::unique_ptr<IAttributionService> attribution,
                          std::unique_ptr<ISocialService> social, std::string developerKey) {
    Services& s = Installed();
    s.attribution = std::move(attribution);
    s.social = std::move(social);
    s.developerKey = std::move(developerKey);
}

void StartupServices::Reset() {
    Installed() = Services{};
}

} // namespace Bootstrappers
