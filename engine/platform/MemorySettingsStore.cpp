/*
 * Keeps settings in one sorted map, where a key holds a single value of one type at a time. Reads
 * answer nothing when the other type is stored, with no conversion, and writes replace value and
 * type together. Lookups compare the string_view directly, so a std::string key is built only when
 * a new entry goes in.
 */
#include "engine/platform/MemorySettingsStore.h"

namespace engine {

bool MemorySettingsStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

std::optional<std::string> MemorySettingsStore::GetString(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

std::optional<std::int32_t> MemorySettingsStore::GetInt(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    if (const auto* number = std::get_if<std::int32_t>(&it->second)) return *number;
    return std::nullopt;
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), Value(std::in_place_type<std::string>, value));
    } else if (auto* text = std::get_if<std::string>(&it->second)) {
        // Reuses the string's buffer: a record saved every focus loss does not reallocate.
        text->assign(value);
    } else {
        // The key held an integer: emplace destroys it and switches the variant to a string, so a
        // later GetInt on this key finds nothing.
        it->second.emplace<std::string>(value);
    }
}

void MemorySettingsStore::SetInt(std::string_view key, std::int32_t value) {
    auto it = _values.find(key);
    if (it == _values.end())
        _values.emplace(std::string(key), Value(value));
    else
        it->second = value;
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
}

void MemorySettingsStore::DeleteAll() { _values.clear(); }

bool MemorySettingsStore::Save() { return true; }

} // namespace engine
