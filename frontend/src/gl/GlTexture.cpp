/*
 * Uploads a picture as a 2D texture with mipmaps, either four-channel or one-channel, and binds it
 * to a texture unit on request. The pixels are read only during construction, so the caller may
 * free them afterwards.
 */
#include "frontend/gl/GlTexture.h"

#include <epoxy/gl.h>

namespace Frontend::Gl {

GlTexture::GlTexture(glm::ivec2 size, TextureFormat format, const uint8_t* pixels) : _size(size) {
    glGenTextures(1, &_id);
    glBindTexture(GL_TEXTURE_2D, _id);
    // Rows are tightly packed. With GL's default of 4, a one-channel row of 5 pixels would be read
    // as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool rgba = format == TextureFormat::Rgba8;
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, size.x, size.y, 0, rgba ? GL_RGBA : GL_RED,
                 GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comes after the upload, since the minifying filter reads the smaller levels built from it.
    glGenerateMipmap(GL_TEXTURE_2D);
}

GlTexture::~GlTexture() { glDeleteTextures(1, &_id); }

void GlTexture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, _id);
}

GlTexture GlTexture::White() {
    const uint8_t white[4] = {255, 255, 255, 255};
    return GlTexture({1, 1}, TextureFormat::Rgba8, white);
}

} // namespace Frontend::Gl
