#pragma once
// ASCII case folding for names that content may spell in any case (internal to the engine).
#include <algorithm>
#include <cctype>
#include <string>

namespace Engine::TextCase {

inline std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace Engine::TextCase
