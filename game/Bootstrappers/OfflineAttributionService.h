#pragma once
// Attribution without a network: it logs every call at info level and sends nothing, so it never
// learns conversion data and never calls its receiver.
#include "Bootstrappers/IAttributionService.h"

namespace Bootstrappers {

class OfflineAttributionService : public IAttributionService {
public:
    void SetDebugLogging(bool isDebug) override;
    void Initialize(const std::string& developerKey, const std::string& appId,
                    Engine::Ref<IConversionDataReceiver> receiver) override;
    void SetCustomerUserId(const std::string& id) override;
    void Start() override;
    void WriteLog(const std::string& tag, const std::string& message) override;
};

} // namespace Bootstrappers
