#pragma once
// A folder of its own for one test: created fresh under the system's temporary folder, named
// after the running test, and removed with everything in it at the end.
#include <filesystem>
#include <string>

namespace TestSupport {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path File(const std::string& relative) const { return _path / relative; }

    // Writes a file, creating the folders on its way.
    void Write(const std::string& relative, const std::string& text) const;
    // The whole file, or "" when it cannot be read.
    std::string Read(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    void Remove(const std::string& relative) const;
    // Copies everything inside `folder` into this one.
    void CopyFrom(const std::filesystem::path& folder) const;

private:
    std::filesystem::path _path;
};

} // namespace TestSupport
