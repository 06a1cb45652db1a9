#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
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

// Enough for any real chain of links; a loop ends here instead of going round for ever.
constexpr int MAX_LINKS_FOLLOWED = 40;
constexpr auto STALE_AGE = std::chrono::minutes(1);
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp-XXXXXX";

/// The file `path` leads to: renaming over a symbolic link would replace the link with a regular
/// file and leave the file it points to stale. A link that leads nowhere yet names the file to create.
std::filesystem::path FinalTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hop = 0; hop < MAX_LINKS_FOLLOWED; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec)) || ec) break;
        std::filesystem::path link = std::filesystem::read_symlink(target, ec);
        if (ec) break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

/// The process's file-creation mask, read without changing it (umask() can only be read by setting
/// it, which would race with files other threads create meanwhile).
mode_t CurrentUmask() {
    constexpr mode_t USUAL_UMASK = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("Umask:")) continue;
        try {
            return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
        } catch (const std::exception&) {
            break;
        }
    }
    return USUAL_UMASK;
}

/// The permissions the written file gets: those of the file it replaces, else the new file's.
mode_t ModeFor(const std::filesystem::path& path, AtomicFile::Readers readers) {
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) return existing.st_mode & 07777;
    return AtomicFile::NewFileMode(readers);
}

} // namespace

mode_t AtomicFile::NewFileMode(Readers readers) {
    return readers == Readers::Owner ? mode_t{0600} : (mode_t{0666} & ~CurrentUmask());
}

bool AtomicFile::Pending::Begin(const std::filesystem::path& requested, std::string& error, Readers readers) {
    Abandon();
    const std::filesystem::path path = FinalTarget(requested);
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        error = "cannot create directory '" + directory.string() + "': " + ec.message();
        return false;
    }

    // The temporary name must be in the same directory: rename() is only atomic within one file system.
    std::string temporary = (directory / (path.filename().string() + std::string(TEMPORARY_SUFFIX))).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = Describe("cannot create a temporary file in", directory, errno);
        return false;
    }
    _fd = fd;
    _path = path;
    _directory = directory;
    _temporary = std::move(temporary);
    // mkstemp makes the file private; a picture the player shares, or a record whose permissions
    // they chose, must not turn private by being written again.
    if (::fchmod(_fd, ModeFor(path, readers)) != 0) return Fail("cannot set the permissions of", _temporary, error);
    return true;
}

bool AtomicFile::Pending::Append(std::string_view bytes) { return _fd >= 0 && WriteAll(_fd, bytes); }

bool AtomicFile::Pending::WriteAt(std::uint64_t offset, std::string_view bytes) {
    if (_fd < 0) return false;
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(_fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += static_cast<std::uint64_t>(written);
    }
    return true;
}

bool AtomicFile::Pending::Commit(std::string& error) {
    if (_fd < 0) {
        error = "no replacement is being written";
        return false;
    }
    if (::fsync(_fd) != 0) return Fail("cannot flush", _temporary, error);
    const int closed = ::close(_fd);
    _fd = -1;
    if (closed != 0) return Fail("cannot close", _temporary, error);
    if (::rename(_temporary.c_str(), _path.c_str()) != 0) return Fail("cannot replace", _path, error);

    // Makes the rename itself durable. The new content is already in place, so a directory that
    // refuses to be flushed (some file systems do) is not a failed write.
    const int directoryFd = ::open(_directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directoryFd >= 0) {
        ::fsync(directoryFd);
        ::close(directoryFd);
    }
    _temporary.clear();
    return true;
}

void AtomicFile::Pending::Abandon() {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    if (!_temporary.empty()) ::unlink(_temporary.c_str());
    _temporary.clear();
}

bool AtomicFile::Pending::Fail(const std::string& what, const std::filesystem::path& subject, std::string& error) {
    const int saved = errno;
    error = Describe(what, subject, saved);
    Abandon();
    return false;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, std::string& error, Readers readers) {
    Pending pending;
    if (!pending.Begin(path, error, readers)) return false;
    if (!pending.Append(bytes)) {
        error = Describe("cannot write", pending.TemporaryName(), errno);
        return false;
    }
    return pending.Commit(error);
}

void AtomicFile::RemoveStaleTemporaries(const std::filesystem::path& requested) {
    const std::filesystem::path path = FinalTarget(requested);
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    const std::string prefix = path.filename().string() + std::string(TEMPORARY_SUFFIX.substr(0, 5));
    const std::size_t length = path.filename().string().size() + TEMPORARY_SUFFIX.size();
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(directory, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != length || !name.starts_with(prefix)) continue;
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || entryError) continue;
        const auto written = it->last_write_time(entryError);
        if (entryError || now - written < STALE_AGE) continue;
        std::filesystem::remove(it->path(), entryError);
    }
}

} // namespace engine
