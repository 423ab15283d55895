#pragma once
// The one place where files from outside are read and where files are replaced on disk. Every
// read names the kind of file it is, so that the limits of each kind live here and nowhere else.
#include <filesystem>
#include <string>

namespace Engine {

// What a file holds; the limits a read applies depend on it.
enum class FileKind { Scene, Template, Settings, Material, Animator, Input, Save, Replay, Sound };

const char* ToString(FileKind kind);

// What one kind of file is allowed to be.
struct FileLimits {
    // Anything but a regular file (a folder, a device, a pipe) is refused instead of read.
    bool regularFilesOnly = false;
};

FileLimits LimitsOf(FileKind kind);

struct FileReadResult {
    enum class Status { Missing, Read, Failed };
    Status status = Status::Missing;
    std::string text;   // Read
    std::string reason; // Failed
};

// The whole file; a missing file is Missing (not Failed), so callers that expect none may stay quiet.
FileReadResult TryReadTextFile(const std::filesystem::path& path, FileKind kind);
// The whole file; throws ContentException naming the file (as name, or by its path without one)
// when it is missing or cannot be read.
std::string ReadTextFile(const std::filesystem::path& path, FileKind kind, const std::string& name = {});

struct FileReplaceResult {
    bool replaced = false;
    // On failure: the step that failed ("writing <temp>") and the system's reason.
    std::string step;
    std::string reason;
};

// Writes text beside the target, flushes it to disk and renames it over the target (then flushes
// the folder), so that the target holds either the old or the new text, never part of one.
FileReplaceResult ReplaceFile(const std::filesystem::path& target, const std::string& text);

} // namespace Engine
