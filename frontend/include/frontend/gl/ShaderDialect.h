#pragma once
// Shaders are written once in the common part of GLSL 3.30 core and GLSL ES 3.00; only the
// version line differs between the desktop and a browser (WebGL2).
#include <string>

namespace Frontend::Gl {

enum class ShaderDialect { Glsl330Core, GlslEs300 };

// The version line for the dialect, then the body.
std::string WithVersion(ShaderDialect dialect, const std::string& body);

} // namespace Frontend::Gl
