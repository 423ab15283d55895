#pragma once
// A content folder of its own for one test, the content root for as long as it lives: empty, or
// a copy of a fixture folder that the test may change. The previous root comes back at the end.
#include "support/TempFolder.h"

namespace TestSupport {

class TempContent : public TempFolder {
public:
    TempContent();
    explicit TempContent(const std::filesystem::path& copyOf);
    ~TempContent();

private:
    std::filesystem::path _previousRoot;
};

} // namespace TestSupport
