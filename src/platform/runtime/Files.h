#pragma once
#include <functional>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

// Whole-file I/O in binary, of regular files only: a FIFO, a device node or a directory is
// refused (never waited on, never replaced). Failures throw std::runtime_error with the path and
// the reason, so callers can log them the way they choose.
class Files {
public:
    // The file could not be opened or read, or is no regular file: nothing is known about what it
    // holds.
    struct ReadError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // The file is longer than the reader accepts; its text was not read.
    struct TooLongError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    static std::string ReadAll(const std::string& path);
    // As ReadAll, refusing a file of more than maxBytes with TooLongError.
    static std::string ReadAll(const std::string& path, size_t maxBytes);
    static void WriteAll(const std::string& path, const std::string& bytes);
    // Writes a temporary file in the same directory, flushes it to disk and renames it over
    // `path`: a crash at any moment leaves either the old file or the new one. A link is
    // followed (the file it names is replaced, the link stays) and an existing file keeps its
    // permissions; what a path or its link names that is not a regular file is left alone.
    static void AtomicReplace(const std::string& path, const std::string& bytes);
    // Removes the temporary files that replacements of `path` cut short (a kill mid-write)
    // left beside it; returns how many went.
    static int RemoveStaleTemporaries(const std::string& path);
    // The same for every file of a directory.
    static int RemoveStaleTemporariesIn(const std::string& directory);
    static bool IsRegularFile(const std::string& path);
    // A name that stays one file inside its directory: not empty, not "." or "..", no path
    // separator, no control character (NUL included), at most 255 bytes.
    static bool IsPlainFileName(const std::string& name);
    static std::string Combine(const std::string& directory, const std::string& name);
    static std::string DirectoryOf(const std::string& path);
    static void CreateDirectories(const std::string& directory);

    // Told the path of each file once WriteAll or AtomicReplace has put it in place (never for a
    // write that failed): a platform whose files live in memory copies them to lasting storage.
    using WriteListener = std::function<void(const std::string& path)>;
    static void SetWriteListener(WriteListener listener);  // empty removes it
};

} // namespace engine
