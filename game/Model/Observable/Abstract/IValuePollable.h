#pragma once
// Something that can pull its value from a source on demand.

namespace Model::Observable::Abstract {

class IValuePollable {
public:
    virtual ~IValuePollable() = default;
    virtual void Poll() = 0;
};

} // namespace Model::Observable::Abstract
