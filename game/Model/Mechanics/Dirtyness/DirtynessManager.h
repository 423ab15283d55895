#pragma once
// Decides whether a customer's dirt request makes its place dirty: by the kind of place, a 5 %
// chance for toilets, the level's cleaner record and whether a boost is running.
#include <engine/content/ComponentRegistry.h>
#include <engine/flow/Disposable.h>

#include <memory>

namespace Engine {
class MessageBroker;
}
namespace Model::Abstract {
class IDirty;
}
namespace Model::Data {
struct LevelSaveData;
}

namespace Model::Mechanics::Dirtyness {

class DirtynessManager : public Engine::Component {
public:
    // A toilet gets dirty after a use when a uniform draw from [0, 1] falls below this.
    static constexpr float kToiletDirtChance = 0.05f;

    void Inject(Engine::DiContainer& container) override;

    void ProcessDirtRequest(Abstract::IDirty* dirtyble);
    bool DirtEnabled() const { return _dirtEnabled; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void CallDirty(Abstract::IDirty& dirtyble, bool onCondition);
    void CallDirty(Abstract::IDirty& dirtyble);

    Engine::MessageBroker* _messageBroker = nullptr;
    // Absent in a level without a save binding: its cleaner counts as locked, so nothing gets dirty.
    Data::LevelSaveData* _levelSaveData = nullptr;
    std::shared_ptr<Engine::CompositeDisposable> _disposables;
    // The single dirt allowed before the cleaner is bought has been made; starts over per load.
    bool _onlyOneDirty = false;
    bool _dirtEnabled = true;
};

} // namespace Model::Mechanics::Dirtyness
