#pragma once
// A data folder of its own for one test: the player's data folder (saves) for as long as it
// lives, so that no test reads or writes the real one.
#include "support/TempFolder.h"

namespace TestSupport {

class TempDataFolder : public TempFolder {
public:
    TempDataFolder();
    // The data folder goes back to its default.
    ~TempDataFolder();
};

} // namespace TestSupport
