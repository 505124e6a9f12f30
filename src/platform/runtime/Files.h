#pragma once
#include <functional>
#include <string>

namespace engine {

// Whole-file I/O in binary. Failures throw std::runtime_error with the path and the reason,
// so callers can log them the way they choose.
class Files {
public:
    static std::string ReadAll(const std::string& path);
    static void WriteAll(const std::string& path, const std::string& bytes);
    // Writes a temporary file in the same directory, flushes it to disk and renames it over
    // `path`: a crash at any moment leaves either the old file or the new one.
    static void AtomicReplace(const std::string& path, const std::string& bytes);
    static bool IsRegularFile(const std::string& path);
    static std::string Combine(const std::string& directory, const std::string& name);
    static std::string DirectoryOf(const std::string& path);
    static void CreateDirectories(const std::string& directory);

    // Told the path of each file once WriteAll or AtomicReplace has put it in place (never for a
    // write that failed): a platform whose files live in memory copies them to lasting storage.
    using WriteListener = std::function<void(const std::string& path)>;
    static void SetWriteListener(WriteListener listener);  // empty removes it
};

} // namespace engine
