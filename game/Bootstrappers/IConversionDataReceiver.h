#pragma once
// What the attribution service tells the game about how it was installed and opened. Each call
// carries the service's text as it came.
#include <string>

namespace Bootstrappers {

class IConversionDataReceiver {
public:
    virtual ~IConversionDataReceiver() = default;

    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

} // namespace Bootstrappers
