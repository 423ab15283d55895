#pragma once
// The least view that uses a command: the first time its flag is true it runs the command and
// unbinds itself.
#include "View/Abstract/AViewBase.h"

namespace View::General {

class EmptyView : public Abstract::AViewBase {
public:
    static void Reflect(Engine::TypeBuilder<EmptyView>& t);

protected:
    void OnInitialized() override;
    void OnCleanedUp() override;

private:
    void OnBoolChanged(const bool& value);
    void RunOnce();

    std::string _boolPropertyId;
    std::string _commandPropertyId;
    Engine::Transform* _transform = nullptr;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<bool>> _bool;
    ViewModel::Abstract::CommandDelegate _command;
};

} // namespace View::General
