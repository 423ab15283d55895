/*
 * Builds a GL program from two shader bodies and sets its uniforms by name. Each body gets its
 * version line, is compiled and then linked, and a failure at any stage throws GlError with the
 * driver's log. The Set overloads share one cache of uniform locations. They act on the program in
 * use, so Use comes before Set.
 */
#include "frontend/gl/GlProgram.h"

#include "frontend/gl/ShaderDialect.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace Frontend::Gl {

namespace {
// The reported length counts the closing zero and may be 0 for no log. The buffer holds at least
// one zero byte, so it always reads as a valid C string.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log.data();
}

// The caller owns the returned shader; on failure it is deleted here, after its log has been read.
GLuint Compile(const std::string& name, GLenum stage, const std::string& body) {
    // Kept in a local so that the pointer from c_str lives until glShaderSource has copied the
    // text.
    std::string source = WithVersion(kBuildDialect, body);
    const char* text = source.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        throw GlError(name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log);
    }
    return shader;
}
} // namespace

GlProgram::GlProgram(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody) {
    GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody);
    GLuint fragment = 0;
    try {
        fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
    } catch (...) {
        // The vertex shader is still a bare handle here and would leak if the fragment shader
        // failed.
        glDeleteShader(vertex);
        throw;
    }
    _id = glCreateProgram();
    glAttachShader(_id, vertex);
    glAttachShader(_id, fragment);
    glLinkProgram(_id);
    // Attached shaders are only marked for deletion and go with the program, so this holds whether
    // or not the link succeeded.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(_id, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        std::string log = InfoLog(_id, true);
        // The destructor does not run after a throw here, so the program is deleted by hand.
        glDeleteProgram(_id);
        throw GlError(name + " program: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(_id); }

void GlProgram::Use() const { glUseProgram(_id); }

int GlProgram::Location(const char* uniform) {
    auto it = _locations.find(uniform);
    if (it != _locations.end()) return it->second;
    int location = glGetUniformLocation(_id, uniform);
    // A name the program lacks gives -1, which is cached as well; GL ignores a uniform set at -1.
    _locations.emplace(uniform, location);
    return location;
}

void GlProgram::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void GlProgram::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void GlProgram::Set(const char* uniform, const glm::vec2& value) { glUniform2fv(Location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* uniform, const glm::vec3& value) { glUniform3fv(Location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* uniform, const glm::vec4& value) { glUniform4fv(Location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* uniform, const glm::mat3& value) {
    // No transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const glm::mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace Frontend::Gl
