#pragma once
// SDL key codes by the engine's key control names.
#include <SDL.h>

#include <string>

namespace Frontend::Sdl {

// The engine's name for a key, "" for keys it does not name.
std::string KeyName(SDL_Keycode key);
// The key code for an engine key name; SDLK_UNKNOWN for a name it does not know.
SDL_Keycode KeyCode(const std::string& name);

} // namespace Frontend::Sdl
