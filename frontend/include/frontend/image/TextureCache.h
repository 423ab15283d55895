#pragma once
// GL textures of the content's PNG files, by content path ("sprites/coin.png"), each loaded
// once. A file that is missing or bad is reported once in the log and drawn as plain colour.
#include "frontend/gl/GlTexture.h"

#include <map>
#include <memory>
#include <string>

namespace Frontend::Image {

class TextureCache {
public:
    // The texture for a content path, null when there is none; paths that leave the content
    // folder (absolute ones, "..") are refused.
    const Gl::GlTexture* Get(const std::string& contentPath);
    // A UI sprite by name: sprites/<name>.png.
    const Gl::GlTexture* Sprite(const std::string& name) { return Get("sprites/" + name + ".png"); }

private:
    std::map<std::string, std::unique_ptr<Gl::GlTexture>> _textures; // null for a failed load
};

} // namespace Frontend::Image
