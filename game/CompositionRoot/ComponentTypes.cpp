/*
 * Fills the engine's component registry with the game's types, so that scene and template files
 * can name them. The one public function registers the engine's own components and then passes the
 * shared registry to a helper for each area of the game. The helpers keep no state and differ just
 * in the types they list. A new component class needs its header included above and a line in one
 * of the helpers. Plain classes that the container or other code constructs, such as the two
 * factories, have no entry.
 */
#include "CompositionRoot/ComponentTypes.h"

#include <engine/content/ComponentRegistry.h>
#include <engine/content/EngineComponents.h>

// Core contracts and presentation framework.
#include "Bootstrappers/UISpawner.h"
#include "View/Abstract/AViewBase.h"
#include "ViewModel/Abstract/AViewModelBase.h"

// Level flow and the game-wide context.
#include "CompositionRoot/Installers/GameInstaller.h"
#include "CompositionRoot/Installers/GameSaveDataInstaller.h"
#include "CompositionRoot/Installers/GameSettingsInstaller.h"
#include "CompositionRoot/Installers/MessageBrokerInstaller.h"
#include "Model/GameFlow/GameRunner.h"

// Slots, toilets, customers and the level context.
#include "CompositionRoot/Installers/ActorsSettingsInstaller.h"
#include "CompositionRoot/Installers/BaseInstaller.h"
#include "CompositionRoot/Installers/FactoriesInstaller.h"
#include "CompositionRoot/Installers/LevelSettingsInstaller.h"
#include "Model/Actors/Customer.h"
#include "Model/Actors/CustomerMovement.h"
#include "Model/Actors/CustomerSpawner.h"
#include "Model/Actors/CustomerTerminator.h"
#include "Model/Slots/CustomerSlot.h"
#include "Model/Slots/MultiCustomerSlot.h"
#include "Model/Slots/QueueOfCustomers.h"
#include "Model/Slots/QueueSlot.h"
#include "Model/Toilets/Toilet.h"

// Dirt and boosters.
#include "Model/Mechanics/Boosters/Booster.h"
#include "Model/Mechanics/Boosters/BoosterManager.h"
#include "Model/Mechanics/Dirtyness/DirtynessManager.h"

// The ledger, purchases, the gate and the level save binding.
#include "CompositionRoot/Installers/LevelSaveDataInstaller.h"
#include "Model/DataManaging/DataManager.h"
#include "Model/GameFlow/NextLevelArea.h"
#include "Model/Mechanics/Purchasing/PurchasesManager.h"
#include "Model/Mechanics/Unlocking/WCForHandicappedUnlocker.h"

// The player's hand: presses, selection and pairing.
#include "Model/Controls/GameControls.h"
#include "Model/Mechanics/Interacting/InteractionManager.h"
#include "Model/Mechanics/Selecting/SelectionManager.h"

// Staff and toilet paper.
#include "Model/Actors/Cleaner.h"
#include "Model/Actors/Joker.h"
#include "Model/Actors/Paper.h"
#include "Model/Mechanics/ToiletPaperNeed/ToiletPaperManager.h"

// Start-up services, the camera follower and the joystick walker.
#include "Bootstrappers/Bootstrapper.h"
#include "CameraFollow.h"
#include "PlayerController.h"

// The game's view models and views.
#include "Model/Abstract/EmptyModel.h"
#include "View/Animators/CleanerAnimatorView.h"
#include "View/Animators/CustomerAnimatorView.h"
#include "View/Animators/SetAnimatorParameterBoolView.h"
#include "View/Animators/ToiletAnimatorView.h"
#include "View/General/EmptyView.h"
#include "View/General/SetActiveView.h"
#include "View/Selection/ShaderOutlineView.h"
#include "View/Selection/SkinnedShaderOutlineView.h"
#include "View/UI/CanvasTextView.h"
#include "View/UI/FadeAnimationView.h"
#include "View/UI/FollowObjectView.h"
#include "View/UI/RadialProgressBarView.h"
#include "View/UI/SpriteView.h"
#include "View/UI/WorldTextView.h"
#include "ViewModel/Abstract/EmptyViewModel.h"
#include "ViewModel/Actors/CleanerVM.h"
#include "ViewModel/Actors/CustomerVM.h"
#include "ViewModel/Actors/InteractionTimerVM.h"
#include "ViewModel/Actors/QueueTimerVM.h"
#include "ViewModel/Data/CurrencyVM.h"
#include "ViewModel/Mechanics/DirtynessVM.h"
#include "ViewModel/Mechanics/PurchasableVM.h"
#include "ViewModel/Mechanics/SelectableVM.h"
#include "ViewModel/Mechanics/UnlockableVM.h"
#include "ViewModel/Toilets/ToiletVM.h"
#include "ViewModel/UI/PriceIndicatorVM.h"

namespace CompositionRoot {

namespace {
// The installers are listed like other components because they too sit in scene data, which fills
// their fields before they bind anything.
void RegisterLevelFlowTypes(Engine::ComponentRegistry& registry) {
    registry.Register<Model::GameFlow::GameRunner>();
    registry.Register<Installers::MessageBrokerInstaller>();
    registry.Register<Installers::GameSaveDataInstaller>();
    registry.Register<Installers::GameSettingsInstaller>();
    registry.Register<Installers::GameInstaller>();
}

// Core contracts and presentation framework. The abstract bases are registered so that scene
// files can name them in references and designer hooks.
void RegisterCoreAndPresentationTypes(Engine::ComponentRegistry& registry) {
    // UISpawner's _viewModel field is such a reference: it is declared with this base, so a scene
    // can point it at any view model derived from it.
    registry.Register<ViewModel::Abstract::AViewModelBase>();
    registry.Register<View::Abstract::AViewBase>();
    registry.Register<Bootstrappers::UISpawner>();
}

// Some of these types are needed by others in the same list. BaseInstaller has fields for two
// MultiCustomerSlot objects, the exit and the run-away slot, and for one QueueOfCustomers, so a
// level file that sets up the installer also names those types. ActorsSettingsInstaller likewise
// takes a settings asset, but an asset is not a component and so has no line here.
void RegisterLevelTypes(Engine::ComponentRegistry& registry) {
    registry.Register<Model::Slots::CustomerSlot>();
    registry.Register<Model::Slots::MultiCustomerSlot>();
    registry.Register<Model::Slots::QueueSlot>();
    registry.Register<Model::Slots::QueueOfCustomers>();
    registry.Register<Model::Toilets::Toilet>();
    registry.Register<Model::Actors::CustomerMovement>();
    registry.Register<Model::Actors::Customer>();
    registry.Register<Model::Actors::CustomerSpawner>();
    registry.Register<Model::Actors::CustomerTerminator>();
    registry.Register<Installers::BaseInstaller>();
    registry.Register<Installers::LevelSettingsInstaller>();
    registry.Register<Installers::ActorsSettingsInstaller>();
    registry.Register<Installers::FactoriesInstaller>();
}

// ValuesMultiplier belongs to the boosters too, but it is absent on purpose of its kind:
// BaseInstaller has the container make a new one for each level, so no scene file has to name it.
void RegisterDirtAndBoosterTypes(Engine::ComponentRegistry& registry) {
    registry.Register<Model::Mechanics::Dirtyness::DirtynessManager>();
    registry.Register<Model::Mechanics::Boosters::BoosterManager>();
    registry.Register<Model::Mechanics::Boosters::Booster>();
}

// DataManager is placed in the level and set on BaseInstaller, which binds that very object for
// the other classes to resolve. It therefore has to be nameable in a scene file, although
// consumers reach it through the container.
void RegisterLedgerTypes(Engine::ComponentRegistry& registry) {
    registry.Register<Model::DataManaging::DataManager>();
    registry.Register<Model::Mechanics::Purchasing::PurchasesManager>();
    registry.Register<Model::GameFlow::NextLevelArea>();
    registry.Register<Model::Mechanics::Unlocking::WCForHandicappedUnlocker>();
    registry.Register<Installers::LevelSaveDataInstaller>();
}

// The calls name types and pass no objects: registering a manager does not create one. A level has
// these managers where its scene or template data places them.
void RegisterPlayerHandTypes(Engine::ComponentRegistry& registry) {
    registry.Register<Model::Controls::GameControls>();
    registry.Register<Model::Mechanics::Selecting::SelectionManager>();
    registry.Register<Model::Mechanics::Interacting::InteractionManager>();
}

// A member of staff may be spread over several lists. The cleaner has its model here, CleanerVM
// among the view models and CleanerAnimatorView among the views, so renaming or removing it means
// changing all three.
void RegisterStaffTypes(Engine::ComponentRegistry& registry) {
    registry.Register<Model::Actors::Cleaner>();
    registry.Register<Model::Actors::Joker>();
    registry.Register<Model::Actors::Paper>();
    registry.Register<Model::Mechanics::ToiletPaperNeed::ToiletPaperManager>();
}

// The attribution and social services are not listed, since StartupServices constructs them itself
// and keeps them outside any scene. CameraFollow and PlayerController stand in the global
// namespace, so they are written without a qualifier.
void RegisterStartupTypes(Engine::ComponentRegistry& registry) {
    registry.Register<Bootstrappers::Bootstrapper>();
    registry.Register<CameraFollow>();
    registry.Register<PlayerController>();
}

// EmptyModel is a model, but it is listed here beside EmptyViewModel, and EmptyView follows in the
// list of views. The common base, AViewModelBase, is registered with the core types and is not
// repeated here.
void RegisterViewModelTypes(Engine::ComponentRegistry& registry) {
    registry.Register<Model::Abstract::EmptyModel>();
    registry.Register<ViewModel::Abstract::EmptyViewModel>();
    registry.Register<ViewModel::UI::PriceIndicatorVM>();
    registry.Register<ViewModel::Toilets::ToiletVM>();
    registry.Register<ViewModel::Mechanics::DirtynessVM>();
    registry.Register<ViewModel::Mechanics::PurchasableVM>();
    registry.Register<ViewModel::Mechanics::UnlockableVM>();
    registry.Register<ViewModel::Mechanics::SelectableVM>();
    registry.Register<ViewModel::Data::CurrencyVM>();
    registry.Register<ViewModel::Actors::CustomerVM>();
    registry.Register<ViewModel::Actors::CleanerVM>();
    registry.Register<ViewModel::Actors::QueueTimerVM>();
    registry.Register<ViewModel::Actors::InteractionTimerVM>();
}

// Views can sit on the root of a UI template, where UIFactory looks for the components that accept
// a view model. A template file that names a view needs that view's own entry: the one for
// AViewBase covers the base type alone, and ShaderOutlineView and SkinnedShaderOutlineView are
// likewise entered separately.
void RegisterViewTypes(Engine::ComponentRegistry& registry) {
    registry.Register<View::General::EmptyView>();
    registry.Register<View::General::SetActiveView>();
    registry.Register<View::UI::FadeAnimationView>();
    registry.Register<View::UI::FollowObjectView>();
    registry.Register<View::UI::RadialProgressBarView>();
    registry.Register<View::UI::SpriteView>();
    registry.Register<View::UI::CanvasTextView>();
    registry.Register<View::UI::WorldTextView>();
    registry.Register<View::Selection::ShaderOutlineView>();
    registry.Register<View::Selection::SkinnedShaderOutlineView>();
    registry.Register<View::Animators::CustomerAnimatorView>();
    registry.Register<View::Animators::CleanerAnimatorView>();
    registry.Register<View::Animators::ToiletAnimatorView>();
    registry.Register<View::Animators::SetAnimatorParameterBoolView>();
}
} // namespace

// Has to run before any scene or template that names these types is loaded, because the names are
// looked up in the registry.
void RegisterComponentTypes() {
    Engine::RegisterEngineComponents();
    auto& registry = Engine::ComponentRegistry::Instance();
    // The helpers are local to this source file, so a new group takes effect only once it is
    // called from here.
    RegisterLevelFlowTypes(registry);
    RegisterCoreAndPresentationTypes(registry);
    RegisterLevelTypes(registry);
    RegisterDirtAndBoosterTypes(registry);
    RegisterLedgerTypes(registry);
    RegisterPlayerHandTypes(registry);
    RegisterStaffTypes(registry);
    RegisterStartupTypes(registry);
    RegisterViewModelTypes(registry);
    RegisterViewTypes(registry);
}

} // namespace CompositionRoot
