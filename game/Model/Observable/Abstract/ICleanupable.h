#pragma once
// Something that can be reset and detached from everything that holds on to it.

namespace Model::Observable::Abstract {

class ICleanupable {
public:
    virtual ~ICleanupable() = default;
    virtual void Cleanup() = 0;
};

} // namespace Model::Observable::Abstract
