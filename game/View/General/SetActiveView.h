#pragma once
// Switches two lists of objects by a flag: the first list is active while it is true, the second
// while it is false.
#include "View/Abstract/AViewBase.h"

#include <vector>

namespace View::General {

class SetActiveView : public Abstract::AViewBase {
public:
    static void Reflect(Engine::TypeBuilder<SetActiveView>& t);

protected:
    void OnInitialized() override;
    void OnCleanedUp() override;

private:
    void OnBoolChanged(const bool& value);

    std::string _propertyID;
    std::vector<Engine::Ref<Engine::GameObject>> _valueIsTrueObjects;
    std::vector<Engine::Ref<Engine::GameObject>> _valueIsFalseObjects;
    bool _invokeOnInitialize = false;
    std::shared_ptr<Model::Observable::Abstract::IObservableProperty<bool>> _boolProperty;
};

} // namespace View::General
