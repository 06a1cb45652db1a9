#pragma once
// Stored settings: string or 32-bit integer values by key that survive restarts. Changes live in
// memory until Save() flushes them, so a backend decides where and how they persist.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    /// Nothing when the key is missing or holds an integer.
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    /// Nothing when the key is missing or holds a string.
    virtual std::optional<std::int32_t> GetInt(std::string_view key) const = 0;
    /// Replaces the value of `key` whatever its type was.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Writes every value to persistent storage. False (after logging why) when that failed; the
    /// values stay in memory either way.
    virtual bool Save() = 0;
};

} // namespace engine
