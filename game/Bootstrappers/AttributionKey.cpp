#include "Bootstrappers/AttributionKey.h"

#include <algorithm>

// The build passes the key hex-encoded, so that whatever was configured arrives intact and the
// rules below judge it.
#ifndef CS_ATTRIBUTION_DEV_KEY_HEX
#define CS_ATTRIBUTION_DEV_KEY_HEX ""
#endif

namespace Bootstrappers {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
} // namespace

std::string AttributionKey::OfThisBuild() {
    return FromHex(CS_ATTRIBUTION_DEV_KEY_HEX);
}

std::string AttributionKey::FromHex(std::string_view hex) {
    std::string key;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0) break;
        key.push_back(static_cast<char>(high * 16 + low));
    }
    return key;
}

bool AttributionKey::IsWellFormed(std::string_view key) {
    return key.size() == 22 && std::all_of(key.begin(), key.end(), IsLetterOrDigit);
}

} // namespace Bootstrappers
