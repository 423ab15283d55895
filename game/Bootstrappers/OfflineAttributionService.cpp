/*
 * Turns each call of the attribution interface into one line of log text. Every method builds its
 * message and passes it to Note, which adds the common prefix. No argument is stored, the receiver
 * included, so the calls depend on no order and leave no state behind.
 */
#include "Bootstrappers/OfflineAttributionService.h"

#include <engine/core/Log.h>

namespace Bootstrappers {

namespace {
void Note(const std::string& line) {
    Engine::Log::Info("[Attribution] " + line);
}

// The key stays out of the log but for its last four characters.
std::string KeyPart(const std::string& key) {
    if (key.empty()) return "without a developer key";
    // A 22-character key gives substr(18), its last four characters. The size test keeps the
    // unsigned subtraction from wrapping below zero, which would make substr throw.
    return "with the developer key ending in '" + key.substr(key.size() < 4 ? 0 : key.size() - 4) + "'";
}
} // namespace

void OfflineAttributionService::SetDebugLogging(bool isDebug) {
    Note(std::string("Debug logging ") + (isDebug ? "on" : "off"));
}

void OfflineAttributionService::Initialize(const std::string& developerKey, const std::string& appId,
                                           Engine::Ref<IConversionDataReceiver> receiver) {
    Note("Initialize " + KeyPart(developerKey) + (appId.empty() ? ", no app id" : ", app id " + appId) +
         (receiver ? ", with a receiver of conversion data" : ", without a receiver"));
}

void OfflineAttributionService::SetCustomerUserId(const std::string& id) {
    Note("Customer user id " + id);
}

void OfflineAttributionService::Start() {
    Note("Start: offline, nothing is sent");
}

void OfflineAttributionService::WriteLog(const std::string& tag, const std::string& message) {
    Note(tag + ": " + message);
}

} // namespace Bootstrappers
