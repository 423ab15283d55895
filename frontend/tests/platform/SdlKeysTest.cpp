// Every key the engine names has an SDL key and back, so keys pushed and keys typed agree.
#include "platform/SdlKeys.h"

#include <engine/input/InputDevices.h>

#include <gtest/gtest.h>

using namespace Frontend::Sdl;

TEST(SdlKeys, EngineKeyNamesAndSdlKeyCodesMapBothWays) {
    for (const char* name : {"a", "z", "0", "9", "f1", "f11", "f12", "escape", "space", "enter", "leftArrow",
                             "rightArrow", "upArrow", "downArrow", "leftShift", "capsLock", "backquote"}) {
        SCOPED_TRACE(name);
        SDL_Keycode code = KeyCode(name);
        ASSERT_NE(code, SDLK_UNKNOWN);
        EXPECT_EQ(KeyName(code), name);
        EXPECT_TRUE(Engine::Keyboard::KeyName(name).has_value()) << "a name the engine knows";
    }
    EXPECT_EQ(KeyName(SDLK_PRINTSCREEN), "") << "keys the engine does not name are not reported";
    EXPECT_EQ(KeyCode("noSuchKey"), SDLK_UNKNOWN);
}
