/*
 * Plays short effects on a canvas of its own. A broker event or a press creates an object, Add
 * records it with its start point and duration, and Update ages it, redraws it and destroys it
 * when its time is up. Place, size and opacity are worked out afresh from the age each time, so
 * the frame rate does not alter the course of an effect.
 */
#include "GameFeel.h"

#include "Guarded.h"

#include "CompositionRoot/BindingIds.h"
#include "CompositionRoot/Settings/GameSettings.h"
#include "Events/Economics.h"
#include "Events/LevelUnlocking.h"
#include "Model/Slots/ISlot.h"

#include <engine/content/SceneManager.h>
#include <engine/core/GameObject.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/space/Camera.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/Image.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/Text.h>

#include <algorithm>
#include <optional>

namespace App {

namespace {

constexpr float kIncomeSeconds = 1.2f;
constexpr float kIncomeRise = 140.f; // canvas units
constexpr float kRippleSeconds = 0.35f;
constexpr float kRippleFrom = 40.f, kRippleTo = 180.f;
// The fade is part of the banner's time: one of 2.5 seconds stays opaque for 2 and fades during
// the last half second.
constexpr float kBannerSeconds = 2.5f, kClosingSeconds = 5.f, kFadeSeconds = 0.5f;
const Engine::Color kGold{1.f, 0.84f, 0.2f, 1.f};

bool OnLastLevel() {
    const auto* game =
        Engine::SceneManager::ProjectContainer().TryResolve<const CompositionRoot::Settings::GameSettings>();
    // The last entry of the level list is matched by scene name; with no settings or no levels the
    // answer is no, and the ordinary banner is used.
    return game && !game->Levels.empty() && game->Levels.back() &&
           game->Levels.back()->SceneName() == Engine::SceneManager::GetActiveScene().Name();
}

// Where the exit shows on the screen, a little above it; none without a level camera.
std::optional<glm::vec2> AboveTheExit() {
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    if (!level) return std::nullopt;
    auto* camera = level->TryResolve<Engine::Camera>();
    auto* exit = level->TryResolve<Model::Slots::ISlot>(CompositionRoot::BindingIds::ExitSlot);
    if (!camera || !exit) return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(exit->Position() + glm::vec3(0.f, 2.f, 0.f));
    // With a depth of zero or less the exit is not in front of the camera, and its screen
    // coordinates would be meaningless.
    if (screen.z <= 0.f) return std::nullopt;
    return glm::vec2(screen.x, screen.y);
}

Engine::GameObject* Child(Engine::Canvas& canvas, const char* name, glm::vec2 size) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &canvas.transform());
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->SizeDelta(size);
    return object;
}

Engine::Text* Label(Engine::GameObject& object, const std::string& text, int size, Engine::Color color) {
    auto* label = object.AddComponent<Engine::Text>();
    label->SetText(text);
    label->FontSize(size);
    label->Color(color);
    label->Alignment(Engine::TextAnchor::MiddleCenter);
    // Effects must not catch presses meant for the game below them.
    label->RaycastTarget(false);
    return label;
}

// Changes only the opacity, on whichever of text and image the object has, so Animate can treat
// labels and pictures alike.
void SetAlpha(Engine::GameObject& object, float alpha) {
    if (auto* text = object.GetComponent<Engine::Text>()) {
        Engine::Color c = text->Color();
        c.w = alpha;
        text->Color(c);
    }
    if (auto* image = object.GetComponent<Engine::Image>()) {
        Engine::Color c = image->Color();
        c.w = alpha;
        image->Color(c);
    }
}

} // namespace

GameFeel::~GameFeel() {
    // The handlers hold a pointer to this object, so they go before anything else is taken down.
    _subscriptions.Dispose();
    for (Effect& e : _effects)
        if (Engine::GameObject* object = e.object.Get()) Engine::Destroy(object);
}

void GameFeel::Subscribe(Engine::MessageBroker& broker) {
    _subscriptions.Add(broker.Receive<Events::Economics::AddCurrencyEvent>().Subscribe(
        Guarded("Game feel", [this](const auto& e) { Income(e.Amount); })));
    _subscriptions.Add(broker.Receive<Events::LevelUnlocking::NextLevelPurchasedEvent>().Subscribe(
        Guarded("Game feel", [this](const auto&) { OnGateBought(); })));
}

// Its own canvas above the level's, kept across level loads so that a banner outlives its level.
Engine::Canvas* GameFeel::Canvas() {
    // Every effect asks for the canvas here, and one is made only when the reference is empty, as
    // it is the first time.
    if (Engine::Canvas* canvas = _canvas.Get()) return canvas;
    Engine::GameObject* object = Engine::GameObject::Create("GameFeelCanvas");
    Engine::DontDestroyOnLoad(object);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->SortingOrder(100);
    object->AddComponent<Engine::RectTransform>();
    _canvas = canvas;
    return canvas;
}

void GameFeel::Add(Kind kind, Engine::GameObject* object, glm::vec2 start, float duration) {
    _effects.push_back({kind, object, start, 0.f, duration});
    // Draws the effect at age 0 right away; otherwise it would sit unplaced until the next Update.
    Animate(_effects.back());
}

void GameFeel::Income(int amount) {
    std::optional<glm::vec2> at = AboveTheExit();
    // With no exit to show it above, the income simply gets no label.
    if (!at) return;
    Engine::GameObject* object = Child(*Canvas(), "Income", {320.f, 90.f});
    Label(*object, "+" + std::to_string(amount), 64, kGold);
    Add(Kind::Income, object, *at, kIncomeSeconds);
}

void GameFeel::Ripple(glm::vec2 screen) {
    Engine::GameObject* object = Child(*Canvas(), "Ripple", {kRippleFrom, kRippleFrom});
    auto* image = object->AddComponent<Engine::Image>();
    image->Sprite(Engine::Sprite::Named(kRippleSprite));
    image->Color({1.f, 1.f, 1.f, 0.8f});
    image->RaycastTarget(false);
    Add(Kind::Ripple, object, screen, kRippleSeconds);
}

void GameFeel::Banner(const std::string& text, float seconds) {
    Engine::GameObject* object = Child(*Canvas(), "Banner", {1000.f, 240.f});
    Label(*object, text, 72, {1.f, 1.f, 1.f, 1.f});
    // Centred across the screen, at 60% of its height from the bottom.
    const glm::vec2 middle = Engine::Canvas::ScreenSize() * glm::vec2(0.5f, 0.6f);
    Add(Kind::Banner, object, middle, seconds);
}

void GameFeel::OnGateBought() {
    // The check reads the active scene, so it has to run while the level whose gate was bought is
    // still the active one.
    if (OnLastLevel())
        Banner(kAllLevelsDone, kClosingSeconds);
    else
        Banner(kLevelComplete, kBannerSeconds);
}

void GameFeel::Animate(Effect& e) const {
    Engine::GameObject* object = e.object.Get();
    // The object may have been destroyed elsewhere; Update then drops the entry.
    if (!object) return;
    auto* rect = object->GetComponent<Engine::RectTransform>();
    // The last frame may overshoot the duration, so the progress is held at 1.
    const float t = std::clamp(e.age / e.duration, 0.f, 1.f);
    switch (e.kind) {
    case Kind::Income:
        // The start is in screen pixels but the rise is in canvas units, so the scale factor
        // converts it: at factor 2 and half the time, the label is 140 * 0.5 * 2 = 140 pixels up.
        rect->SetScreenPosition(e.start + glm::vec2(0.f, kIncomeRise * t * rect->ScaleFactor()));
        // The square keeps the number readable for longer: at half the time it is still 75%
        // opaque.
        SetAlpha(*object, 1.f - t * t);
        break;
    case Kind::Ripple: {
        // Halfway through, the side is 40 + 140 * 0.5 = 110 and the opacity has dropped from 0.8
        // to 0.4.
        const float side = kRippleFrom + (kRippleTo - kRippleFrom) * t;
        rect->SizeDelta({side, side});
        rect->SetScreenPosition(e.start);
        SetAlpha(*object, 0.8f * (1.f - t));
        break;
    }
    case Kind::Banner:
        rect->SetScreenPosition(e.start);
        // Above 1 until the last half second, hence the clamp; with 0.2 seconds left the opacity
        // is 0.4.
        SetAlpha(*object, std::clamp((e.duration - e.age) / kFadeSeconds, 0.f, 1.f));
        break;
    }
}

void GameFeel::Update(float seconds) {
    for (Effect& e : _effects) {
        e.age += seconds;
        Animate(e);
    }
    // An effect ends when its time is up or its object is already gone. The predicate may destroy
    // objects as it goes because it is applied exactly once to each element.
    std::erase_if(_effects, [](Effect& e) {
        if (e.age < e.duration && e.object) return false;
        if (Engine::GameObject* object = e.object.Get()) Engine::Destroy(object);
        return true;
    });
}

} // namespace App
