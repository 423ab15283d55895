#include "AutoPlayer.h"

#include "LevelView.h"
#include "StaffOrders.h"

#include "CompositionRoot/Settings/ToiletSettings.h"
#include "Model/Abstract/IPurchasable.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/Staff.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/Mechanics/Boosters/Booster.h"
#include "Model/Toilets/Toilet.h"

#include <engine/core/GameObject.h>
#include <engine/core/Runtime.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <optional>
#include <vector>

namespace App {

namespace {

using CompositionRoot::Settings::ECustomerType;
using Model::Actors::Customer;
using Model::Toilets::Toilet;

// A boost costs nothing and a booster left alone dies: tap the first one in reach.
Point Boost(const LevelView& view) {
    for (auto* booster : Engine::Runtime::FindObjectsOfType<Model::Mechanics::Boosters::Booster>())
        if (Point point = TapPoint(*view.camera, *booster)) return point;
    return std::nullopt;
}

// How many kinds of customer a toilet serves: sending each customer to the narrowest toilet that
// takes it keeps the wide ones free for everybody else.
size_t Breadth(const Toilet& toilet) {
    const auto* s = toilet.ToiletSettings();
    return s ? s->AllowedInteractions().size() * s->AllowedCustomerSexes().size() *
                   s->AllowedCustomerTypes().size()
             : 0;
}

// Where to tap the toilet for this customer: the narrowest that admits it now, then the nearest.
Point ToiletFor(Customer& customer, const LevelView& view) {
    Point best;
    size_t bestBreadth = 0;
    float bestDistance = 0.f;
    for (Toilet* toilet : Engine::Runtime::FindObjectsOfType<Toilet>()) {
        if (!toilet->IsVisibleToActor(&customer) || !toilet->InteractionWithActorAllowed(&customer)) continue;
        const size_t breadth = Breadth(*toilet);
        const float distance = glm::distance(toilet->Position(), customer.transform().Position());
        if (best && (breadth > bestBreadth || (breadth == bestBreadth && distance >= bestDistance))) continue;
        if (Point point = TapPoint(*view.camera, *toilet)) {
            best = point;
            bestBreadth = breadth;
            bestDistance = distance;
        }
    }
    return best;
}

// The waiting customer with the least time left who can be served now: a tap on it, or on its
// toilet once it is the one selected. A Vip is served by its own tap. One who asked for paper
// is left for the carrier while it can still bring it.
Point Serve(const LevelView& view) {
    std::vector<std::pair<float, Customer*>> waiting;
    for (Customer* customer : Engine::Runtime::FindObjectsOfType<Customer>())
        if (customer->CanSelect() && !WaitsForPaper(*customer, view))
            waiting.emplace_back(TimeLeft(*customer, view), customer);
    std::stable_sort(waiting.begin(), waiting.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [timeLeft, customer] : waiting) {
        if (customer->CustomerType() == ECustomerType::Vip) {
            if (Point point = TapPoint(*view.camera, *customer)) return point;
            continue;
        }
        Point toilet = ToiletFor(*customer, view);
        if (!toilet) continue;
        if (view.selected == static_cast<Model::Abstract::IActor*>(customer)) return toilet;
        if (Point point = TapPoint(*view.camera, *customer)) return point;
    }
    return std::nullopt;
}

// The cheapest thing on offer that the balance covers; ties go to the first in the scene.
Point Buy(const LevelView& view) {
    std::vector<Model::Abstract::IPurchasable*> offers;
    for (auto* offer : Engine::Runtime::FindObjectsOfType<Model::Abstract::IPurchasable>())
        if (offer->CanPurchase() && offer->Price() <= view.save->currencyAmount) offers.push_back(offer);
    std::stable_sort(offers.begin(), offers.end(), [](auto* a, auto* b) { return a->Price() < b->Price(); });
    for (auto* offer : offers)
        if (auto* component = dynamic_cast<Engine::Component*>(offer))
            if (Point point = TapPoint(*view.camera, *component)) return point;
    return std::nullopt;
}

Point NextTap() {
    std::optional<LevelView> view = Look();
    if (!view) return std::nullopt;
    // A press, its release a frame later, then the pause, at the runner's 60 frames a second.
    view->pressSeconds = (AutoPlayer::kPauseFrames + 2) / 60.f;
    if (Point point = Boost(*view)) return point;
    // A member selected takes the next press that is not a boost: any other would be offered to it.
    if (auto* staff = dynamic_cast<Model::Actors::Staff*>(view->selected)) return SendStaff(*view, *staff);
    if (Point point = Serve(*view)) return point;
    Point next = CallStaff(*view);
    if (!next) next = Buy(*view);
    // A customer still selected would walk into a toilet bought now, fit or not, and would stay
    // marked beside a member called now: let it go first.
    if (next && view->selected)
        if (auto* held = dynamic_cast<Engine::Component*>(view->selected))
            return TapPoint(*view->camera, *held);
    return next;
}

} // namespace

void AutoPlayer::Step() {
    if (_fingerDown) {
        _hand.Release();
        _fingerDown = false;
        _pause = kPauseFrames;
        return;
    }
    if (_pause > 0) {
        --_pause;
        return;
    }
    if (Point point = NextTap()) {
        _hand.Press(*point);
        _fingerDown = true;
    }
}

} // namespace App
