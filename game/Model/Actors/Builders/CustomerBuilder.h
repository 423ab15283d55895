/*
 * Runs one creation procedure for every kind of customer, with the differences passed in as data:
 * a type and two pointers to ActorsSettings getters. The getters are not called at construction
 * but each time a template is drawn. Traits stay in the builder between calls, so running the
 * steps again replaces them, while a second Build alone makes another customer with the same
 * traits and template.
 */
#pragma once
// The behaviour the three builders share; each fixes a type and names its two template lists.
#include "CompositionRoot/Settings/ActorsSettings.h"
#include "Model/Actors/Builders/ICustomerBuilder.h"

#include <engine/content/Assets.h>

#include <vector>

namespace CompositionRoot::Factories {
class ObjectsFactory;
}

namespace Model::Actors::Builders {

class CustomerBuilder : public ICustomerBuilder {
public:
    using TemplateList = const std::vector<Engine::PrefabRef>& (CompositionRoot::Settings::ActorsSettings::*)() const;

    ICustomerBuilder& SetType() override;
    ICustomerBuilder& SetSex() override;
    ICustomerBuilder& SetNeeds() override;
    ICustomerBuilder& SetTemplate() override;
    // Instantiates the template through the factory's container and stamps the drawn traits.
    Customer* Build() override;

protected:
    // Both getters have the same type, so swapping male and female here would still compile.
    CustomerBuilder(CompositionRoot::Factories::ObjectsFactory& objectsFactory,
                    const CompositionRoot::Settings::ActorsSettings& actorsSettings,
                    CompositionRoot::Settings::ECustomerType type, TemplateList male, TemplateList female)
        : _objectsFactory(&objectsFactory), _actorsSettings(&actorsSettings), _fixedType(type), _male(male),
          _female(female) {}

private:
    // The factory and settings are borrowed, not owned, and must outlive the builder.
    CompositionRoot::Factories::ObjectsFactory* _objectsFactory;
    const CompositionRoot::Settings::ActorsSettings* _actorsSettings;
    // Stands until SetSex runs; a template drawn before that would come from the male list.
    CompositionRoot::Settings::ECustomerSex _sex = CompositionRoot::Settings::ECustomerSex::Male;
    CompositionRoot::Settings::ENeedType _need = CompositionRoot::Settings::ENeedType::Poo;
    // Starts as Common in every builder, whatever its kind. If SetType were skipped, a VIP builder
    // would stamp Common on a VIP template.
    CompositionRoot::Settings::ECustomerType _type = CompositionRoot::Settings::ECustomerType::Common;
    Engine::PrefabRef _template;
    CompositionRoot::Settings::ECustomerType _fixedType;
    TemplateList _male;
    TemplateList _female;
};

class CommonCustomerBuilder : public CustomerBuilder {
public:
    CommonCustomerBuilder(CompositionRoot::Factories::ObjectsFactory& f, const CompositionRoot::Settings::ActorsSettings& s)
        : CustomerBuilder(f, s, CompositionRoot::Settings::ECustomerType::Common,
                          &CompositionRoot::Settings::ActorsSettings::MaleCommonTemplates,
                          &CompositionRoot::Settings::ActorsSettings::FemaleCommonTemplates) {}
};

// Customer compares its type only with Vip, so within that class these customers follow the same
// rules as common ones.
class HandicappedCustomerBuilder : public CustomerBuilder {
public:
    HandicappedCustomerBuilder(CompositionRoot::Factories::ObjectsFactory& f,
                               const CompositionRoot::Settings::ActorsSettings& s)
        : CustomerBuilder(f, s, CompositionRoot::Settings::ECustomerType::Handicapped,
                          &CompositionRoot::Settings::ActorsSettings::MaleHandicappedTemplates,
                          &CompositionRoot::Settings::ActorsSettings::FemaleHandicappedTemplates) {}
};

// The Vip type also changes what Customer does: it gets its own waiting time and selection event,
// and refuses the Joker.
class VipCustomerBuilder : public CustomerBuilder {
public:
    VipCustomerBuilder(CompositionRoot::Factories::ObjectsFactory& f, const CompositionRoot::Settings::ActorsSettings& s)
        : CustomerBuilder(f, s, CompositionRoot::Settings::ECustomerType::Vip,
                          &CompositionRoot::Settings::ActorsSettings::MaleVipTemplates,
                          &CompositionRoot::Settings::ActorsSettings::FemaleVipTemplates) {}
};

} // namespace Model::Actors::Builders
