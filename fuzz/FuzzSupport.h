#pragma once
// What the fuzz targets share: a scratch folder of their own (in memory where the system has
// one, so that the saves' flushes cost little) and a hard stop when an invariant breaks.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace Fuzz {

// A fresh folder for this process, made once.
inline const std::filesystem::path& Scratch(const char* name) {
    static const std::filesystem::path folder = [name] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::filesystem::path p = base / (std::string("cs-fuzz-") + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(p, ec);
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

// An invariant broke: libFuzzer keeps the input that did it.
[[noreturn]] inline void Broken(std::string_view what) {
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace Fuzz
