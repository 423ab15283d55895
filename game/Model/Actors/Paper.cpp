#include "Model/Actors/Paper.h"

#include "Model/Actors/Customer.h"

#include <engine/content/ComponentRegistry.h>

namespace Model::Actors {

void Paper::Reflect(Engine::TypeBuilder<Paper>& t) {
    ReflectStaff(t);
    t.Field("PaperData", &Paper::_paperData);
}

void Paper::PaperData(std::shared_ptr<Data::PaperData> record) {
    _paperData = record ? std::move(record) : std::make_shared<Data::PaperData>();
}

void Paper::Awake() {
    CreateFlags(_paperData);
    Staff::Awake();
}

// The paper changes hands on arrival, so that a customer sent on during the hand-over has it.
bool Paper::Serve(Customer& customer) {
    if (!customer.NeedPaper().Value()) return false;
    customer.ReceiveToiletPaper();
    return true;
}

} // namespace Model::Actors
