#include "StaffOrders.h"

#include "CompositionRoot/Settings/CustomerTraits.h"
#include "Model/Actors/Cleaner.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/Joker.h"
#include "Model/Actors/Paper.h"
#include "Model/Slots/QueueSlot.h"
#include "Model/Toilets/Toilet.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>
#include <engine/navigation/NavMeshAgent.h>

#include <glm/geometric.hpp>
#include <limits>
#include <vector>

namespace App {

namespace {

using CompositionRoot::Settings::ECustomerType;
using Model::Actors::Customer;
using Model::Actors::ServingStaff;
using Model::Actors::Staff;

// A walk seldom runs straight: what a straight line is stretched by.
constexpr float kDetour = 1.25f;
// Seconds of waiting left to spare when a member reaches its customer.
constexpr float kArrivalMargin = 0.3f;
// About to give up: within this many seconds of the last moment the joker can still come.
constexpr float kGiveUpWindow = 1.f;
// A customer left for the carrier is served anyway once this little time is left.
constexpr float kServeReserve = 1.2f;

float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

float WalkSeconds(const Staff& staff, const Customer& customer) {
    const auto* agent = staff.GetComponent<Engine::NavMeshAgent>();
    if (!agent || agent->Speed() <= 0.f) return std::numeric_limits<float>::infinity();
    return kDetour * Flat(staff.transform().Position(), customer.transform().Position()) / agent->Speed();
}

// Seconds the customer would still have when the member, setting off after `lead`, reaches it.
float Spare(const LevelView& view, const Staff& staff, Customer& customer, float lead) {
    return SecondsLeft(customer, view) - WalkSeconds(staff, customer) - lead - kArrivalMargin;
}

bool TakesActor(Model::Abstract::IInteractable& target, const Model::Abstract::IActor& actor) {
    return target.IsVisibleToActor(&actor) && target.InteractionWithActorAllowed(&actor);
}

bool AnyToiletTakes(Customer& customer) {
    for (auto* toilet : Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>())
        if (TakesActor(*toilet, customer)) return true;
    return false;
}

// A Vip's press takes it down its own road, so no member is sent to one.
std::vector<Customer*> WaitingFor(const Staff& staff) {
    std::vector<Customer*> waiting;
    for (Customer* customer : Engine::Runtime::FindObjectsOfType<Customer>())
        if (customer->CanSelect() && customer->CustomerType() != ECustomerType::Vip &&
            TakesActor(*customer, staff))
            waiting.push_back(customer);
    return waiting;
}

// Of the customers the member may be sent to, the one with the least to spare that it still makes.
Point CustomerJob(const LevelView& view, const Staff& staff, float lead, bool onlyAboutToGiveUp) {
    Point best;
    float bestSpare = 0.f;
    for (Customer* customer : WaitingFor(staff)) {
        const float spare = Spare(view, staff, *customer, lead);
        if (spare <= 0.f || (best && spare >= bestSpare)) continue;
        if (onlyAboutToGiveUp && (spare >= kGiveUpWindow || AnyToiletTakes(*customer))) continue;
        if (Point point = TapPoint(*view.camera, *customer)) {
            best = point;
            bestSpare = spare;
        }
    }
    return best;
}

// A dirty toilet turns customers away, so toilets go before queue places; the nearest first.
Point CleaningJob(const LevelView& view, const Staff& cleaner) {
    struct Place {
        Model::Abstract::IInteractable* target;
        Model::Slots::CustomerSlot* slot;
        int rank;
    };
    std::vector<Place> places;
    for (auto* toilet : Engine::Runtime::FindObjectsOfType<Model::Toilets::Toilet>())
        places.push_back({toilet, toilet, 0});
    for (auto* place : Engine::Runtime::FindObjectsOfType<Model::Slots::QueueSlot>())
        places.push_back({place, place, 1});
    Point best;
    int bestRank = 0;
    float bestDistance = 0.f;
    for (const Place& place : places) {
        if (!TakesActor(*place.target, cleaner)) continue;
        const float distance = Flat(place.slot->Position(), cleaner.transform().Position());
        if (best && (place.rank > bestRank || (place.rank == bestRank && distance >= bestDistance))) continue;
        if (Point point = TapPoint(*view.camera, *place.slot)) {
            best = point;
            bestRank = place.rank;
            bestDistance = distance;
        }
    }
    return best;
}

// `lead`: seconds before the member sets off, the presses still to come.
Point Job(const LevelView& view, const Staff& staff, float lead) {
    switch (staff.ActorKind()) {
    case Model::Abstract::EActorKind::Cleaner:
        return CleaningJob(view, staff);
    case Model::Abstract::EActorKind::Joker:
        return CustomerJob(view, staff, lead, true);
    case Model::Abstract::EActorKind::Paper:
        return CustomerJob(view, staff, lead, false);
    default:
        return std::nullopt;
    }
}

// The order of need: a customer about to give up cannot wait, a tip can, a dirty place longest.
std::vector<Staff*> StaffByNeed() {
    std::vector<Staff*> staff;
    for (auto* joker : Engine::Runtime::FindObjectsOfType<Model::Actors::Joker>())
        staff.push_back(joker);
    for (auto* paper : Engine::Runtime::FindObjectsOfType<Model::Actors::Paper>())
        staff.push_back(paper);
    for (auto* cleaner : Engine::Runtime::FindObjectsOfType<Model::Actors::Cleaner>())
        staff.push_back(cleaner);
    return staff;
}

} // namespace

Point CallStaff(const LevelView& view) {
    for (Staff* staff : StaffByNeed())
        if (staff->CanSelect() && Job(view, *staff, view.pressSeconds))
            if (Point point = TapPoint(*view.camera, *staff)) return point;
    return std::nullopt;
}

Point SendStaff(const LevelView& view, Staff& selected) {
    if (Point point = Job(view, selected, 0.f)) return point;
    return TapPoint(*view.camera, selected);
}

bool WaitsForPaper(Customer& customer, const LevelView& view) {
    if (!customer.NeedPaper().Value() || customer.CustomerType() == ECustomerType::Vip) return false;
    for (auto* carrier : Engine::Runtime::FindObjectsOfType<Model::Actors::Paper>()) {
        if (!carrier->ActingAllowed()) continue;
        const auto* agent = carrier->GetComponent<Engine::NavMeshAgent>();
        const bool coming = carrier->CurrentState() == ServingStaff::State::Walking && agent &&
                            agent->HasPath() &&
                            Flat(agent->Destination(), customer.transform().Position()) <
                                ServingStaff::kServingDistance + 0.5f;
        if (coming) return SecondsLeft(customer, view) > kServeReserve;
        // Two presses away: the carrier's, then the customer's.
        if (carrier->CanSelect() && Spare(view, *carrier, customer, 2.f * view.pressSeconds) > 0.f)
            return true;
    }
    return false;
}

} // namespace App
