#include "storage/PlayerData.h"

#include "engine/platform/Json.h"
#include "engine/platform/Prefs.h"
#include "storage/Obfuscator.h"
#include "storage/StorageUtility.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

PlayerData s_instance;
bool s_created = false;

/// Reads an integer member within [low, high] into field; a missing member keeps the field. False,
/// with `problem` set, when the member is not an integer or lies outside the range.
bool ReadInt(const engine::Json& record, const char* name, std::int64_t low, std::int64_t high, int& field,
             std::string& problem) {
    auto member = record.find(name);
    if (member == record.end()) return true;
    std::int64_t value = 0;
    if (member->is_number_unsigned()) {
        const auto unsignedValue = member->get<std::uint64_t>();
        value = unsignedValue > static_cast<std::uint64_t>(high) ? high + 1 : static_cast<std::int64_t>(unsignedValue);
    } else if (member->is_number_integer()) {
        value = member->get<std::int64_t>();
    } else {
        problem = std::string(name) + " is not an integer";
        return false;
    }
    if (value < low || value > high) {
        problem = std::string(name) + " is " + member->dump() + ", not " + std::to_string(low) + " to " +
                  std::to_string(high);
        return false;
    }
    field = static_cast<int>(value);
    return true;
}

bool ReadBool(const engine::Json& record, const char* name, bool& field, std::string& problem) {
    auto member = record.find(name);
    if (member == record.end()) return true;
    if (!member->is_boolean()) {
        problem = std::string(name) + " is not true or false";
        return false;
    }
    field = member->get<bool>();
    return true;
}

} // namespace

PlayerData& PlayerData::Instance() {
    if (!s_created && !Load(JSON_DATA_KEY)) CreateDefaultData();
    return s_instance;
}

bool PlayerData::Load(const std::string& dataKey) {
    if (!StorageUtility::Contains(dataKey)) return false;
    CreateDefaultData();
    // Whatever is stored is the player's progress as far as anyone can tell: a value that fails its
    // check (damaged, or edited) or that the game cannot use starts the defaults, but it is kept
    // for whoever wants to look at it before the next save replaces it.
    std::string problem;
    std::optional<std::string> stored = engine::Prefs::Store().GetString(dataKey);
    std::optional<StorageData> envelope = stored ? StorageData::FromJson(*stored) : std::nullopt;
    if (!stored) {
        problem = "it is not text";
    } else if (!envelope) {
        problem = "it is not a stored record";
    } else if (!envelope->IsValid()) {
        problem = "it fails its check";
    } else if (std::optional<std::string> text = Obfuscator::Decode(envelope->data)) {
        if (std::optional<PlayerData> record = FromJson(*text, &problem)) {
            s_instance = *record;
            return true;
        }
    } else {
        problem = "its data is not Base64";
    }
    StorageUtility::KeepAside(dataKey, problem);
    return true;
}

void PlayerData::CreateDefaultData() {
    s_instance = PlayerData{};
    s_created = true;
}

void PlayerData::Save(const std::string& dataKey) const { StorageUtility::SaveText(dataKey, ToJson()); }

void PlayerData::AddCoins(int amount) {
    const std::int64_t sum = static_cast<std::int64_t>(coins) + amount;
    coins = static_cast<int>(std::clamp<std::int64_t>(sum, 0, MAX_COINS));
}

std::string PlayerData::ToJson() const {
    engine::Json record = engine::Json::object();
    record["levelNumber"] = levelNumber;
    record["coins"] = coins;
    record["attackLevel"] = attackLevel;
    record["defenseLevel"] = defenseLevel;
    record["selectedSkinId"] = selectedSkinId;
    record["audioEnabled"] = audioEnabled;
    record["vibrationEnabled"] = vibrationEnabled;
    record["hasShownHints"] = hasShownHints;
    return record.dump();
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view json, std::string* problem) {
    std::string found;
    std::optional<PlayerData> result = PlayerData{};
    std::optional<engine::Json> record = engine::ParseJson(json);
    constexpr std::int64_t INT_LOW = std::numeric_limits<int>::min();
    constexpr std::int64_t INT_HIGH = std::numeric_limits<int>::max();
    if (!record) {
        found = "it is not JSON";
    } else if (!record->is_object()) {
        found = "it is not a JSON object";
    } else {
        PlayerData& r = *result;
        // All or nothing: one unusable member rejects the record, so a half-read record never
        // mixes stored values with defaults.
        const bool usable = ReadInt(*record, "levelNumber", 1, MAX_LEVEL_NUMBER, r.levelNumber, found) &&
                            ReadInt(*record, "coins", 0, MAX_COINS, r.coins, found) &&
                            ReadInt(*record, "attackLevel", 1, MAX_UPGRADE_LEVEL, r.attackLevel, found) &&
                            ReadInt(*record, "defenseLevel", 1, MAX_UPGRADE_LEVEL, r.defenseLevel, found) &&
                            ReadInt(*record, "selectedSkinId", INT_LOW, INT_HIGH, r.selectedSkinId, found) &&
                            ReadBool(*record, "audioEnabled", r.audioEnabled, found) &&
                            ReadBool(*record, "vibrationEnabled", r.vibrationEnabled, found) &&
                            ReadBool(*record, "hasShownHints", r.hasShownHints, found);
        if (usable) return result;
    }
    if (problem) *problem = found;
    return std::nullopt;
}
