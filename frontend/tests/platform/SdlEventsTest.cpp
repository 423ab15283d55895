// SDL's events become the front end's: window points to drawable pixels, mouse events that SDL
// makes up from touches dropped, and the events the front end pushes read back as they went in.
#include "platform/SdlEvents.h"

#include <gtest/gtest.h>

using namespace Frontend;

TEST(SdlEvents, PointerEventsArriveInDrawablePixelsAndTouchMadeMouseEventsAreDropped) {
    // Two pixels to a point on both axes, so (30, 40) becomes (60, 80).
    Sdl::PixelScale retina{{2.f, 2.f}};
    SDL_Event down = Sdl::MakePointerEvent(1, PressPhase::Down, {30.f, 40.f});
    auto translated = Sdl::Translate(down, retina);
    ASSERT_TRUE(translated);
    const auto& pointer = std::get<PointerEvent>(*translated);
    EXPECT_EQ(pointer.phase, PressPhase::Down);
    EXPECT_EQ(pointer.pixels, glm::vec2(60.f, 80.f));

    // The same event, now marked as made from a touch; the finger event itself reports that tap.
    down.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(Sdl::Translate(down, retina)) << "one tap is one press, not a touch and a click";
    // Only the button differs from an event that passes, so that alone can cause the drop.
    SDL_Event right = Sdl::MakePointerEvent(1, PressPhase::Down, {1.f, 1.f});
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(Sdl::Translate(right, retina));
}

TEST(SdlEvents, FingersKeysAndWindowChangesReadBackAsTheyWentIn) {
    // Finger positions stay fractions, and the finger's id must survive, since it tells the
    // fingers apart.
    auto finger = Sdl::Translate(Sdl::MakeFingerEvent(1, PressPhase::Up, 9, {0.25f, 0.75f}), {});
    ASSERT_TRUE(finger);
    const auto& f = std::get<FingerEvent>(*finger);
    EXPECT_EQ(f.phase, PressPhase::Up);
    EXPECT_EQ(f.finger, 9);
    EXPECT_EQ(f.fraction, glm::vec2(0.25f, 0.75f));

    // A raw event with all else zero: the key's name must come from the SDL key code alone.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    auto k = Sdl::Translate(key, {});
    ASSERT_TRUE(k);
    EXPECT_EQ(std::get<KeyEvent>(*k).key, "f11");
    EXPECT_TRUE(std::get<KeyEvent>(*k).down);

    // Window changes come from two kinds of SDL event, a window event with a subtype and the
    // application-wide quit, and both end as a WindowEvent.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(std::get<WindowEvent>(*Sdl::Translate(focus, {})).change, WindowChange::FocusLost);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(std::get<WindowEvent>(*Sdl::Translate(quit, {})).change, WindowChange::CloseRequested);
}
