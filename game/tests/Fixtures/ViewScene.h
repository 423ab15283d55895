#pragma once
// A small scene for the view model and view tests: objects are built from inline JSON (as a
// scene or template describes them) with a container like a level's: the "General" broker, a
// level save, a main camera and a canvas. FakeModel plays every model contract at once, so a
// view model's `_modelRoot` can point at it. Content is the tests' data folder (materials and
// animator controllers under materials/ and animators/).
#include "support/RuntimeFixture.h"

#include "CompositionRoot/ComponentTypes.h"
#include "Model/Abstract/IActor.h"
#include "Model/Abstract/IDirty.h"
#include "Model/Abstract/IPurchasable.h"
#include "Model/Abstract/ISelectable.h"
#include "Model/Abstract/IUnlockable.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/Observable/ObservableProperty.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/content/Prefab.h>
#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>
#include <engine/space/Camera.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>

#include <memory>
#include <string>

namespace ViewTests {

using Model::Observable::MakeObservable;
template <class T> using Prop = std::shared_ptr<Model::Observable::ObservableProperty<T>>;

class FakeModel : public Engine::Component,
                  public Model::Abstract::IPurchasable,
                  public Model::Abstract::IUnlockable,
                  public Model::Abstract::ISelectable,
                  public Model::Abstract::IDirty,
                  public Model::Abstract::IActor {
public:
    template <class T> using IProp = Model::Observable::Abstract::IObservableProperty<T>;

    Prop<bool> purchased = MakeObservable<bool>(false);
    Prop<bool> unlocked = MakeObservable<bool>(false);
    Prop<bool> selected = MakeObservable<bool>(false);
    Prop<bool> rightSelection = MakeObservable<bool>(false);
    Prop<bool> dirty = MakeObservable<bool>(false);
    Prop<bool> interacting = MakeObservable<bool>(false);
    Prop<float> timer = MakeObservable<float>(0.f);
    int32_t price = 0;
    int unselects = 0;

    IProp<bool>& IsPurchased() override { return *purchased; }
    int32_t Price() const override { return price; }
    void Price(int32_t p) override { price = p; }
    void Purchase() override { purchased->Value(true); }
    bool CanPurchase() const override { return !purchased->Value(); }
    IProp<bool>& IsUnlocked() override { return *unlocked; }
    void Unlock() override { unlocked->Value(true); }
    IProp<bool>& IsSelected() override { return *selected; }
    IProp<bool>& IsRightSelection() override { return *rightSelection; }
    bool CanSelect() const override { return true; }
    void Select() override { selected->Value(true); }
    void UnSelect() override {
        ++unselects;
        selected->Value(false);
    }
    glm::vec3 Position() const override { return transform().Position(); }
    IProp<bool>& IsDirty() override { return *dirty; }
    void MakeClean() override { dirty->Value(false); }
    void MakeDirty() override { dirty->Value(true); }
    IProp<bool>& IsInteracting() override { return *interacting; }
    IProp<float>& InteractingTimer() override { return *timer; }
    bool ActingAllowed() const override { return true; }
    void AppointToInteractable(Model::Abstract::IInteractable*) override {}
    void Interact(Model::Abstract::IInteractable*) override {}
    Model::Abstract::EActorKind ActorKind() const override { return Model::Abstract::EActorKind::Customer; }

    static void Reflect(Engine::TypeBuilder<FakeModel>& t) { t.Field("price", &FakeModel::price); }
};

class ViewScene : public TestSupport::RuntimeFixture {
protected:
    void SetUp() override;

    // One object (with its children) from a JSON description; ids inside refer to each other.
    Engine::GameObject* Build(const std::string& json);
    template <class T> static T* On(Engine::GameObject* root, const std::string& child = "") {
        if (child.empty()) return root->GetComponent<T>();
        for (Engine::Transform* c : root->transform().Children())
            if (c->gameObject().Name() == child) return c->gameObject().GetComponent<T>();
        return nullptr;
    }

    Engine::MessageBroker broker;
    Model::Data::LevelSaveData levelSave;
    Engine::DiContainer container;
    Engine::Camera* camera = nullptr;
    Engine::GameObject* canvasObject = nullptr;
};

} // namespace ViewTests
