#pragma once
// One save file and whether this object has written it. A save over a file that this object
// wrote and that still holds exactly the text to be saved is not written again: it would give
// the same file, at the cost of a rewrite and two flushes. A file changed or removed meanwhile
// is written as before.
#include "Model/DataManaging/SaveLoader.h"

#include <string>

namespace Model::DataManaging {

class WrittenSave {
public:
    // The text to save next, built in place: its room is kept from one save to the next.
    std::string& Text() { return _text; }
    // Saves Text() as the file unless that is not needed (above). False when a write was
    // needed and failed; the loader has logged why.
    bool Save(const SaveLoader& loader, const std::string& filename);

private:
    std::string _text;
    std::string _writtenTo; // the file of the last successful write; empty when none or it failed
};

} // namespace Model::DataManaging
