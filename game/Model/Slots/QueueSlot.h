#pragma once
// One place of the waiting queue: a single-customer slot that can get dirty, be selected and be
// the Cleaner's target. Usable for a new customer only when purchased, clean and empty.
#include "Model/Abstract/IDirty.h"
#include "Model/Abstract/IInteractable.h"
#include "Model/Abstract/ISelectable.h"
#include "Model/Slots/CustomerSlot.h"

#include <engine/core/Ref.h>

namespace CompositionRoot::Factories {
class ObjectsFactory;
}
namespace CompositionRoot::Settings {
class DirtSettings;
}

namespace Model::Slots {

class QueueSlot : public CustomerSlot,
                  public Abstract::IDirty,
                  public Abstract::ISelectable,
                  public Abstract::IInteractable {
public:
    // Out of line, so that its properties are made in one unit.
    QueueSlot();

    void Inject(Engine::DiContainer& container) override;

    glm::vec3 Position() const override { return CustomerSlot::Position(); }
    // Purchased, clean and empty.
    bool IsUsable() const;

    Observable::Abstract::IObservableProperty<bool>& IsDirty() override { return *_isDirty; }
    void MakeClean() override;
    // Shows the dirt of the occupant's need; the place must have an occupant.
    void MakeDirty() override;

    Observable::Abstract::IObservableProperty<bool>& IsSelected() override { return *_isSelected; }
    Observable::Abstract::IObservableProperty<bool>& IsRightSelection() override { return *_isRightSelection; }
    bool CanSelect() const override;
    void Select() override;
    void UnSelect() override;

    bool IsVisibleToActor(const Abstract::IActor* actor) const override;
    bool InteractionWithActorAllowed(const Abstract::IActor* actor) const override;

    Engine::GameObject* Dirt() const { return _dirt.Get(); }

    static void Reflect(Engine::TypeBuilder<QueueSlot>& t);

protected:
    void Start() override;

private:
    void AcceptedToQueueSlot(Actors::Customer* customer);

    CompositionRoot::Factories::ObjectsFactory* _objectsFactory = nullptr;
    const CompositionRoot::Settings::DirtSettings* _dirtSettings = nullptr;
    std::shared_ptr<Observable::ObservableProperty<bool>> _isDirty = Observable::MakeObservable<bool>(false);
    Engine::Ref<Engine::GameObject> _dirt;
    std::shared_ptr<Observable::ObservableProperty<bool>> _isSelected = Observable::MakeObservable<bool>(false);
    std::shared_ptr<Observable::ObservableProperty<bool>> _isRightSelection = Observable::MakeObservable<bool>(false);
};

} // namespace Model::Slots
