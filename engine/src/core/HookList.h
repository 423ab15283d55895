#pragma once
// The started components whose type has one per-frame hook (Update or LateUpdate), in the order
// a walk over every object would meet them: object creation order, then attach order. Frames
// visit this list instead of every component (internal to the engine).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

class HookList {
public:
    void Insert(Component& component);
    // Leaves a hole while a pass is walking the list; holes go at the next Compact.
    void Remove(const Component& component);
    void Compact();

    size_t Size() const { return _entries.size(); }
    // Null where a component was removed since the last Compact.
    Component* At(size_t i) const { return _entries[i].component; }

    // A resting component is skipped until it is woken, one by one or all at once (a new wake
    // epoch: every rest taken in an earlier one is over). Read from the list alone, so that a
    // pass over thousands of resting components never touches them.
    bool Resting(size_t i, uint32_t epoch) const { return _entries[i].rest == epoch; }
    void Rest(const Component& component, uint32_t epoch) { Mark(component, epoch); }
    void Wake(const Component& component) { Mark(component, 0); }
    void WakeAll() {
        for (Entry& e : _entries) e.rest = 0;
    }

private:
    struct Entry {
        uint64_t object;  // creation index of the component's object
        uint32_t attach;  // the component's place among its object's components
        uint32_t rest = 0; // the wake epoch it rests in; 0 while awake
        Component* component;
        bool operator<(const Entry& other) const {
            return object != other.object ? object < other.object : attach < other.attach;
        }
    };
    static Entry KeyOf(const Component& component);
    void Mark(const Component& component, uint32_t rest);

    std::vector<Entry> _entries;
    size_t _holes = 0;
};

} // namespace Engine
