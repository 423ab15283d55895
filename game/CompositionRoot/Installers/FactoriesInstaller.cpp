/*
 * Registers both factories with the container as single bindings, so users of one container share
 * the same ObjectsFactory and the same UIFactory.
 */
#include "CompositionRoot/Installers/FactoriesInstaller.h"

#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "CompositionRoot/Factories/UIFactory.h"

#include <engine/flow/DiContainer.h>

namespace CompositionRoot::Installers {

void FactoriesInstaller::InstallBindings(Engine::DiContainer& container) {
    container.Bind<Factories::ObjectsFactory>().AsSingle();
    container.Bind<Factories::UIFactory>().AsSingle();
}

} // namespace CompositionRoot::Installers
