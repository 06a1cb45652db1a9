#pragma once
// Texts kept in the stored settings inside a checked envelope (StorageData): Base64 of the text
// plus a SHA-256 check of the Base64, so an edited value is recognised and ignored.
#include "storage/StorageData.h"

#include <optional>
#include <string>
#include <string_view>

class StorageUtility {
public:
    /// Stores `text` Base64-encoded in an envelope under `key` and writes the settings at once.
    /// False when the settings could not be written (the store logs why).
    static bool SaveText(std::string_view key, std::string_view text);
    /// The text stored by SaveText, or nothing when there is none, the envelope is unreadable or
    /// fails its check, or its data is not valid Base64.
    static std::optional<std::string> LoadText(std::string_view key);
    static bool Contains(std::string_view key);
    static void Delete(std::string_view key);
    /// Stores an envelope with data = `text` and its check under `key` and writes the settings at once.
    static bool SaveToPrefs(std::string_view key, std::string_view text);
    /// The envelope under `key` if it can be read and passes its check.
    static std::optional<StorageData> LoadFromPrefs(std::string_view key);
    /// The value under `key` cannot be used (`problem` says why, in a few
    /// words): when the settings live in a file, a copy of that file is kept beside it (see
    /// engine::CorruptCopy), since the next save replaces the value; a read-only file store is left
    /// as it is. Logs one error line either way.
    static void KeepAside(std::string_view key, std::string_view problem);
};
