#pragma once
// The text of a level's save file, written straight from the record: byte for byte what its JSON
// form gives when dumped with an indent of four, without building that JSON first. A large
// level has thousands of slot records, and it is saved as it is torn down.
#include "Model/Data/LevelSaveData.h"

#include <string>

namespace Model::Data {

std::string LevelSaveText(const LevelSaveData& record);
// The same text in out, replacing what it held; a buffer kept from one save to the next keeps
// its room, so a large level's save takes no new block of that size.
void LevelSaveText(const LevelSaveData& record, std::string& out);

} // namespace Model::Data
