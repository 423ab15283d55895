#pragma once
// A toilet: a single-customer slot that serves only the customers its settings allow, is marked
// occupied during a use, and can get dirty and be cleaned by the Cleaner.
#include "Model/Abstract/IDirty.h"
#include "Model/Abstract/IInteractable.h"
#include "Model/Abstract/ISelectable.h"
#include "Model/Slots/CustomerSlot.h"

namespace CompositionRoot::Settings {
class ToiletSettings;
}

namespace Model::Toilets {

class Toilet : public Slots::CustomerSlot,
               public Abstract::ISelectable,
               public Abstract::IInteractable,
               public Abstract::IDirty {
public:
    // Out of line, so that its properties are made in one unit.
    Toilet();

    glm::vec3 Position() const override { return CustomerSlot::Position(); }

    const CompositionRoot::Settings::ToiletSettings* ToiletSettings() const { return _toiletSettings; }
    void ToiletSettings(const CompositionRoot::Settings::ToiletSettings* settings) { _toiletSettings = settings; }
    // True only while a customer is using the toilet.
    Observable::Abstract::IObservableProperty<bool>& IsOccupied() { return *_isOccupied; }

    Observable::Abstract::IObservableProperty<bool>& IsSelected() override { return *_isSelected; }
    Observable::Abstract::IObservableProperty<bool>& IsRightSelection() override { return *_isRightSelection; }
    bool CanSelect() const override;
    void Select() override;
    void UnSelect() override;

    bool IsVisibleToActor(const Abstract::IActor* actor) const override;
    bool InteractionWithActorAllowed(const Abstract::IActor* actor) const override;

    Observable::Abstract::IObservableProperty<bool>& IsDirty() override { return *_isDirty; }
    void MakeClean() override { _isDirty->Value(false); }
    void MakeDirty() override { _isDirty->Value(true); }

    static void Reflect(Engine::TypeBuilder<Toilet>& t);

private:
    using Flag = Observable::ObservableProperty<bool>;
    const CompositionRoot::Settings::ToiletSettings* _toiletSettings = nullptr;
    std::shared_ptr<Flag> _isOccupied = Observable::MakeObservable<bool>(false);
    std::shared_ptr<Flag> _isSelected = Observable::MakeObservable<bool>(false);
    std::shared_ptr<Flag> _isRightSelection = Observable::MakeObservable<bool>(false);
    std::shared_ptr<Flag> _isDirty = Observable::MakeObservable<bool>(false);
};

} // namespace Model::Toilets
