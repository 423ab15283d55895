#pragma once
// Shaders are written once in the common part of GLSL 3.30 core and GLSL ES 3.00; only the
// version line differs between the desktop and a browser (WebGL2).
#include <string>

namespace Frontend::Gl {

enum class ShaderDialect { Glsl330Core, GlslEs300 };

// The dialect of this build's GL: WebGL2 in the browser, OpenGL 3.3 core elsewhere.
#ifdef __EMSCRIPTEN__
inline constexpr ShaderDialect kBuildDialect = ShaderDialect::GlslEs300;
#else
inline constexpr ShaderDialect kBuildDialect = ShaderDialect::Glsl330Core;
#endif

// The version line for the dialect, then the body.
std::string WithVersion(ShaderDialect dialect, const std::string& body);

} // namespace Frontend::Gl
