#pragma once
// The one place where files from outside are read and where files are replaced on disk. Every
// read names the kind of file it is, so that the limits of each kind live here and nowhere else.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

// What a file holds; the limits a read applies depend on it.
enum class FileKind { Scene, Template, Settings, Material, Animator, Input, Save, Replay, Sound };

const char* ToString(FileKind kind);

// What one kind of file is allowed to be. Anything but a regular file (a folder, a device, a
// pipe) is refused instead of read, for every kind.
struct FileLimits {
    // Saves are never read through a symbolic link: the player's folder holds the files themselves.
    bool followSymlinks = true;
    // A larger file is refused unread (TooLarge), so that no file can exhaust memory.
    uint64_t maxBytes = 0;
    // Arrays and objects nested deeper than this are refused while parsing (Json.h).
    int maxDepth = 0;
};

FileLimits LimitsOf(FileKind kind);

// The caps on designer content, for the whole process. A program that writes unusually large
// content of its own (a benchmark's level with thousands of queue places) may raise them; no
// file can, and saves keep their own.
struct ContentCaps {
    uint64_t maxBytes = 16u << 20;     // one content file
    size_t maxObjectsPerLoad = 10000;  // one scene or template load, nested templates included
};
const ContentCaps& ContentCapsInForce();
void ContentCapsInForce(const ContentCaps& caps);

struct FileReadResult {
    // Failed: something is there that cannot be opened or read as a file of this kind (its
    // permissions, its type, a link); TooLarge: a regular file beyond the kind's size cap.
    enum class Status { Missing, Read, Failed, TooLarge };
    Status status = Status::Missing;
    std::string text;   // Read
    std::string reason; // Failed, TooLarge
};

// The whole file; a missing file is Missing (not Failed), so callers that expect none may stay quiet.
FileReadResult TryReadTextFile(const std::filesystem::path& path, FileKind kind);
// The whole file; throws ContentException naming the file (as name, or by its path without one)
// when it is missing or cannot be read.
std::string ReadTextFile(const std::filesystem::path& path, FileKind kind, const std::string& name = {});

struct FileReplaceResult {
    bool replaced = false;
    // The new text is in place even when replaced is false (the folder could not be flushed).
    bool renamed = false;
    // On failure: the step that failed ("writing <temp>") and the system's reason.
    std::string step;
    std::string reason;
};

// Writes text to a new temporary file beside the target (a unique name, created exclusively, never
// through a link), flushes it to disk and renames it over the target, then flushes the folder, so
// that the target holds either the old or the new text, never part of one.
FileReplaceResult ReplaceFile(const std::filesystem::path& target, const std::string& text);

// Whether a file name is one of ReplaceFile's temporaries ("<target>.tmp-" and 12 hex digits),
// which a process killed while writing leaves behind.
bool IsReplaceTemporary(const std::string& filename);

// Flushes a folder's entries (a rename or a new name in it) to disk; the system's reason on failure.
std::optional<std::string> SyncFolder(const std::filesystem::path& folder);

} // namespace Engine
