/*
 * Translates between SDL key codes and the engine's key names, in both directions. Letters, digits
 * and F1 to F12 are computed; the other keys come from one table that both functions scan, so a
 * pair added there works both ways. Neither function keeps state, and a key or name without a
 * match gives an empty string or SDLK_UNKNOWN.
 */
#include "SdlKeys.h"

#include <array>
#include <utility>

namespace Frontend::Sdl {

namespace {
// Keys whose engine name is not the single character SDL gives them.
constexpr std::array<std::pair<SDL_Keycode, const char*>, 33> kNamed{{
    {SDLK_SPACE, "space"},         {SDLK_RETURN, "enter"},          {SDLK_TAB, "tab"},
    {SDLK_ESCAPE, "escape"},       {SDLK_BACKSPACE, "backspace"},   {SDLK_DELETE, "delete"},
    {SDLK_INSERT, "insert"},       {SDLK_HOME, "home"},             {SDLK_END, "end"},
    {SDLK_PAGEUP, "pageUp"},       {SDLK_PAGEDOWN, "pageDown"},     {SDLK_LEFT, "leftArrow"},
    {SDLK_RIGHT, "rightArrow"},    {SDLK_UP, "upArrow"},            {SDLK_DOWN, "downArrow"},
    {SDLK_LSHIFT, "leftShift"},    {SDLK_RSHIFT, "rightShift"},     {SDLK_LCTRL, "leftCtrl"},
    {SDLK_RCTRL, "rightCtrl"},     {SDLK_LALT, "leftAlt"},          {SDLK_RALT, "rightAlt"},
    {SDLK_MINUS, "minus"},         {SDLK_EQUALS, "equals"},         {SDLK_COMMA, "comma"},
    {SDLK_PERIOD, "period"},       {SDLK_SLASH, "slash"},           {SDLK_BACKSLASH, "backslash"},
    {SDLK_SEMICOLON, "semicolon"}, {SDLK_QUOTE, "quote"},           {SDLK_BACKQUOTE, "backquote"},
    {SDLK_LEFTBRACKET, "leftBracket"}, {SDLK_RIGHTBRACKET, "rightBracket"}, {SDLK_CAPSLOCK, "capsLock"},
}};
} // namespace

std::string KeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>(key));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>(key));
    // SDL numbers F1 to F12 consecutively, so SDLK_F5 - SDLK_F1 + 1 gives 5 and the name "f5".
    if (key >= SDLK_F1 && key <= SDLK_F12) return std::string("f").append(std::to_string(key - SDLK_F1 + 1));
    for (const auto& [code, name] : kNamed)
        if (code == key) return name;
    return {};
}

SDL_Keycode KeyCode(const std::string& name) {
    // SDL's codes for these keys equal their lower-case characters; "A" matches nothing here and
    // ends as SDLK_UNKNOWN.
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9')))
        return static_cast<SDL_Keycode>(name[0]);
    // Comparing whole names accepts the exact spelling alone: "f12" gives SDLK_F1 + 11, while
    // "f01" and "f13" fall through.
    for (int i = 1; i <= 12; ++i)
        if (name == std::string("f").append(std::to_string(i))) return SDLK_F1 + (i - 1);
    for (const auto& [code, keyName] : kNamed)
        if (name == keyName) return code;
    return SDLK_UNKNOWN;
}

} // namespace Frontend::Sdl
