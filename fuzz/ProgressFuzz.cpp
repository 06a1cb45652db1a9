// The stored progress as the game reads it at start: the value under PlayerData::JSON_DATA_KEY goes
// through PlayerData::Load (envelope, check, Base64, record) on an in-memory settings store.
//
// A fuzzed check would almost never match its data, so nothing past the check would be reached.
// The first byte therefore says which layer the rest of the input is:
//   0: the whole stored value (the envelope's JSON text, check included);
//   1: the envelope's Base64 data, sealed with its right check by the game's own SaveToPrefs (only
//      UTF-8 text: a stored value comes out of a JSON file, whose parse lets nothing else through);
//   2: the record's JSON text, encoded and sealed by the game's own SaveText.
// Whatever Load keeps must be a record the game can use and must survive a save and a load.
#include "engine/log/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Prefs.h"
#include "storage/PlayerData.h"
#include "storage/StorageUtility.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

bool InRange(const PlayerData& record) {
    return record.levelNumber >= 1 && record.levelNumber <= PlayerData::MAX_LEVEL_NUMBER && record.coins >= 0 &&
           record.coins <= PlayerData::MAX_COINS && record.attackLevel >= 1 &&
           record.attackLevel <= PlayerData::MAX_UPGRADE_LEVEL && record.defenseLevel >= 1 &&
           record.defenseLevel <= PlayerData::MAX_UPGRADE_LEVEL;
}

/// Whether text is UTF-8, as the JSON library that writes the settings sees it.
bool IsUtf8(std::string_view text) {
    try {
        (void)engine::Json(std::string(text)).dump();
        return true;
    } catch (const engine::Json::exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every rejected value logs a line; at tens of thousands of inputs a second that is only noise.
    engine::Log::SetLevel(engine::LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    const unsigned layer = bytes[0] % 3;
    const std::string_view input(reinterpret_cast<const char*>(bytes + 1), size - 1);
    const std::string key = PlayerData::JSON_DATA_KEY;

    if (layer == 1 && !IsUtf8(input)) return 0;

    engine::Prefs::Install(std::make_unique<engine::MemorySettingsStore>());
    if (layer == 0)
        engine::Prefs::SetString(key, input);
    else if (layer == 1)
        StorageUtility::SaveToPrefs(key, input);
    else
        StorageUtility::SaveText(key, input);

    if (!PlayerData::Load(key)) std::abort(); // the key is there: Load must take it
    const PlayerData loaded = PlayerData::Instance();
    if (!InRange(loaded)) std::abort();

    // A record read straight from the text it was sealed from must be the one Load keeps.
    if (layer == 2) {
        if (std::optional<PlayerData> direct = PlayerData::FromJson(input); direct && direct->ToJson() != loaded.ToJson())
            std::abort();
    }

    // What was kept is saved as the game saves it and must read back the same.
    loaded.Save(key);
    PlayerData::CreateDefaultData();
    if (!PlayerData::Load(key) || PlayerData::Instance().ToJson() != loaded.ToJson()) std::abort();
    return 0;
}
