/*
 * Puts the dialect's version line in front of a shader body, where GLSL requires it.
 */
#include "frontend/gl/ShaderDialect.h"

namespace Frontend::Gl {

std::string WithVersion(ShaderDialect dialect, const std::string& body) {
    const char* version = dialect == ShaderDialect::GlslEs300 ? "#version 300 es\n" : "#version 330 core\n";
    return version + body;
}

} // namespace Frontend::Gl
