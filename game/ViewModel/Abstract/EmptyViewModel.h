#pragma once
// The least view model of the pattern: it publishes a flag as "Bool" and a command as "Command".
// Nothing in the game sets either, so both are published as none unless code hands them in.
#include "ViewModel/Abstract/AViewModelBase.h"

namespace ViewModel::Abstract {

class EmptyViewModel : public AViewModelBase {
public:
    void Bool(std::shared_ptr<IObservableProperty<bool>> flag) { _bool = std::move(flag); }
    void Command(CommandDelegate command) { _command = std::move(command); }

    void Initialize() override;
    void Cleanup() override;

    static void Reflect(Engine::TypeBuilder<EmptyViewModel>& t);

private:
    std::shared_ptr<IObservableProperty<bool>> _bool;
    CommandDelegate _command;
};

} // namespace ViewModel::Abstract
