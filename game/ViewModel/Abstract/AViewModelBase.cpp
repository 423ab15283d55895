/*
 * Runs a view model's life cycle and keeps the keyed lists through which views reach its
 * properties and commands. Startup records the parent and creates the lifetime controller,
 * Initialize and Cleanup switch the initialized flag and tell their listeners, and TearDown runs
 * Cleanup before its own listeners. Publishing refuses a duplicate key with an exception, while a
 * failed lookup logs an error and hands back null.
 */
#include "ViewModel/Abstract/AViewModelBase.h"

#include "Extensions/StringExtensions.h"
#include "ViewModel/LifetimeManagement/LifetimeController.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/core/Log.h>

namespace ViewModel::Abstract {

namespace {
// `"key": ShortName`, the tail of the framework's key messages. Appended rather than chained
// with operator+, which trips a false -Wrestrict in GCC 12 at -O2.
std::string Quoted(const std::string& key, const std::string& shortName) {
    std::string out = "\"";
    out.append(key).append("\": ").append(shortName);
    return out;
}

// Calls a list that nobody else holds any more. Not inlined: GCC 12 at -O2 then warns falsely
// (-Wuse-after-free) of the block the list and its invocation share.
[[gnu::noinline]] void InvokeHandedOut(LifetimeListeners listeners) {
    listeners.Invoke();
}
} // namespace

AViewModelBase::~AViewModelBase() = default;

void AViewModelBase::Reflect(Engine::TypeBuilder<AViewModelBase>& t) {
    ReflectBase(t);
}

std::string AViewModelBase::ShortName() const {
    return Extensions::StringExtensions::ToBeautifulString(typeid(*this));
}
std::string AViewModelBase::QualifiedName() const {
    return Engine::QualifiedTypeName(typeid(*this));
}

// For field "_root" and model "Health" the text ends in "': _root holds no Health", after the view
// model's short name and its object's name.
std::string AViewModelBase::MissingModel(const char* field, const std::string& model) const {
    std::string message = ShortName();
    message.append(" on '").append(gameObject().Name()).append("': ").append(field);
    message.append(" holds no ").append(model);
    return message;
}

void AViewModelBase::Startup(IViewModelBase* parentVM) {
    if (_parentVM)
        Engine::Log::Error("[ViewModelBase] Starting up a view model that already has a parent: " +
                           ShortName());
    // Held weakly, so a parent destroyed first reads as none rather than dangling.
    if (parentVM && !dynamic_cast<Engine::Object*>(parentVM))
        throw Engine::ArgumentException("[ViewModelBase] A parent view model must be a component: " +
                                        ShortName());
    // Reached only with null or a component, so a refused parent leaves the earlier one in place.
    _parentVM = parentVM;
    _lifetimeController = LifetimeManagement::LifetimeController::Create(*this);
}

void AViewModelBase::Initialize() {
    if (initialized)
        Engine::Log::Error("[ViewModelBase] Initializing a view model that is already initialized: " +
                           ShortName());
    // Set before the listeners run, so one that asks Initialized() already gets true. A repeated
    // call is logged but still notifies them.
    initialized = true;
    if (!_onInitialized.Empty()) _onInitialized.Invoke();
}

// Listeners run while the entries are still published, so they can look them up one last time.
// Emptying the lists afterwards also lets a later Initialize publish the same keys without hitting
// the duplicate check.
void AViewModelBase::Cleanup() {
    initialized = false;
    if (!_onCleanedUp.Empty()) _onCleanedUp.Invoke();
    UnpublishObservables();
    UnpublishCommands();
}

void AViewModelBase::TearDown() {
    Cleanup();
    if (!_onTornDown.Empty()) {
        if (_destroying) {
            // The lists go as a whole once this returns: handed out first, they are not searched
            // (nor this one copied) for every view that takes itself off them meanwhile.
            const LifetimeListeners initialized = std::move(_onInitialized);
            const LifetimeListeners cleanedUp = std::move(_onCleanedUp);
            InvokeHandedOut(std::move(_onTornDown));
        } else {
            // Invoked in place, since the object lives on and its listeners stay registered for
            // another round.
            _onTornDown.Invoke();
        }
    }
    // Dropped last, so the listeners above can still read ParentVM().
    if (_parentVM) _parentVM = nullptr;
}

void AViewModelBase::OnDestroy() {
    // Must come before TearDown, which reads it to decide whether to hand the lists out.
    _destroying = true;
    TearDown();
    // TearDown moves the lists out only when there are torn-down listeners; these calls empty them
    // in the other case, and drop what was added meanwhile.
    _onInitialized.Clear();
    _onCleanedUp.Clear();
    _onTornDown.Clear();
}

void AViewModelBase::PublishObservable(const std::string& key,
                                       std::shared_ptr<IObjectObservableProperty> observable) {
    // Find returns the address of the entry's value, so a key published with a null observable
    // still counts as taken.
    if (Find(observables, key)) {
        Engine::Log::Error("[ViewModelBase] Exposed observables list already has a key " +
                           Quoted(key, ShortName()));
        throw Engine::ArgumentException("An item with the same key has already been added. Key: " + key);
    }
    observables.emplace_back(key, std::move(observable));
}

void AViewModelBase::PublishCommand(const std::string& key, CommandDelegate command) {
    // Only this list is searched, so a command with arguments may use the same key.
    if (Find(commands, key)) {
        Engine::Log::Error("[ViewModelBase] Exposed commands list already has a key " +
                           Quoted(key, ShortName()));
        throw Engine::ArgumentException("An item with the same key has already been added. Key: " + key);
    }
    commands.emplace_back(key, std::move(command));
}

void AViewModelBase::PublishCommandWithArguments(const std::string& key, CommandWithArgsDelegate command) {
    if (Find(commandsWithArguments, key)) {
        Engine::Log::Error("[ViewModelBase] Exposed commands with arguments list already has a key " +
                           Quoted(key, ShortName()));
        throw Engine::ArgumentException("An item with the same key has already been added. Key: " + key);
    }
    commandsWithArguments.emplace_back(key, std::move(command));
}

// A hit returns true even if the published pointer is null, so true alone does not promise a
// property. A miss clears the caller's pointer, and a given view type adds a second message naming
// that view.
bool AViewModelBase::LookUpObservable(const std::string& key,
                                      std::shared_ptr<IObjectObservableProperty>& entry,
                                      const std::type_info* viewType) {
    if (const auto* found = Find(observables, key)) {
        entry = *found;
        return true;
    }
    Engine::Log::Error("[ViewModelBase] Exposed observables list does not have a key " +
                       Quoted(key, ShortName()));
    entry = nullptr;
    if (viewType) {
        std::string message = "[";
        message.append(Engine::QualifiedTypeName(*viewType))
            .append("] Could not obtain property ")
            .append(key);
        message.append(" from viewmodel ").append(QualifiedName());
        Engine::Log::Error(message);
    }
    return false;
}

bool AViewModelBase::GetObjectObservable(const std::string& key,
                                         std::shared_ptr<IObjectObservableProperty>& observable) {
    // No view type is known here, so a miss logs one message only.
    return LookUpObservable(key, observable, nullptr);
}

CommandDelegate AViewModelBase::TryGetCommand(const std::string& key) {
    // Returned by value: the caller's copy outlasts the list being cleared in Cleanup.
    if (const auto* found = Find(commands, key)) return *found;
    Engine::Log::Error("[ViewModelBase] Exposed commands list does not have a key " +
                       Quoted(key, ShortName()));
    return nullptr;
}

CommandWithArgsDelegate AViewModelBase::GetCommandWithArguments(const std::string& key) {
    if (const auto* found = Find(commandsWithArguments, key)) return *found;
    Engine::Log::Error("[ViewModelBase] Exposed commands with arguments list does not have a key " +
                       Quoted(key, ShortName()));
    return nullptr;
}

} // namespace ViewModel::Abstract
