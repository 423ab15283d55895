/*
 * Reads PNG files into four-byte RGBA pixels and writes them back. Failures come back as a reason
 * in words: ReadPng returns it in place of the picture, WritePng fills it in and returns false.
 */
#include "frontend/image/Picture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace Frontend::Image {

// A point outside the picture reads as transparent black.
glm::vec4 Picture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return glm::vec4(0.f);
    // Rows follow one another, four bytes a pixel: (2, 1) in a picture 10 wide starts at byte (10
    // + 2) * 4 = 48.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
    return glm::vec4(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]) / 255.f;
}

PictureRead ReadPng(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {std::nullopt, "not a regular file"};
    // Checked before reading, which also keeps the byte count within the int that stb takes.
    if (std::filesystem::file_size(path, ec) > kMaxPngBytes) return {std::nullopt, "larger than 16 MiB"};
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) return {std::nullopt, "cannot be read"};
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4), stbi_image_free);
    if (!pixels) return {std::nullopt, std::string("not a picture: ") + stbi_failure_reason()};
    Picture p;
    p.size = {w, h};
    p.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    return {std::move(p), {}};
}

bool WritePng(const Picture& picture, const std::filesystem::path& path, std::string& reason) {
    if (picture.size.x <= 0 || picture.size.y <= 0) {
        reason = "the picture is empty";
        return false;
    }
    if (!stbi_write_png(path.string().c_str(), picture.size.x, picture.size.y, 4, picture.rgba.data(),
                        picture.size.x * 4)) {
        reason = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace Frontend::Image
