#pragma once
// The outside services the game reports to, one set for the process: like the SDKs they stand
// for, they outlive every scene. Made on first use from this build's settings; Runtime::Reset,
// which stands for a restart, forgets them.
#include <memory>
#include <string>
#include <string_view>

namespace Bootstrappers {

class IAttributionService;
class ISocialService;

class StartupServices {
public:
    static IAttributionService& Attribution();
    static ISocialService& Social();
    // The key attribution is initialised with: a well-formed build key, else empty.
    static const std::string& DeveloperKey();

    // The offline back-ends, for a build key: without one an info line says attribution runs
    // offline; a key that is not 22 letters and digits is not used, and a warning says so.
    static void SetUp(std::string_view buildKey);
    // Other back-ends (tests), and the key to hand to attribution.
    static void Use(std::unique_ptr<IAttributionService> attribution, std::unique_ptr<ISocialService> social,
                    std::string developerKey = {});
    static void Reset();
};

} // namespace Bootstrappers
