/*
 * Binds the runner as a component on a new game object; NonLazy creates it without waiting for a
 * request.
 */
#include "CompositionRoot/Installers/GameInstaller.h"

#include "Model/GameFlow/GameRunner.h"

#include <engine/flow/DiContainer.h>

namespace CompositionRoot::Installers {

void GameInstaller::InstallBindings(Engine::DiContainer& container) {
    using Model::GameFlow::GameRunner;
    container.Bind<GameRunner>().FromNewComponentOnNewGameObject<GameRunner>().AsSingle().NonLazy();
}

} // namespace CompositionRoot::Installers
