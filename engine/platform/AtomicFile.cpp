#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

std::string Describe(const std::string& what, const std::filesystem::path& path, int errorNumber) {
    return what + " '" + path.string() + "': " + std::strerror(errorNumber);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        error = "cannot create directory '" + directory.string() + "': " + ec.message();
        return false;
    }

    // The temporary name must be in the same directory: rename() is only atomic within one file system.
    std::string temporary = (directory / (path.filename().string() + ".tmp-XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = Describe("cannot create a temporary file in", directory, errno);
        return false;
    }

    auto fail = [&](const std::string& what, const std::filesystem::path& subject) {
        int saved = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        error = Describe(what, subject, saved);
        return false;
    };

    if (!WriteAll(fd, bytes)) return fail("cannot write", temporary);
    if (::fsync(fd) != 0) return fail("cannot flush", temporary);
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close", temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace", path);

    // Makes the rename itself durable. The new content is already in place, so a directory that
    // refuses to be flushed (some file systems do) is not a failed write.
    int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd >= 0) {
        ::fsync(directoryFd);
        ::close(directoryFd);
    }
    return true;
}

} // namespace engine
