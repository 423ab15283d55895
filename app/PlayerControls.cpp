/*
 * Puts a column of buttons in the top right corner and leads both keys and button presses into Do,
 * which carries out the action and then refreshes the looks. The canvas and buttons are made when
 * first needed, and made again if the canvas has gone. Pausing goes out through the callback,
 * while speed goes to the play control and, like mute, into the settings, which are saved at once.
 * The control, settings and statistics are held by reference and must outlive this object.
 */
#include "PlayerControls.h"

#include "LevelStatistics.h"
#include "PlayControl.h"
#include "PlayerSettings.h"

#include <engine/core/GameObject.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <array>

namespace App {

namespace {

using Action = PlayerControls::Action;

struct ButtonLook {
    Action action;
    const char* label;
};
// Top to bottom along the right edge.
constexpr std::array<ButtonLook, 6> kButtons{{{Action::Pause, "Pause"},
                                              {Action::Speed1, "1x"},
                                              {Action::Speed2, "2x"},
                                              {Action::Speed3, "3x"},
                                              {Action::Mute, "Sound"},
                                              {Action::Statistics, "Stats"}}};
constexpr glm::vec2 kButtonSize{150.f, 84.f};
constexpr float kGap = 14.f;
const Engine::Color kIdle{0.12f, 0.14f, 0.2f, 0.85f};
const Engine::Color kLit{0.95f, 0.62f, 0.15f, 0.95f};

// Gives 0 for actions that set no speed. The play control's speed is at least 1, so Update never
// lights such a button by mistake.
int SpeedOf(Action action) {
    switch (action) {
    case Action::Speed1:
        return 1;
    case Action::Speed2:
        return 2;
    case Action::Speed3:
        return 3;
    default:
        return 0;
    }
}

} // namespace

PlayerControls::PlayerControls(PlayControl& control, PlayerSettings& settings,
                               const LevelStatistics& statistics, std::function<void()> togglePause)
    : _control(control), _settings(settings), _statistics(statistics), _togglePause(std::move(togglePause)) {}

PlayerControls::~PlayerControls() {
    // The panel was opened on this canvas, so it is closed before the canvas is destroyed.
    _panel.Close();
    if (Engine::Canvas* canvas = _canvas.Get()) Engine::Destroy(&canvas->gameObject());
}

Engine::Canvas& PlayerControls::Canvas() {
    if (Engine::Canvas* canvas = _canvas.Get()) return *canvas;
    Engine::GameObject* object = Engine::GameObject::Create("PlayerControls");
    // The object has to survive scene changes, since the controls serve more than one level.
    Engine::DontDestroyOnLoad(object);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SortingOrder(90);
    object->AddComponent<Engine::RectTransform>();
    _canvas = canvas;
    // Entries left from an earlier canvas are dropped, which makes MakeButtons build a new set.
    _buttons.clear();
    return *canvas;
}

void PlayerControls::MakeButtons() {
    // Comes before the test for existing buttons, because making a new canvas empties the list.
    Engine::Canvas& canvas = Canvas();
    if (!_buttons.empty()) return;
    // Offsets from the top edge run downwards: -14 for the first button, then -112 and -210, each
    // a button's height of 84 and a gap of 14 further down.
    float top = -kGap;
    for (const ButtonLook& look : kButtons) {
        Engine::GameObject* object = Engine::GameObject::Create(look.label, &canvas.transform());
        auto* rect = object->AddComponent<Engine::RectTransform>();
        rect->AnchorMin({1.f, 1.f});
        rect->AnchorMax({1.f, 1.f});
        rect->Pivot({1.f, 1.f});
        rect->AnchoredPosition({-kGap, top});
        rect->SizeDelta(kButtonSize);
        top -= kButtonSize.y + kGap;
        auto* image = object->AddComponent<Engine::Image>();
        Engine::GameObject* child = Engine::GameObject::Create("Label", &object->transform());
        auto* childRect = child->AddComponent<Engine::RectTransform>();
        // Anchored to the opposite corners with no extra size, the label fills its button.
        childRect->AnchorMin({0.f, 0.f});
        childRect->AnchorMax({1.f, 1.f});
        childRect->SizeDelta({0.f, 0.f});
        auto* label = child->AddComponent<Engine::Text>();
        label->SetText(look.label);
        label->FontSize(36);
        label->Color({1.f, 1.f, 1.f, 1.f});
        label->Alignment(Engine::TextAnchor::MiddleCenter);
        label->RaycastTarget(false);
        _buttons.push_back({look.action, image, label});
    }
    // Update calls MakeButtons in turn; the list is filled by now, so that call returns at once
    // instead of recursing.
    Update();
}

bool PlayerControls::Key(const std::string& key) {
    static const std::array<std::pair<const char*, Action>, 5> kKeys{{{"p", Action::Pause},
                                                                      {"1", Action::Speed1},
                                                                      {"2", Action::Speed2},
                                                                      {"3", Action::Speed3},
                                                                      {"m", Action::Mute}}};
    for (const auto& [name, action] : kKeys)
        if (key == name) {
            Do(action);
            return true;
        }
    return false;
}

bool PlayerControls::Press(glm::vec2 screen) {
    MakeButtons();
    for (const ButtonParts& b : _buttons) {
        const Engine::Image* image = b.image.Get();
        // The references do not keep the images alive, so a button whose image is gone is passed
        // over.
        if (!image) continue;
        if (image->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect().Contains(screen)) {
            Do(b.action);
            return true;
        }
    }
    return false;
}

void PlayerControls::Do(Action action) {
    switch (action) {
    case Action::Pause:
        // The callback decides whether the game really pauses or resumes; the Update below then
        // shows the state that came of it.
        _togglePause();
        break;
    case Action::Speed1:
    case Action::Speed2:
    case Action::Speed3:
        _control.Speed(SpeedOf(action));
        // Read back from the control, so that the settings keep the speed in force after clamping.
        _settings.speed = _control.Speed();
        _settings.Save();
        break;
    case Action::Mute:
        _settings.muted = !_settings.muted;
        _settings.Save();
        break;
    case Action::Statistics:
        if (_panel.IsOpen())
            _panel.Close();
        else
            OpenPanel();
        break;
    }
    Update();
}

void PlayerControls::OpenPanel() {
    // One copy serves both the panel and the remembered values, so RefreshPanel compares with
    // exactly what was shown.
    const LevelStatisticsRecord now = _statistics.Current();
    _panel.Open(Canvas(), _statistics.Level(), now);
    _shownLevel = _statistics.Level();
    _shownTotal = now.total;
    // Whole minutes played: 125 seconds give 2, and the value changes next at 180 seconds.
    _shownMinute = static_cast<int64_t>(now.seconds / 60.0);
}

void PlayerControls::RefreshPanel() {
    if (!_panel.IsOpen()) return;
    const LevelStatisticsRecord now = _statistics.Current();
    // Rebuilding the panel is left out while level, totals and whole minute are unchanged, so this
    // may be called often. Seconds passing within a minute do not count as a change.
    if (_statistics.Level() == _shownLevel && now.total == _shownTotal &&
        static_cast<int64_t>(now.seconds / 60.0) == _shownMinute)
        return;
    _panel.Close();
    OpenPanel();
}

void PlayerControls::Update() {
    MakeButtons();
    for (const ButtonParts& b : _buttons) {
        Engine::Image* image = b.image.Get();
        Engine::Text* label = b.label.Get();
        if (!image || !label) continue;
        // Right for the speed buttons, and false for the others; pause and statistics replace it
        // below, while mute shows its state by its label alone.
        bool lit = SpeedOf(b.action) == _control.Speed();
        if (b.action == Action::Pause) {
            label->SetText(_control.IsPaused() ? "Play" : "Pause");
            lit = _control.IsPaused();
        }
        if (b.action == Action::Mute) label->SetText(_settings.muted ? "Muted" : "Sound");
        if (b.action == Action::Statistics) lit = _panel.IsOpen();
        image->Color(lit ? kLit : kIdle);
    }
}

// Null before the buttons are made, and also when the image has since been destroyed.
Engine::Image* PlayerControls::Button(Action action) const {
    for (const auto& b : _buttons)
        if (b.action == action) return b.image.Get();
    return nullptr;
}

} // namespace App
