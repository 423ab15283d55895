#pragma once
// Attribution and social-network services that write every call into one shared journal, keep
// what they were handed, and answer when a test tells them to: as the real services do, later
// and from outside any scene.
#include "Bootstrappers/IAttributionService.h"
#include "Bootstrappers/IConversionDataReceiver.h"
#include "Bootstrappers/ISocialService.h"
#include "Bootstrappers/StartupServices.h"

#include <memory>
#include <string>
#include <vector>

namespace StartupTest {

using Journal = std::vector<std::string>;

class FakeAttribution : public Bootstrappers::IAttributionService {
public:
    explicit FakeAttribution(Journal& journal) : _journal(&journal) {}

    void SetDebugLogging(bool isDebug) override {
        Note(std::string("SetDebugLogging ") + (isDebug ? "true" : "false"));
    }
    void Initialize(const std::string& developerKey, const std::string& appId,
                    Engine::Ref<Bootstrappers::IConversionDataReceiver> r) override {
        receiver = r;
        Note("Initialize key=" + developerKey + " appId=" + appId +
             (r ? " with a receiver" : " without a receiver"));
    }
    void SetCustomerUserId(const std::string& id) override { Note("SetCustomerUserId " + id); }
    void Start() override { Note("Start"); }
    void WriteLog(const std::string& tag, const std::string& message) override {
        Note("WriteLog " + tag + " " + message);
    }

    Engine::Ref<Bootstrappers::IConversionDataReceiver> receiver;

private:
    void Note(const std::string& line) { _journal->push_back("attribution." + line); }
    Journal* _journal;
};

class FakeSocial : public Bootstrappers::ISocialService {
public:
    explicit FakeSocial(Journal& journal) : _journal(&journal) {}

    bool IsInitialized() const override { return initialized; }
    void Initialize(InitDelegate onInitialized, HideDelegate onHideGame) override {
        _journal->push_back("social.Initialize");
        _onInitialized = std::move(onInitialized);
        _onHideGame = std::move(onHideGame);
    }
    void SetHideGameCallback(HideDelegate onHideGame) override {
        _journal->push_back("social.SetHideGameCallback");
        _onHideGame = std::move(onHideGame);
    }
    void ActivateApp() override { _journal->push_back("social.ActivateApp"); }

    // The service has finished starting, well or not.
    void FinishInit(bool succeeded) {
        initialized = succeeded;
        if (_onInitialized) _onInitialized();
    }
    void HideGame(bool isGameShown) {
        if (_onHideGame) _onHideGame(isGameShown);
    }

    bool initialized = false;

private:
    Journal* _journal;
    InitDelegate _onInitialized;
    HideDelegate _onHideGame;
};

// Puts a pair of fakes in place of the process's services; the runtime's reset takes them away.
struct FakeStartupServices {
    explicit FakeStartupServices(std::string developerKey = {}) {
        auto a = std::make_unique<FakeAttribution>(journal);
        auto s = std::make_unique<FakeSocial>(journal);
        attribution = a.get();
        social = s.get();
        Bootstrappers::StartupServices::Use(std::move(a), std::move(s), std::move(developerKey));
    }
    FakeStartupServices(const FakeStartupServices&) = delete;
    FakeStartupServices& operator=(const FakeStartupServices&) = delete;

    Journal journal;
    FakeAttribution* attribution = nullptr;
    FakeSocial* social = nullptr;
};

} // namespace StartupTest
