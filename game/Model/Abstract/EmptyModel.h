#pragma once
// The least model of the presentation pattern: it makes two properties when created and raises
// its designer hook then, and again on each Initialize.
#include "Model/Observable/Abstract/IObservableProperty.h"
#include "Model/Observable/Abstract/IPropertyModifiedNotifiable.h"

#include <engine/content/PersistentCalls.h>
#include <engine/core/Component.h>

#include <memory>

namespace Engine {
template <class T> class TypeBuilder;
}

namespace Model::Abstract {

class EmptyModel : public Engine::Component {
public:
    // Write-only: whoever holds it can only notify a new value.
    Observable::Abstract::IPropertyModifiedNotifiable<bool>* Bool() const { return _bool.get(); }
    Observable::Abstract::IObservableProperty<int32_t>* Int() const { return _int.get(); }

    // Raises the designer hook again.
    void Initialize() { _onInitialize.Invoke(); }

    static void Reflect(Engine::TypeBuilder<EmptyModel>& t);

protected:
    void Awake() override;

private:
    Engine::PersistentCalls _onInitialize;
    std::shared_ptr<Observable::Abstract::IPropertyModifiedNotifiable<bool>> _bool;
    std::shared_ptr<Observable::Abstract::IObservableProperty<int32_t>> _int;
};

} // namespace Model::Abstract
