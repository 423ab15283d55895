#pragma once
// The identifiers under which the contexts bind services that share a type with others.
namespace CompositionRoot {

struct BindingIds {
    // The one message broker of the run (game-wide context).
    static constexpr const char* General = "General";
    // The level's two ends of a customer's road.
    static constexpr const char* ExitSlot = "ExitSlot";
    static constexpr const char* RunAwaySlot = "RunAwaySlot";
};

} // namespace CompositionRoot
