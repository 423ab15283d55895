#pragma once
// Fades a canvas group in while a flag is true and out while it is false; optionally the group
// takes input only once fully shown, and stops taking it at once when hidden.
#include "View/Abstract/AViewBase.h"
#include "View/Abstract/IViewModelSettable.h"

namespace Engine {
class CanvasGroup;
class Sequence;
} // namespace Engine

namespace View::UI {

class FadeAnimationView : public Abstract::AViewBase, public Abstract::IViewModelSettable {
public:
    void SetBaseVM(ViewModel::Abstract::AViewModelBase* vm) override { baseViewModel = vm; }

    static void Reflect(Engine::TypeBuilder<FadeAnimationView>& t);

protected:
    void OnInitialized() override;
    void OnCleanedUp() override;

private:
    void OnQuestStateChanged(const bool& fadeIn);

    std::string _boolPropertyID;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<bool>> _boolProperty;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    float _animationTime = 0.4f;
    bool _syncInteractable = false;
    bool _syncRaycasts = false;
    float _initialAlpha = 0.f;
    // Linked to this view: it dies with the view's object.
    std::shared_ptr<Engine::Sequence> _sequence;
};

} // namespace View::UI
