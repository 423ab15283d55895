/*
 * Keeps entries sorted by key and finds them by binary search. Removal only nulls the pointer, so
 * positions hold during a pass.
 */
#include "core/HookList.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace Engine {

HookList::Entry HookList::KeyOf(const Component& component) {
    return {component._gameObject->CreationIndex(), component._attachOrder, 0, const_cast<Component*>(&component)};
}

void HookList::Mark(const Component& component, uint32_t rest) {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), KeyOf(component));
    // A hole or a component never listed fails this test and is left alone.
    if (it != _entries.end() && it->component == &component) it->rest = rest;
}

// Components mostly start on the newest objects, so this is nearly always an append.
void HookList::Insert(Component& component) {
    Entry entry = KeyOf(component);
    if (_entries.empty() || _entries.back() < entry) {
        _entries.push_back(entry);
        return;
    }
    // With objects 3 and 9 listed, a component on 5 goes between them.
    _entries.insert(std::upper_bound(_entries.begin(), _entries.end(), entry), entry);
}

void HookList::Remove(const Component& component) {
    Entry key = KeyOf(component);
    auto it = std::lower_bound(_entries.begin(), _entries.end(), key);
    if (it == _entries.end() || it->component != &component) return;
    // The hole keeps its key, so searches still work.
    it->component = nullptr;
    ++_holes;
}

void HookList::Compact() {
    if (_holes == 0) return;
    // This shifts positions, so RunUpdate calls it before its walk begins.
    std::erase_if(_entries, [](const Entry& e) { return e.component == nullptr; });
    _holes = 0;
}

} // namespace Engine
