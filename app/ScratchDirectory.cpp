/*
 * Filesystem errors end up in a stored message, and the path is set last, so a failed construction
 * leaves the destructor nothing to remove.
 */
#include "app/ScratchDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

ScratchDirectory::ScratchDirectory(std::string_view prefix) {
    std::error_code code;
    const std::filesystem::path base = std::filesystem::temp_directory_path(code);
    if (code) {
        _error = "no temporary directory: " + code.message();
        return;
    }
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so pattern holds the real name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        _error = "cannot make a scratch directory in '" + base.string() + "': " + std::strerror(errno);
        return;
    }
    _path = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code code;
    if (!_path.empty()) std::filesystem::remove_all(_path, code);
}
