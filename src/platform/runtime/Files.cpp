#include "platform/runtime/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace fs = std::filesystem;

namespace {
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
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Failure("cannot write", path);
        }
        done += static_cast<size_t>(n);
    }
}
} // namespace

std::string Files::ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("cannot open", path);
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) throw Failure("cannot read", path);
    return out.str();
}

void Files::WriteAll(const std::string& path, const std::string& bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw Failure("cannot create", path);
    try {
        WriteFd(fd, bytes, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) throw Failure("cannot close", path);
    Written(path);
}

void Files::AtomicReplace(const std::string& path, const std::string& bytes) {
    std::string temp = path + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) throw Failure("cannot create a temporary file beside", path);
    try {
        ::fchmod(fd, 0644);
        WriteFd(fd, bytes, temp);
        if (::fsync(fd) != 0) throw Failure("cannot flush", temp);
        if (::close(fd) != 0) {
            fd = -1;
            throw Failure("cannot close", temp);
        }
        fd = -1;
        if (std::rename(temp.c_str(), path.c_str()) != 0) throw Failure("cannot rename over", path);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    // Make the rename itself durable.
    int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    Written(path);
}

void Files::SetWriteListener(WriteListener listener) { Listener() = std::move(listener); }

bool Files::IsRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string Files::Combine(const std::string& directory, const std::string& name) {
    return (fs::path(directory) / name).string();
}

std::string Files::DirectoryOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

void Files::CreateDirectories(const std::string& directory) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) throw std::runtime_error("cannot create directory '" + directory + "': " + ec.message());
}

} // namespace engine
