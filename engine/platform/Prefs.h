#pragma once
// The stored settings as game code calls them: string or integer values by key. Set* changes
// memory only; Save() writes to persistent storage. Until the app installs a file store the
// settings live in a MemorySettingsStore. Main thread only.
#include "engine/platform/SettingsStore.h"

#include <memory>

namespace engine {

class Prefs {
public:
    /// `fallback` when the key is missing or holds an integer.
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    /// `fallback` when the key is missing or holds a string.
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, std::int32_t value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// False (the store logs why) when the values could not be written.
    static bool Save();

    /// Makes `store` the current one; nullptr installs a fresh MemorySettingsStore. The previous
    /// store is destroyed without saving.
    static void Install(std::unique_ptr<SettingsStore> store);
    static SettingsStore& Store();
};

} // namespace engine
