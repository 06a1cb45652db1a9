/*
 * Forwards settings calls to one process-wide store, created as a memory store on first use and
 * swapped through Install. Install never leaves the pointer null, so Store can dereference it
 * unchecked.
 */
#include "engine/platform/Prefs.h"

#include "engine/platform/MemorySettingsStore.h"

namespace engine {
namespace {

// A function-local static so that game code running during static initialisation still finds a store.
std::unique_ptr<SettingsStore>& Current() {
    static std::unique_ptr<SettingsStore> s_store = std::make_unique<MemorySettingsStore>();
    return s_store;
}

} // namespace

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    // The optional is a local copy, so its string can be moved out without touching the store.
    if (auto value = Store().GetString(key)) return std::move(*value);
    return std::string(fallback);
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t fallback) { return Store().GetInt(key).value_or(fallback); }

void Prefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }

void Prefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }

void Prefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }

void Prefs::DeleteAll() { Store().DeleteAll(); }

bool Prefs::Save() { return Store().Save(); }

// A reference obtained from Store() earlier dangles after this call, because the assignment
// destroys the old store.
void Prefs::Install(std::unique_ptr<SettingsStore> store) {
    Current() = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

SettingsStore& Prefs::Store() { return *Current(); }

} // namespace engine
