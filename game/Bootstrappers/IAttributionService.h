#pragma once
// The mobile attribution service, as the game uses it. Its receiver is held weakly: the service
// lives for the whole process, the component that receives may go with its scene.
#include <engine/core/Ref.h>

#include <string>

namespace Bootstrappers {

class IConversionDataReceiver;

class IAttributionService {
public:
    virtual ~IAttributionService() = default;

    virtual void SetDebugLogging(bool isDebug) = 0;
    // An empty developer key or app id is none.
    virtual void Initialize(const std::string& developerKey, const std::string& appId,
                            Engine::Ref<IConversionDataReceiver> receiver) = 0;
    virtual void SetCustomerUserId(const std::string& id) = 0;
    virtual void Start() = 0;
    // The service's own log.
    virtual void WriteLog(const std::string& tag, const std::string& message) = 0;
};

} // namespace Bootstrappers
