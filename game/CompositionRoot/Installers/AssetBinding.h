#pragma once
// Binds a settings asset set on an installer, read-only: consumers resolve it as const T.
#include <engine/flow/DiContainer.h>

#include <string>

namespace CompositionRoot::Installers {

template <class T>
void BindAsset(Engine::DiContainer& container, const T* asset, const char* installer, const char* field) {
    if (!asset)
        throw Engine::DiException(std::string(installer) + ": " + field + " is not set (expected {\"asset\": ...})");
    container.Bind<const T>().FromInstance(asset).AsSingle();
}

} // namespace CompositionRoot::Installers
