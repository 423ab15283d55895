/*
 * Tests a binding's semicolon-separated groups against one name; in "A;;B" the empty middle piece
 * is skipped, and an empty list matches nothing.
 */
#include "engine/input/InputBinding.h"

#include "input/InputInternals.h"

namespace Engine {

bool InputBinding::InGroup(const std::string& group) const {
    size_t start = 0;
    // After the last piece start becomes size + 1, which ends the loop.
    while (start <= groups.size()) {
        size_t end = groups.find(';', start);
        if (end == std::string::npos) end = groups.size();
        if (end > start && detail::SameName(groups.substr(start, end - start), group)) return true;
        start = end + 1;
    }
    return false;
}

} // namespace Engine
