/*
 * An offscreen render target of fixed size, with a colour and a depth renderbuffer. Bind directs
 * drawing to it but leaves the viewport alone, so the caller sets that to fit.
 */
#include "frontend/gl/GlFramebuffer.h"

#include "frontend/gl/GlProgram.h"

#include <epoxy/gl.h>

namespace Frontend::Gl {

GlFramebuffer::GlFramebuffer(glm::ivec2 size) : _size(size) {
    glGenFramebuffers(1, &_fbo);
    glGenRenderbuffers(1, &_color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbound before the status is judged, so neither outcome leaves this framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // A constructor that throws gets no destructor call, so the three objects are deleted
        // here.
        glDeleteRenderbuffers(1, &_depth);
        glDeleteRenderbuffers(1, &_color);
        glDeleteFramebuffers(1, &_fbo);
        throw GlError("The offscreen framebuffer is incomplete");
    }
}

GlFramebuffer::~GlFramebuffer() {
    glDeleteRenderbuffers(1, &_depth);
    glDeleteRenderbuffers(1, &_color);
    glDeleteFramebuffers(1, &_fbo);
}

void GlFramebuffer::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _fbo); }

// Goes back to framebuffer 0, not to one that was bound before Bind.
void GlFramebuffer::Unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

} // namespace Frontend::Gl
