#pragma once
// A linked vertex + fragment program; compile and link errors throw with the driver's log.
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <stdexcept>
#include <string>

namespace Frontend::Gl {

// A GL object could not be made (a shader that does not compile, an incomplete framebuffer).
class GlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GlProgram {
public:
    // Sources without their version line (see ShaderDialect.h); `name` goes into errors.
    GlProgram(const std::string& name, const std::string& vertexBody, const std::string& fragmentBody);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    void Set(const char* uniform, float value);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, const glm::vec2& value);
    void Set(const char* uniform, const glm::vec3& value);
    void Set(const char* uniform, const glm::vec4& value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const glm::mat4& value);

private:
    int Location(const char* uniform);

    unsigned _id = 0;
    std::map<std::string, int, std::less<>> _locations;
};

} // namespace Frontend::Gl
