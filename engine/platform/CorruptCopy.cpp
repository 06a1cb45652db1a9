/*
 * Sets a damaged file aside under a new name ending in ".corrupt", either by renaming it or by
 * writing the given bytes to a new file. Both ways try numbered names in turn and let the system
 * refuse a taken one, instead of checking beforehand, so an earlier copy is not overwritten.
 * Copying first looks for an earlier copy with the same bytes and returns that one if found.
 */
#include "engine/platform/CorruptCopy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

namespace engine {
namespace {

// Enough tries for any number of failed starts within one second.
constexpr int MAX_NAME_ATTEMPTS = 1000;

// Resolves whole seconds only, so two calls within one second give the same stamp; the attempt
// number in Candidate tells them apart.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return stamp;
}

std::filesystem::path Candidate(const std::filesystem::path& path, const std::string& stamp, int attempt) {
    std::string name = path.string();
    name += '.';
    name += stamp;
    // The first try carries no number: for "a.dat" the names are "a.dat.STAMP.corrupt", then
    // "a.dat.STAMP-2.corrupt".
    if (attempt > 1) {
        name += '-';
        name += std::to_string(attempt);
    }
    name += ".corrupt";
    return name;
}

// Renames without replacing an existing target. Falls back to link-and-unlink on file systems
// that do not know RENAME_NOREPLACE; both fail with EEXIST when the name is taken.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two mean the flag or the call is not supported. Any other error, EEXIST included, is
    // the real outcome and goes to the caller.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) != 0) {
        // Both names lead to the file at this point, so the new one is withdrawn. The error is
        // saved first because the second unlink may change errno.
        int saved = errno;
        ::unlink(to.c_str());
        return saved;
    }
    return 0;
}

bool WriteNew(const std::filesystem::path& to, std::string_view bytes, int& errorNumber) {
    // O_EXCL makes a taken name fail with EEXIST, which CopyAside answers with the next number.
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        errorNumber = errno;
        return false;
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
        ssize_t written = ::write(fd, rest.data(), rest.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // A write may take only part of the bytes; the loop goes on with the rest.
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    bool ok = rest.empty() && ::fsync(fd) == 0;
    errorNumber = ok ? 0 : errno;
    // Closing can report a late write error. It counts only when nothing failed before, so the
    // first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        errorNumber = errno;
    }
    if (!ok) ::unlink(to.c_str());
    return ok;
}

/// A copy set aside earlier that holds exactly `bytes`, so that the same damaged file read at every
/// start is kept once and not once per start.
std::optional<std::filesystem::path> ExistingCopy(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    // The dot keeps out files whose names merely begin alike: "a.dat." does not match
    // "a.dat2.STAMP.corrupt".
    const std::string prefix = path.filename().string() + ".";
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(directory, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix) || !name.ends_with(".corrupt")) continue;
        std::error_code entryError;
        // Comparing sizes first avoids reading files that cannot match.
        if (!it->is_regular_file(entryError) || it->file_size(entryError) != bytes.size() || entryError) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::string content(bytes.size(), '\0');
        if (in.read(content.data(), static_cast<std::streamsize>(content.size())) && content == bytes)
            return path.parent_path() / name;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::filesystem::path> CorruptCopy::MoveAside(const std::filesystem::path& path, std::string& error) {
    const std::string stamp = UtcStamp();
    int errorNumber = 0;
    for (int attempt = 1; attempt <= MAX_NAME_ATTEMPTS; ++attempt) {
        std::filesystem::path target = Candidate(path, stamp, attempt);
        errorNumber = RenameNoReplace(path, target);
        if (errorNumber == 0) return target;
        // Only a taken name is worth another try; other errors would not go away with a new
        // number.
        if (errorNumber != EEXIST) break;
    }
    error = "cannot move '" + path.string() + "' aside: " + std::strerror(errorNumber);
    return std::nullopt;
}

std::optional<std::filesystem::path> CorruptCopy::CopyAside(const std::filesystem::path& path, std::string_view bytes,
                                                            std::string& error) {
    if (auto existing = ExistingCopy(path, bytes)) return existing;
    const std::string stamp = UtcStamp();
    int errorNumber = 0;
    for (int attempt = 1; attempt <= MAX_NAME_ATTEMPTS; ++attempt) {
        std::filesystem::path target = Candidate(path, stamp, attempt);
        if (WriteNew(target, bytes, errorNumber)) return target;
        if (errorNumber != EEXIST) break;
    }
    error = "cannot copy '" + path.string() + "' aside: " + std::strerror(errorNumber);
    return std::nullopt;
}

} // namespace engine
