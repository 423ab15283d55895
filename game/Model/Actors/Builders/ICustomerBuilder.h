#pragma once
// Assembles one customer: its type, a random sex and need, a template for that type and sex.
// The steps chain and must run in this order, since the template depends on the drawn sex.

namespace Model::Actors {
class Customer;
}

namespace Model::Actors::Builders {

class ICustomerBuilder {
public:
    virtual ~ICustomerBuilder() = default;
    virtual ICustomerBuilder& SetType() = 0;
    virtual ICustomerBuilder& SetSex() = 0;
    virtual ICustomerBuilder& SetNeeds() = 0;
    virtual ICustomerBuilder& SetTemplate() = 0;
    virtual Customer* Build() = 0;
};

} // namespace Model::Actors::Builders
