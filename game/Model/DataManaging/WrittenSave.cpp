#include "Model/DataManaging/WrittenSave.h"

namespace Model::DataManaging {

bool WrittenSave::Save(const SaveLoader& loader, const std::string& filename) {
    // A changed text differs from the file early on (its size, or a piece near the start).
    if (_writtenTo == filename && loader.Holds(filename, _text)) return true;
    const bool written = loader.SaveText(filename, _text);
    _writtenTo = written ? filename : std::string();
    return written;
}

} // namespace Model::DataManaging
