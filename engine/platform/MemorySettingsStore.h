#pragma once
// Settings kept in memory only: the store for tests and the one in place before the app installs
// a file store. It is also the in-memory half of the file store.
#include "engine/platform/SettingsStore.h"

#include <map>
#include <variant>

namespace engine {

class MemorySettingsStore : public SettingsStore {
public:
    using Value = std::variant<std::string, std::int32_t>;
    /// Sorted by key, so whatever is written from it comes out in the same order every time.
    using Values = std::map<std::string, Value, std::less<>>;

    bool HasKey(std::string_view key) const override;
    std::optional<std::string> GetString(std::string_view key) const override;
    std::optional<std::int32_t> GetInt(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Memory is all there is: always succeeds.
    bool Save() override;

    const Values& AllValues() const { return _values; }

private:
    Values _values;
};

} // namespace engine
