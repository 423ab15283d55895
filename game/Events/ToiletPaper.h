#pragma once
// Requests for toilet paper.

namespace Model::Actors {
class Customer;
}

namespace Events::ToiletPaper {

struct PaperRequestEvent {
    Model::Actors::Customer* Customer = nullptr;
};

} // namespace Events::ToiletPaper
