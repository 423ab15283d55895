/*
 * Gives a test a directory of its own under the system's temporary folder. The constructor builds
 * a unique name and creates the directory, the file helpers resolve relative paths against it, and
 * the destructor deletes the tree.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace TestSupport {

namespace {
// Unique within the machine: test runs in parallel are separate processes.
std::string UniqueName() {
    // Tells apart folders made by one test in one process, where the test name and process id are
    // equal.
    static std::atomic<int> counter{0};
    std::string name = "cs-test";
    // Null when no test is running; the name then holds just the prefix, process id and counter.
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + info->test_suite_name() + "." + info->name();
    // Appended piecewise: GCC 12 at -O2 warns falsely (-Wrestrict) on "-" + std::string.
    name.append("-").append(std::to_string(::getpid())).append("-").append(std::to_string(counter++));
    // Parameterized tests have slashes in their names, which would otherwise split the name into
    // nested directories.
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}
} // namespace

TempFolder::TempFolder() : _path(std::filesystem::temp_directory_path() / UniqueName()) {
    // A process id can be reused, so an earlier run that ended abruptly may have left a folder of
    // this name.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempFolder::~TempFolder() {
    // The overload with an error code reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
    const auto path = File(relative);
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is flushed before a
    // caller reads the file.
    std::ofstream(path, std::ios::binary) << text;
}

std::string TempFolder::Read(const std::string& relative) const {
    std::ifstream in(File(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempFolder::Exists(const std::string& relative) const {
    return std::filesystem::exists(File(relative));
}

void TempFolder::Remove(const std::string& relative) const {
    std::filesystem::remove(File(relative));
}

void TempFolder::CopyFrom(const std::filesystem::path& folder) const {
    std::filesystem::copy(folder, _path,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
}

} // namespace TestSupport
