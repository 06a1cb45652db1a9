/*
 * Loads a settings file into the in-memory store at construction and writes the whole set back on
 * Save(). Load() sorts the outcome of reading into missing, unusable, partly usable or fully
 * usable, and sets an unusable or partly usable original aside at once unless the store is
 * read-only. When that fails, _pending records what is still owed, and Save() must get it done
 * through PreserveOriginal() before it replaces anything. Setting values changes memory only; the
 * disk sees them at the next Save().
 */
#include "engine/platform/JsonFileSettingsStore.h"

#include "engine/log/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/CorruptCopy.h"
#include "engine/platform/Json.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

enum class ReadOutcome { Read, Missing, Failed };

// Appends the file's content to bytes and sets error only for Failed. After a read error bytes may
// hold part of the file, so it counts only when the outcome is Read.
ReadOutcome ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOENT also covers a missing parent directory, so a first start without a data directory
        // is not an error.
        if (errno == ENOENT) return ReadOutcome::Missing;
        error = std::strerror(errno);
        return ReadOutcome::Failed;
    }
    struct stat info {};
    // Opening a directory read-only succeeds, so it has to be recognised here to get a clear
    // message.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        error = "it is a directory";
        return ReadOutcome::Failed;
    }
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the read before any data arrived; nothing is lost by trying
            // again.
            if (errno == EINTR) continue;
            // The message is taken before close, which may change errno.
            error = std::strerror(errno);
            ::close(fd);
            return ReadOutcome::Failed;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return ReadOutcome::Read;
}

// The parser stores non-negative integers as unsigned and negative ones as signed, and
// is_number_integer() is true for both, so the unsigned case is tested first. 2147483647 is
// accepted; 2147483648, 1.0 and true give nothing.
std::optional<std::int32_t> AsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return static_cast<std::int32_t>(number);
    } else if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(number);
    }
    return std::nullopt;
}

} // namespace

JsonFileSettingsStore::JsonFileSettingsStore(std::filesystem::path path, Access access)
    : _path(std::move(path)), _access(access) {
    // Uses the member _path, since the parameter of nearly the same name has been moved from.
    if (!IsReadOnly()) AtomicFile::RemoveStaleTemporaries(_path);
    Load();
}

void JsonFileSettingsStore::Load() {
    std::string bytes;
    std::string problem;
    switch (ReadWholeFile(_path, bytes, problem)) {
    case ReadOutcome::Missing: return;
    case ReadOutcome::Failed: problem = "cannot be read (" + problem + ")"; break;
    case ReadOutcome::Read: {
        std::string parseError;
        std::optional<Json> document = ParseJson(bytes, &parseError);
        if (!document)
            problem = "is not valid JSON (" + parseError + ")";
        else if (!document->is_object())
            problem = std::string("is not a JSON object (it is ") + document->type_name() + ")";
        // Leaves the switch, not just this check, and joins the Failed case in the move-aside code
        // below it.
        if (!problem.empty()) break;

        std::string skipped;
        for (const auto& [key, value] : document->items()) {
            if (value.is_string()) {
                SetString(key, value.get_ref<const std::string&>());
            } else if (auto number = AsInt32(value)) {
                SetInt(key, *number);
            } else {
                skipped += (skipped.empty() ? "\"" : ", \"") + key + "\"";
            }
        }
        if (skipped.empty()) return;

        if (IsReadOnly()) {
            Log::Warning("settings file '", _path.string(), "': skipped ", skipped,
                         " (neither a string nor a 32-bit integer); the file is left as it is");
            return;
        }
        std::string copyError;
        // The copy is made from the bytes already read, and the original stays in place until a
        // Save() replaces it.
        if (auto copy = CorruptCopy::CopyAside(_path, bytes, copyError)) {
            Log::Warning("settings file '", _path.string(), "': skipped ", skipped,
                         " (neither a string nor a 32-bit integer); the original is kept as '", copy->string(), "'");
        } else {
            _pending = Pending::CopyAside;
            // Keeps the content as it was loaded, so a later retry can still write the copy.
            _originalBytes = std::move(bytes);
            Log::Warning("settings file '", _path.string(), "': skipped ", skipped,
                         " (neither a string nor a 32-bit integer) and ", copyError, "; it will not be saved over");
        }
        return;
    }
    }

    if (IsReadOnly()) {
        Log::Error("settings file '", _path.string(), "' ", problem,
                   "; started with empty settings and left the file as it is");
        return;
    }
    std::string moveError;
    if (auto aside = CorruptCopy::MoveAside(_path, moveError)) {
        Log::Error("settings file '", _path.string(), "' ", problem, "; moved it to '", aside->string(),
                   "' and started with empty settings");
    } else {
        _pending = Pending::MoveAside;
        Log::Error("settings file '", _path.string(), "' ", problem, " and ", moveError,
                   "; started with empty settings and will not save over it");
    }
}

bool JsonFileSettingsStore::PreserveOriginal() {
    std::string error;
    bool preserved = true;
    if (_pending == Pending::MoveAside) {
        // The file may have been removed or repaired meanwhile; then there is nothing left to keep.
        std::error_code ec;
        // symlink_status does not follow links, so a link whose target is gone still counts as
        // something to move.
        if (std::filesystem::exists(std::filesystem::symlink_status(_path, ec)))
            preserved = CorruptCopy::MoveAside(_path, error).has_value();
    } else if (_pending == Pending::CopyAside) {
        preserved = CorruptCopy::CopyAside(_path, _originalBytes, error).has_value();
    }
    if (!preserved) {
        Log::Error("cannot save settings to '", _path.string(), "': the unusable original must be kept first and ",
                   error);
        return false;
    }
    // Cleared only after success: a failed attempt is repeated by the next Save(), a successful
    // one is not.
    _pending = Pending::Nothing;
    _originalBytes.clear();
    return true;
}

bool JsonFileSettingsStore::Save() {
    if (IsReadOnly()) {
        Log::Error("cannot save settings to '", _path.string(), "': they were opened only to be read");
        return false;
    }
    // Must come before the write, which would replace the only original.
    if (_pending != Pending::Nothing && !PreserveOriginal()) return false;

    Json document = Json::object();
    for (const auto& [key, value] : AllValues()) {
        if (const auto* text = std::get_if<std::string>(&value))
            document[key] = *text;
        else
            document[key] = std::get<std::int32_t>(value);
    }
    std::string bytes;
    try {
        // The text is complete before the write begins, so a failure here writes nothing to the
        // settings file.
        bytes = document.dump(2) + "\n";
    } catch (const Json::exception&) {
        // Only a key or value that is not UTF-8 text gets here; writing a replacement character
        // instead would silently change the stored value.
        Log::Error("cannot save settings to '", _path.string(), "': a key or value is not valid UTF-8 text");
        return false;
    }

    std::string error;
    if (!AtomicFile::Write(_path, bytes, error)) {
        Log::Error("cannot save settings to '", _path.string(), "': ", error);
        return false;
    }
    return true;
}

} // namespace engine
