#pragma once
// What the engine reports about the device it runs on.
#include <string>

namespace Engine {

class SystemInfo {
public:
    // The file of the player's data folder that keeps the device identifier.
    static constexpr const char* kDeviceIdFile = "deviceId.txt";

    // A random 128-bit identifier, as 32 lowercase hexadecimal digits, made the first time a data
    // folder is asked for one and kept in it from then on; a damaged file is replaced, with a
    // warning. It does not draw from Random: asking for it leaves the game's sequence as it was.
    static std::string DeviceUniqueIdentifier();
};

} // namespace Engine
