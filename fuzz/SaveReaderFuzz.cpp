// The save reader on any bytes: a save that reads is written and reads back the same; one that
// does not is set aside with every byte as it was; nothing else is ever the outcome.
#include "FuzzSupport.h"

#include "Model/Data/GameSaveData.h"
#include "Model/Data/LevelSaveData.h"
#include "Model/DataManaging/SaveLoader.h"

#include <engine/content/Json.h>
#include <engine/core/Application.h>
#include <engine/core/Log.h>

#include <fstream>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using Model::DataManaging::SaveLoader;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class T> std::string Dump(const T& record) {
    Engine::OrderedJson j;
    to_json(j, record);
    return j.dump();
}

template <class T> void Check(const std::string& bytes, const std::string& name) {
    const fs::path folder = Engine::Application::PersistentDataPath();
    const fs::path file = folder / (name + ".json"), aside = folder / (name + ".json.corrupt");
    fs::remove(aside);
    std::ofstream(file, std::ios::binary) << bytes;
    SaveLoader loader;
    std::optional<T> read = loader.LoadRecord<T>("/" + name);
    if (Engine::Application::ExitCode() != 0)
        Fuzz::Broken("a readable file was taken for one that cannot be opened");
    if (!read) {
        // An empty file is no save and stays; anything else goes aside whole.
        if (bytes.empty()) return;
        if (fs::exists(file) || ReadAll(aside) != bytes)
            Fuzz::Broken("a bad save was not set aside unchanged");
        return;
    }
    if (!loader.SaveToFile("/" + name, *read)) Fuzz::Broken("a save that read could not be written");
    std::optional<T> again = loader.LoadRecord<T>("/" + name);
    if (!again || Dump(*again) != Dump(*read)) Fuzz::Broken("a written save did not read back equal");
    fs::remove(file);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        Engine::Application::PersistentDataPath(Fuzz::Scratch("save"));
        return true;
    }();
    (void)ready;
    // The log goes nowhere: what counts is what the files and records show.
    const std::string bytes = Fuzz::Text(data, size);
    Check<Model::Data::LevelSaveData>(bytes, "Level1_save");
    Check<Model::Data::GameSaveData>(bytes, "gameSave");
    return 0;
}
