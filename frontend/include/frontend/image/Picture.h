#pragma once
// An RGBA picture in memory, rows from the top, and its PNG files (stb_image, stb_image_write).
#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Frontend::Image {

struct Picture {
    glm::ivec2 size{0};
    std::vector<uint8_t> rgba; // size.x * size.y * 4 bytes

    // The colour at a pixel counted from the top-left, each channel in 0..1.
    glm::vec4 At(int x, int y) const;
};

// PNG files larger than this are refused instead of decoded.
constexpr uintmax_t kMaxPngBytes = 16u << 20;

struct PictureRead {
    std::optional<Picture> picture;
    std::string reason; // when there is no picture
};

// A regular PNG file, decoded to RGBA.
PictureRead ReadPng(const std::filesystem::path& path);
// Writes the picture as PNG; false with the reason on failure.
bool WritePng(const Picture& picture, const std::filesystem::path& path, std::string& reason);

} // namespace Frontend::Image
