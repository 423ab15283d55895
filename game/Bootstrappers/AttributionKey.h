#pragma once
// The attribution service's developer key: a setting of the build (the CMake cache variable
// CS_ATTRIBUTION_DEV_KEY), never part of the source.
#include <string>
#include <string_view>

namespace Bootstrappers {

struct AttributionKey {
    // As the build was configured; empty without one.
    static std::string OfThisBuild();
    // The text that the build passes as pairs of hexadecimal digits; it stops at a bad pair.
    static std::string FromHex(std::string_view hex);
    // What the service issues: 22 letters and digits.
    static bool IsWellFormed(std::string_view key);
};

} // namespace Bootstrappers
