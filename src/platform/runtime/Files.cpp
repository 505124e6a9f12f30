/*
 * Reads and writes whole files through POSIX calls, refusing anything but regular files. Reads
 * share ReadFd and its size limit. Writes go either straight into the file (WriteAll) or through a
 * temporary beside it that is flushed and renamed over it (AtomicReplace), and both tell one
 * process-wide listener once they succeed. A save cut off by a crash can leave its temporary
 * behind; the RemoveStale functions recognise these by the name pattern AtomicReplace gives them.
 */
#include "platform/runtime/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {
// AtomicReplace builds names from these two constants and IsTemporaryOf matches them, so both
// sides change together.
constexpr const char* kTempMark = ".tmp-";
constexpr size_t kTempRandomLength = 6;  // the XXXXXX of mkostemp

std::runtime_error Failure(const std::string& what, const std::string& path) {
    return std::runtime_error(what + " '" + path + "': " + std::strerror(errno));
}

Files::WriteListener& Listener() {
    static Files::WriteListener listener;
    return listener;
}

void Written(const std::string& path) {
    if (const auto& listener = Listener()) listener(path);
}

void WriteFd(int fd, const std::string& bytes, const std::string& path) {
    size_t done = 0;
    // write may take fewer bytes than asked: if 4 of 10 go out, the next call sends 6 from offset
    // 4. An interrupted call wrote nothing and is repeated.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Failure("cannot write", path);
        }
        done += static_cast<size_t>(n);
    }
}

// The file a path names once its links are followed; a dangling link gives the path it points
// to, so the first save through it creates that file.
std::string FollowLinks(const std::string& path) {
    fs::path at = path;
    // The limit ends a circle of links, such as a to b and back to a.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at.string();
        fs::path target = fs::read_symlink(at, ec);
        if (ec) return at.string();
        // A relative target counts from the link's own folder: "/a/link" pointing to "../b/f"
        // gives "/a/../b/f".
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    // No system call failed here, so errno is set by hand for Failure to read.
    errno = ELOOP;
    throw Failure("too many links at", path);
}

bool IsTemporaryOf(const std::string& name, const std::string& base) {
    const std::string prefix = base + kTempMark;
    // For the base "save.json", "save.json.tmp-a1B2c3" matches, while "save.json.tmp-old" has the
    // wrong length and is left alone.
    if (name.size() != prefix.size() + kTempRandomLength || name.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Something other than a regular file is at the path (a FIFO, a device node, a directory): the
// files of the game are never read from or written to one.
[[noreturn]] void NotARegularFile(const std::string& path) {
    throw Files::ReadError("'" + path + "' is not a regular file");
}

// Reads to the end with plain read(2), so a failing read is told apart from the end of the file.
// The open does not wait for a FIFO's writer, and anything but a regular file is refused.
std::string ReadFd(const std::string& path, size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw Files::ReadError("cannot open '" + path + "': " + std::strerror(errno));
    std::string text;
    struct stat info {};
    // The open descriptor is examined, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        NotARegularFile(path);
    }
    // Checked before any memory is reserved; a file of exactly maxBytes is accepted.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        throw Files::TooLongError("'" + path + "' holds " + std::to_string(info.st_size) + " bytes, more than the " +
                                  std::to_string(maxBytes) + " it may have");
    }
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // The reason is copied first because close may change errno.
            const std::string reason = std::strerror(errno);
            ::close(fd);
            throw Files::ReadError("cannot read '" + path + "': " + reason);
        }
        if (text.size() + static_cast<size_t>(n) > maxBytes) {  // grew while it was read
            ::close(fd);
            throw Files::TooLongError("'" + path + "' holds more than the " + std::to_string(maxBytes) +
                                      " bytes it may have");
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}
} // namespace

std::string Files::ReadAll(const std::string& path) { return ReadFd(path, std::string().max_size()); }

std::string Files::ReadAll(const std::string& path, size_t maxBytes) { return ReadFd(path, maxBytes); }

// Writes in place: the old contents go at the truncation, so a later failure leaves only part of
// the new bytes. AtomicReplace is the one that keeps the old file until the new one is complete.
void Files::WriteAll(const std::string& path, const std::string& bytes) {
    // Non-blocking, so a FIFO without a reader fails at once instead of waiting; it is refused then.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) throw Failure("cannot create", path);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw std::runtime_error("'" + path + "' is not a regular file; it is not written");
    }
    // Truncation is not asked for at the open, so it happens only after the file is known to be a
    // regular one.
    if (::ftruncate(fd, 0) != 0) {
        ::close(fd);
        throw Failure("cannot truncate", path);
    }
    try {
        WriteFd(fd, bytes, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    // Some file systems report a failed write only at close, so the listener is told after it.
    if (::close(fd) != 0) throw Failure("cannot close", path);
    Written(path);
}

void Files::AtomicReplace(const std::string& givenPath, const std::string& bytes) {
    // Renaming over a link would replace the link itself, so the file behind it is found first.
    const std::string path = FollowLinks(givenPath);
    mode_t mode = 0644;
    struct stat old {};
    if (::lstat(path.c_str(), &old) == 0) {
        // A FIFO or a device node (or a link to one) is not replaced by a file of the game's.
        if (!S_ISREG(old.st_mode))
            throw std::runtime_error("'" + givenPath + "' is not a regular file; it is not written");
        // The replacement keeps the old permissions: a 0600 file stays 0600, and only a new file
        // gets 0644. They are set explicitly because mkostemp creates its file as 0600.
        mode = old.st_mode & 07777;
    }
    // The temporary lies in the target's folder because a rename is atomic only within one file
    // system. mkostemp writes the real name over the X's in this string.
    std::string temp = path + kTempMark + std::string(kTempRandomLength, 'X');
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) throw Failure("cannot create a temporary file beside", path);
    try {
        ::fchmod(fd, mode);
        WriteFd(fd, bytes, temp);
        // The data must reach the disk before the rename, or a crash could leave the final name on
        // an incomplete file.
        if (::fsync(fd) != 0) throw Failure("cannot flush", temp);
        if (::close(fd) != 0) {
            // Marks the descriptor as given up, so the handler below does not close a number that
            // may already belong to another file.
            fd = -1;
            throw Failure("cannot close", temp);
        }
        fd = -1;
        if (std::rename(temp.c_str(), path.c_str()) != 0) throw Failure("cannot rename over", path);
    } catch (...) {
        // The rename is the last step that can lead here, so the file at the path is still the old
        // one.
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // Make the rename itself durable.
    int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure from here on is not reported, as the new contents are already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Written(path);
}

// Replaces the previous listener; an empty one turns the notices off, since Written tests it
// before calling.
void Files::SetWriteListener(WriteListener listener) { Listener() = std::move(listener); }

// Links are followed as in AtomicReplace, because the temporaries lie beside the real file. A save
// still under way has a name that matches too, so this must not run alongside one.
int Files::RemoveStaleTemporaries(const std::string& givenPath) {
    std::string path;
    try {
        path = FollowLinks(givenPath);
    } catch (const std::exception&) {
        return 0;
    }
    const std::string base = fs::path(path).filename().string();
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened or read further ends the loop, and the count so far is
    // returned.
    for (fs::directory_iterator it(DirectoryOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (IsTemporaryOf(it->path().filename().string(), base) && it->is_regular_file(typeError) &&
            fs::remove(it->path(), typeError))
            ++removed;
    }
    return removed;
}

int Files::RemoveStaleTemporariesIn(const std::string& directory) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The last mark is taken because a base name may contain one itself: "a.tmp-b.tmp-123456"
        // belongs to "a.tmp-b". A name that starts with its only mark has no base and is kept.
        const size_t mark = name.rfind(kTempMark);
        std::error_code typeError;
        if (mark != std::string::npos && mark > 0 && IsTemporaryOf(name, name.substr(0, mark)) &&
            it->is_regular_file(typeError) && fs::remove(it->path(), typeError))
            ++removed;
    }
    return removed;
}

bool Files::IsRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::IsPlainFileName(const std::string& name) {
    // The two dot names are refused because they mean folders. Bytes from 0x80 up pass the test
    // below, so UTF-8 names are accepted.
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

std::string Files::Combine(const std::string& directory, const std::string& name) {
    // An absolute name replaces the directory altogether: "saves" with "/x" gives "/x".
    return (fs::path(directory) / name).string();
}

std::string Files::DirectoryOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    // A bare "save.json" has no parent, and an empty path could not be opened as a folder.
    return parent.empty() ? std::string(".") : parent.string();
}

void Files::CreateDirectories(const std::string& directory) {
    std::error_code ec;
    // A directory that already exists is not an error, so this may be called before each save.
    fs::create_directories(directory, ec);
    if (ec) throw std::runtime_error("cannot create directory '" + directory + "': " + ec.message());
}

} // namespace engine
