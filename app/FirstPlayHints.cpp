/*
 * Leads a new player through the first level by looking at the state of the scene, not at the taps
 * themselves. Loading a level either makes a label or leaves it null, and a null label switches
 * Update off. With a label, every few steps a look first marks the hints whose action can be seen
 * to have happened, then shows the first hint in kAll order that is still open and fits the
 * moment. The gate is the exception: its purchase is noted from an event. Progress is kept in the
 * player's settings and saved as each hint is done.
 */
#include "FirstPlayHints.h"

#include "Guarded.h"

#include "PlayerSettings.h"

#include "CompositionRoot/Settings/GameSettings.h"
#include "Events/LevelUnlocking.h"
#include "Events/Levels.h"
#include "Model/Actors/Cleaner.h"
#include "Model/Actors/Customer.h"
#include "Model/GameFlow/NextLevelArea.h"
#include "Model/Mechanics/Selecting/SelectionManager.h"
#include "Model/Toilets/Toilet.h"

#include <engine/content/SceneManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>

#include <algorithm>

namespace App {

namespace {

using Model::Actors::Cleaner;
using Model::Actors::Customer;
using Hint = FirstPlayHints::Hint;

bool IsFirstLevel(const std::string& scene) {
    // Missing settings, an empty list or an empty first entry all answer no, and the level then
    // simply gets no hints.
    const auto* game =
        Engine::SceneManager::ProjectContainer().TryResolve<const CompositionRoot::Settings::GameSettings>();
    return game && !game->Levels.empty() && game->Levels.front() &&
           game->Levels.front()->SceneName() == scene;
}

Customer* SelectedCustomer() {
    auto* selection = Engine::Runtime::FindObjectOfType<Model::Mechanics::Selecting::SelectionManager>();
    // The cast gives null for a selected actor of another kind, such as a staff member, so only a
    // customer counts.
    return selection ? dynamic_cast<Customer*>(selection->SelectedActor()) : nullptr;
}

template <class P> bool AnyCustomer(P&& p) {
    auto customers = Engine::Runtime::FindObjectsOfType<Customer>();
    return std::any_of(customers.begin(), customers.end(), [&](Customer* c) { return p(*c); });
}

// A customer other than a Vip on its way to a toilet was sent there by a tap on the toilet.
bool SentToAToilet(const Customer& c) {
    return c.CustomerType() != Customer::ECustomerType::Vip &&
           c.CurrentState() == Customer::State::WalkingToInteractable;
}

bool CleanerAtWork() {
    auto* cleaner = Engine::Runtime::FindObjectOfType<Cleaner>();
    // Any state but these two counts as work, so the hint is done as soon as the cleaner sets off.
    return cleaner && cleaner->CurrentState() != Cleaner::State::Waiting &&
           cleaner->CurrentState() != Cleaner::State::Initial;
}

bool ADirtyToiletAndAFreeCleaner() {
    auto* cleaner = Engine::Runtime::FindObjectOfType<Cleaner>();
    // A cleaner that cannot be selected now could not follow the hint, so the dirty toilets are
    // not even looked at.
    if (!cleaner || !cleaner->CanSelect()) return false;
    for (auto* toilet : Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>())
        if (toilet->IsPurchased().Value() && toilet->IsDirty().Value()) return true;
    return false;
}

bool GateForSale() {
    auto* gate = Engine::Runtime::FindObjectOfType<Model::GameFlow::NextLevelArea>();
    return gate && gate->CanPurchase();
}

// Whether the moment for the hint has come.
bool Fits(Hint hint) {
    switch (hint) {
    case Hint::TapCustomer:
        return AnyCustomer([](Customer& c) { return c.CanSelect(); });
    case Hint::TapToilet:
        return SelectedCustomer() != nullptr;
    case Hint::CleanToilet:
        return ADirtyToiletAndAFreeCleaner();
    case Hint::BuyGate:
        return GateForSale();
    }
    return false;
}

// A canvas line across the lower part of the screen, clear of the level's own panels.
Engine::Text* MakeLabel(Engine::Canvas& canvas) {
    Engine::GameObject* object = Engine::GameObject::Create("FirstPlayHint", &canvas.transform());
    auto* rect = object->AddComponent<Engine::RectTransform>();
    // The anchors leave 5% free on either side and take the band from 14% to 20% of the height.
    rect->AnchorMin({0.05f, 0.14f});
    rect->AnchorMax({0.95f, 0.2f});
    rect->SizeDelta({0.f, 0.f});
    auto* text = object->AddComponent<Engine::Text>();
    text->FontSize(52);
    text->Color({1.f, 1.f, 1.f, 1.f});
    text->Alignment(Engine::TextAnchor::MiddleCenter);
    // The line must not catch presses meant for what lies behind it.
    text->RaycastTarget(false);
    // Starts hidden to agree with the empty _shown: Show returns early when the hint is unchanged,
    // so a label that began visible would stay so.
    object->SetActive(false);
    return text;
}

} // namespace

// These names are what the settings store. Changing one would bring its hint back for players who
// have already done it.
const char* FirstPlayHints::Id(Hint hint) {
    switch (hint) {
    case Hint::TapCustomer:
        return "TapCustomer";
    case Hint::TapToilet:
        return "TapToilet";
    case Hint::CleanToilet:
        return "CleanToilet";
    case Hint::BuyGate:
        return "BuyGate";
    }
    return "?";
}

const char* FirstPlayHints::Text(Hint hint) {
    switch (hint) {
    case Hint::TapCustomer:
        return "Tap a waiting customer";
    case Hint::TapToilet:
        return "Now tap a free toilet";
    case Hint::CleanToilet:
        return "Tap a dirty toilet with the cleaner selected";
    case Hint::BuyGate:
        return "Buy the gate when everything is bought";
    }
    return "";
}

void FirstPlayHints::Subscribe(Engine::MessageBroker& broker) {
    _subscriptions.Add(broker.Receive<Events::Levels::LevelLoadedEvent>().Subscribe(
        Guarded("First-play hints", [this](const auto& e) { OnLevelLoaded(e.SceneName); })));
    // The level goes at once after its gate is bought: a later look would find nothing.
    _subscriptions.Add(broker.Receive<Events::LevelUnlocking::NextLevelPurchasedEvent>().Subscribe(
        Guarded("First-play hints", [this](const auto&) { Done(Hint::BuyGate); })));
}

void FirstPlayHints::OnLevelLoaded(const std::string& scene) {
    // The old label hung on the previous level's canvas, so it and the shown hint are forgotten
    // before anything can return early.
    _label = nullptr;
    _shown.reset();
    if (AllDone() || !IsFirstLevel(scene)) return;
    Engine::DiContainer* level = Engine::SceneManager::GetActiveScene().Container();
    if (auto* canvas = level ? level->TryResolve<Engine::Canvas>() : nullptr) _label = MakeLabel(*canvas);
}

bool FirstPlayHints::AllDone() const {
    return std::all_of(kAll.begin(), kAll.end(), [this](Hint h) { return _settings.HintDone(Id(h)); });
}

void FirstPlayHints::Done(Hint hint) {
    // Update calls this again at each look while the action can still be seen; without this return
    // the settings would be saved every time.
    if (_settings.HintDone(Id(hint))) return;
    _settings.MarkHintDone(Id(hint));
    _settings.Save();
}

void FirstPlayHints::Update() {
    if (!_label) return;
    // A few looks a second are enough for a hint, and keep the scans out of most steps.
    if (++_steps % kStepsBetweenLooks != 0) return;
    // A customer can only be caught here while it is selected, which is why the next check marks
    // the same hint again.
    if (SelectedCustomer()) Done(Hint::TapCustomer);
    if (AnyCustomer(SentToAToilet)) {
        // Sent within one look: the customer was tapped too.
        Done(Hint::TapCustomer);
        Done(Hint::TapToilet);
    }
    if (CleanerAtWork()) Done(Hint::CleanToilet);
    // The first match wins: with TapCustomer done and a customer selected, TapToilet is shown even
    // if the gate is for sale too. When nothing fits, this stays empty and Show hides the line.
    std::optional<Hint> next;
    for (Hint hint : kAll)
        if (!_settings.HintDone(Id(hint)) && Fits(hint)) {
            next = hint;
            break;
        }
    Show(next);
}

void FirstPlayHints::Show(std::optional<Hint> hint) {
    if (hint == _shown) return;
    _shown = hint;
    // Update has checked the label earlier in the same call, so it is used here without another
    // check.
    Engine::Text* label = _label.Get();
    label->SetText(hint ? Text(*hint) : "");
    label->gameObject().SetActive(hint.has_value());
}

} // namespace App
