/*
 * Tries the sources of a name in a fixed order, first match winning: the printed character, the
 * position of a letter or digit key, the function keys, then the table. Html5Platform::OnKey drops
 * an event whose name comes back empty and gives any other name to IsGameKey. No state is kept
 * between calls.
 */
#include "platform/DomKeys.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace Web::Platform {

namespace {
// Keys whose engine name is not their single character.
constexpr std::array<std::pair<const char*, const char*>, 33> kNamed{{
    {"Space", "space"},
    {"Enter", "enter"},
    {"Tab", "tab"},
    {"Escape", "escape"},
    {"Backspace", "backspace"},
    {"Delete", "delete"},
    {"Insert", "insert"},
    {"Home", "home"},
    {"End", "end"},
    {"PageUp", "pageUp"},
    {"PageDown", "pageDown"},
    {"ArrowLeft", "leftArrow"},
    {"ArrowRight", "rightArrow"},
    {"ArrowUp", "upArrow"},
    {"ArrowDown", "downArrow"},
    {"ShiftLeft", "leftShift"},
    {"ShiftRight", "rightShift"},
    {"ControlLeft", "leftCtrl"},
    {"ControlRight", "rightCtrl"},
    {"AltLeft", "leftAlt"},
    {"AltRight", "rightAlt"},
    {"Minus", "minus"},
    {"Equal", "equals"},
    {"Comma", "comma"},
    {"Period", "period"},
    {"Slash", "slash"},
    {"Backslash", "backslash"},
    {"Semicolon", "semicolon"},
    {"Quote", "quote"},
    {"Backquote", "backquote"},
    {"BracketLeft", "leftBracket"},
    {"BracketRight", "rightBracket"},
    {"CapsLock", "capsLock"},
}};

// Lowercase ASCII only, so EngineKeyName folds A-Z before asking.
bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
} // namespace

std::string EngineKeyName(const std::string& code, const std::string& key) {
    // Named keys such as "Enter" and characters of several UTF-8 bytes are longer than one, so
    // `code` decides them.
    if (key.size() == 1) {
        char c = key[0] >= 'A' && key[0] <= 'Z' ? static_cast<char>(key[0] - 'A' + 'a') : key[0];
        if (IsLetterOrDigit(c)) return std::string(1, c);
    }
    // A letter or digit with Shift or another layout's character: where the key sits.
    if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
        return std::string(1, static_cast<char>(code[3] - 'A' + 'a'));
    if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9')
        return std::string(1, code[5]);
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        int n = std::atoi(code.c_str() + 1);
        // atoi stops at the first non-digit, so the number is written back and compared: "F5"
        // gives "f5", but "F1x" reads as 1 and fails.
        if (n >= 1 && n <= 12 && std::to_string(n) == code.substr(1)) return "f" + std::to_string(n);
    }
    for (const auto& [dom, name] : kNamed)
        if (code == dom) return name;
    return {};
}

// Takes the engine's name, not the browser's; OnKey returns the result, and true cancels the
// browser's default action.
bool IsGameKey(const std::string& name) {
    return name == "space" || name == "escape" || name.ends_with("Arrow");
}

} // namespace Web::Platform
