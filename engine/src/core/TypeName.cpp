/*
 * Turns compiler type names into readable dotted ones, either in full or without their namespaces.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine {

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // Falls back to the raw compiler name when demangling fails.
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // The count is clamped at the string's end, so the last character needs no separate check.
        if (name.compare(i, 2, "::") == 0) {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string ShortTypeName(const std::type_info& type) {
    std::string q = QualifiedTypeName(type);
    // Strip namespaces, but not dots inside template arguments.
    size_t angle = q.find('<');
    // "Engine.Pool<Game.Enemy>" has its angle at 11, so the search finds the dot at 6 and yields
    // "Pool<Game.Enemy>".
    size_t dot = q.rfind('.', angle == std::string::npos ? std::string::npos : angle);
    return dot == std::string::npos ? q : q.substr(dot + 1);
}

} // namespace Engine
