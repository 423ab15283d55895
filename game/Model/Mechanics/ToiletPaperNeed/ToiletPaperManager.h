#pragma once
// Decides whether a customer's paper request makes it need paper: only Poo customers, only once
// the level's paper carrier is unlocked (a single one before it is bought), never during a boost.
#include <engine/content/ComponentRegistry.h>
#include <engine/flow/Disposable.h>

#include <memory>

namespace Engine {
class MessageBroker;
}
namespace Model::Actors {
class Customer;
}
namespace Model::Data {
struct LevelSaveData;
}

namespace Model::Mechanics::ToiletPaperNeed {

class ToiletPaperManager : public Engine::Component {
public:
    void Inject(Engine::DiContainer& container) override;

    void ProcessPaperRequest(Actors::Customer* customer);
    bool PaperEnabled() const { return _paperEnabled; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::MessageBroker* _messageBroker = nullptr;
    Data::LevelSaveData* _levelSaveData = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
    // The single request granted before the carrier is bought has been granted; starts over per load.
    bool _onlyOneNeedPaper = false;
    bool _paperEnabled = true;
};

} // namespace Model::Mechanics::ToiletPaperNeed
