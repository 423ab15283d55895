#pragma once
// Creates a fixed list of UI templates under the main canvas, each bound to one view model.
// What it creates follows that view model's lifetime; the spawner keeps no reference to it.
#include <engine/content/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/Ref.h>

#include <vector>

namespace Engine {
template <class T> class TypeBuilder;
}
namespace CompositionRoot::Factories {
class UIFactory;
}
namespace ViewModel::Abstract {
class AViewModelBase;
}

namespace Bootstrappers {

class UISpawner : public Engine::Component {
public:
    void Inject(Engine::DiContainer& container) override;

    // One copy of every template, in list order. An exception ends the loop and reaches the caller.
    void Spawn();

    static void Reflect(Engine::TypeBuilder<UISpawner>& t);

private:
    Engine::Ref<ViewModel::Abstract::AViewModelBase> _viewModel;
    std::vector<Engine::PrefabRef> _uiTemplates;
    Engine::Ref<Engine::GameObject> _mainCanvas;
    CompositionRoot::Factories::UIFactory* _factory = nullptr;
};

} // namespace Bootstrappers
