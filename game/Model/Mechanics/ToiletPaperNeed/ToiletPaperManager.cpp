/*
 * Answers paper requests from the broker by testing the booster flag, the customer's need and the
 * level's paper data, then calls AskForToiletPaper on the customer if they allow it. Booster
 * events only switch the flag, which the next request reads.
 */
#include "Model/Mechanics/ToiletPaperNeed/ToiletPaperManager.h"

#include "CompositionRoot/BindingIds.h"
#include "Events/Boosters.h"
#include "Events/ToiletPaper.h"
#include "Model/Actors/Customer.h"
#include "Model/Data/LevelSaveData.h"

#include <engine/flow/DiContainer.h>
#include <engine/flow/MessageBroker.h>

namespace Model::Mechanics::ToiletPaperNeed {

void ToiletPaperManager::Inject(Engine::DiContainer& container) {
    _messageBroker = &container.Resolve<Engine::MessageBroker>(CompositionRoot::BindingIds::General);
    _levelSaveData = &container.Resolve<Data::LevelSaveData>();
}

void ToiletPaperManager::OnEnable() {
    _disposables = std::make_shared<Engine::CompositeDisposable>();
    _disposables->Add(_messageBroker->Receive<Events::ToiletPaper::PaperRequestEvent>().Subscribe(
        [this](const auto& e) { ProcessPaperRequest(e.Customer); }));
    _disposables->Add(_messageBroker->Receive<Events::Boosters::BoosterActivatedEvent>().Subscribe(
        [this](const auto&) { _paperEnabled = false; }));
    _disposables->Add(_messageBroker->Receive<Events::Boosters::BoosterDeactivatedEvent>().Subscribe(
        [this](const auto&) { _paperEnabled = true; }));
}

void ToiletPaperManager::OnDisable() {
    if (_disposables) _disposables->Dispose();
}

// A refused request is not kept for later.
void ToiletPaperManager::ProcessPaperRequest(Actors::Customer* customer) {
    if (!_paperEnabled || !customer || customer->NeedType() != Actors::Customer::ENeedType::Poo) return;
    // Looked up on every request, so an unlock or purchase counts from the next one; a level
    // without paper data refuses.
    const Data::PaperData* paper = _levelSaveData->paperData.get();
    if (!paper || !paper->isUnlocked) return;
    if (paper->isPurchased) {
        customer->AskForToiletPaper();
    } else if (!_onlyOneNeedPaper) {
        // Unlocked but not bought: the first Poo customer passes and sets the flag, the second is
        // refused. Once isPurchased is true, the flag is no longer consulted.
        customer->AskForToiletPaper();
        _onlyOneNeedPaper = true;
    }
}

} // namespace Model::Mechanics::ToiletPaperNeed
