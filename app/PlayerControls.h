#pragma once
// What the player's hands reach beside the game itself, for the window: keys P (pause and
// resume), 1, 2 and 3 (game speed) and M (mute), and the same as buttons on a canvas of their
// own, with one more that opens and closes the level statistics panel. Speed and mute are kept
// in the player's settings.
#include "StatisticsPanel.h"

#include <engine/core/Ref.h>

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class Image;
class Text;
} // namespace Engine

namespace App {

class LevelStatistics;
class PlayControl;
struct PlayerSettings;

class PlayerControls {
public:
    enum class Action { Pause, Speed1, Speed2, Speed3, Mute, Statistics };

    // `togglePause` pauses or resumes for the player (the window keeps other reasons to pause).
    PlayerControls(PlayControl& control, PlayerSettings& settings, const LevelStatistics& statistics,
                   std::function<void()> togglePause);
    ~PlayerControls();
    PlayerControls(const PlayerControls&) = delete;
    PlayerControls& operator=(const PlayerControls&) = delete;

    // A key went down, by the engine's key name; true when it was one of ours.
    bool Key(const std::string& key);
    // A press on the screen (pixels, origin bottom left); true when it hit one of our buttons,
    // and then the game must not get it.
    bool Press(glm::vec2 screen);
    void Do(Action action);
    // Keeps the buttons' labels and highlights in step with the game.
    void Update();
    // Redraws an open statistics panel when what it shows has moved on (a count, or the minute
    // played), so that it keeps up with the level while it stays open.
    void RefreshPanel();

    bool StatisticsOpen() const { return _panel.IsOpen(); }
    const StatisticsPanel& Panel() const { return _panel; }
    // The button of an action, for tests and screenshots.
    Engine::Image* Button(Action action) const;

private:
    struct ButtonParts {
        Action action;
        Engine::Ref<Engine::Image> image;
        Engine::Ref<Engine::Text> label;
    };
    Engine::Canvas& Canvas();
    void MakeButtons();
    void OpenPanel();

    PlayControl& _control;
    PlayerSettings& _settings;
    const LevelStatistics& _statistics;
    std::function<void()> _togglePause;
    Engine::Ref<Engine::Canvas> _canvas;
    std::vector<ButtonParts> _buttons;
    StatisticsPanel _panel;
    std::string _shownLevel;
    LevelTally _shownTotal;
    int64_t _shownMinute = 0;
};

} // namespace App
