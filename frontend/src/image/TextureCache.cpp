/*
 * Loads textures from the content folder on first use and keeps them by path. Get returns a
 * pointer the cache owns, or null when the path is refused or the picture cannot be read.
 */
#include "frontend/image/TextureCache.h"

#include "frontend/image/Picture.h"

#include <engine/content/Assets.h>
#include <engine/core/Log.h>

#include <filesystem>

namespace Frontend::Image {

namespace {
// Judges the path by its parts alone: any ".." is refused, even in "a/../b.png", which would end
// up inside.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute()) return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

std::unique_ptr<Gl::GlTexture> Load(const std::string& contentPath) {
    std::filesystem::path relative(contentPath);
    if (!StaysInside(relative)) {
        Engine::Log::Warning("Texture '" + contentPath + "' is not a path inside the content folder");
        return nullptr;
    }
    PictureRead read = ReadPng(Engine::Assets::ContentRoot() / relative);
    if (!read.picture) {
        Engine::Log::Warning("Texture '" + contentPath + "': " + read.reason);
        return nullptr;
    }
    return std::make_unique<Gl::GlTexture>(read.picture->size, Gl::TextureFormat::Rgba8, read.picture->rgba.data());
}
} // namespace

const Gl::GlTexture* TextureCache::Get(const std::string& contentPath) {
    auto it = _textures.find(contentPath);
    // A failed load is stored as null, so a bad path is read and warned about once, not at every
    // draw.
    if (it == _textures.end()) it = _textures.emplace(contentPath, Load(contentPath)).first;
    return it->second.get();
}

} // namespace Frontend::Image
