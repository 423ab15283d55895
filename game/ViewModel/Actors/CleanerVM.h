/*
 * Keeps the state property empty until Initialize draws it from the cleaner, and Cleanup tears it
 * down; the cleaner itself comes in through the reflected field.
 */
#pragma once
// The cleaner's state, for its animator.
#include "Model/Actors/Cleaner.h"
#include "ViewModel/Abstract/AViewModelBase.h"

namespace ViewModel::Actors {

class CleanerVM : public Abstract::AViewModelBase {
public:
    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<CleanerVM>& t);

private:
    std::shared_ptr<IObservableProperty<Model::Actors::Cleaner::State>> _state;
    Engine::Ref<Model::Actors::Cleaner> _cleaner;
};

} // namespace ViewModel::Actors
