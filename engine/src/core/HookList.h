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

private:
    struct Entry {
        uint64_t object;  // creation index of the component's object
        uint32_t attach;  // the component's place among its object's components
        Component* component;
        bool operator<(const Entry& other) const {
            return object != other.object ? object < other.object : attach < other.attach;
        }
    };
    static Entry KeyOf(const Component& component);

    std::vector<Entry> _entries;
    size_t _holes = 0;
};

} // namespace Engine
