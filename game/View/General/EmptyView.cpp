/*
 * Looks up a command and a flag, and tests the flag both at binding and at each later change.
 * Either path ends in RunOnce, which calls the command and then takes the handler off the flag.
 */
#include "View/General/EmptyView.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Log.h>

namespace View::General {

void EmptyView::Reflect(Engine::TypeBuilder<EmptyView>& t) {
    ReflectBase(t);
    t.Field("_boolPropertyId", &EmptyView::_boolPropertyId)
        .Field("_commandPropertyId", &EmptyView::_commandPropertyId)
        .Field("_transform", &EmptyView::_transform);
}

void EmptyView::OnInitialized() {
    auto& vm = *baseViewModel;
    _command = vm.TryGetCommand(_commandPropertyId);
    // A missing command is only logged: the flag is still bound, and RunOnce then does nothing but
    // unbind.
    if (!_command) {
        std::string message = "[";
        message.append(Engine::QualifiedTypeName(typeid(*this))).append("] Could not obtain property ");
        message.append(_commandPropertyId)
            .append(" from viewmodel ")
            .append(Engine::QualifiedTypeName(typeid(vm)));
        Engine::Log::Error(message);
    }
    BindProperty(_boolPropertyId, _bool, &EmptyView::OnBoolChanged);
    if (_bool && _bool->Value()) RunOnce();
    initialized = true;
}

void EmptyView::OnCleanedUp() {
    initialized = false;
    UnbindProperty(_bool, &EmptyView::OnBoolChanged);
    _command = nullptr;
}

void EmptyView::OnBoolChanged(const bool& value) {
    if (value) RunOnce();
}

void EmptyView::RunOnce() {
    // Copied first, since the call may lead to OnCleanedUp, which clears _command.
    auto command = _command;
    if (command) command();
    OnCleanedUp();
}

} // namespace View::General
