/*
 * Creates customers from settings: the setters store a type, random traits and a matching prefab
 * in the builder, and Build turns the stored values into a live object.
 */
#include "Model/Actors/Builders/CustomerBuilder.h"

#include "CompositionRoot/Factories/ObjectsFactory.h"
#include "Extensions/IListExtensions.h"
#include "Model/Actors/Customer.h"

#include <engine/core/Exceptions.h>
#include <engine/core/GameObject.h>

namespace Model::Actors::Builders {

using CompositionRoot::Settings::ECustomerSex;

ICustomerBuilder& CustomerBuilder::SetType() {
    _type = _fixedType;
    return *this;
}

ICustomerBuilder& CustomerBuilder::SetSex() {
    _sex = Extensions::IListExtensions::RandomItem(_actorsSettings->PossibleSexes());
    return *this;
}

ICustomerBuilder& CustomerBuilder::SetNeeds() {
    _need = Extensions::IListExtensions::RandomItem(_actorsSettings->PossibleNeeds());
    return *this;
}

ICustomerBuilder& CustomerBuilder::SetTemplate() {
    // Calls the stored member function pointer on the settings, so any sex other than Female draws
    // from the male list.
    const auto& list = (_actorsSettings->*(_sex == ECustomerSex::Female ? _female : _male))();
    _template = Extensions::IListExtensions::RandomItem(list);
    return *this;
}

Customer* CustomerBuilder::Build() {
    Engine::GameObject* go = _objectsFactory->Create(_template);
    auto* customer = go ? go->GetComponent<Customer>() : nullptr;
    if (!customer) {
        Engine::Destroy(go);
        throw Engine::ContentException("A customer template has no Customer component");
    }
    // These traits must be stamped before Customer::Initialize, which copies the need into the
    // observable that views read.
    customer->CustomerSex(_sex);
    customer->NeedType(_need);
    customer->CustomerType(_type);
    return customer;
}

} // namespace Model::Actors::Builders
