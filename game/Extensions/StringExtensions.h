#pragma once
// Text helpers: reading a serialised vector back, and the short name of a type for log lines.
#include <engine/core/TypeName.h>

#include <glm/vec3.hpp>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Extensions {

// A text that should be a number is not one.
class FormatException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class StringExtensions {
public:
    // The inverse of Vector3Extensions::ToSerializedString. Parentheses anywhere are ignored, the
    // rest is split at commas; pieces past the third are ignored. Fewer than three pieces throw
    // std::out_of_range, a piece that is not a number throws FormatException.
    static glm::vec3 ToVector3(const std::string& text);

    // The last piece of the dot-separated qualified name: ViewModel.Actors.CustomerVM -> CustomerVM.
    static std::string ToBeautifulString(const std::type_info& type) { return Engine::ShortTypeName(type); }
    template <class T> static std::string ToBeautifulString() { return Engine::ShortTypeName(typeid(T)); }
};

} // namespace Extensions
