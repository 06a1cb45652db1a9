#include "storage/PlayerData.h"

#include "engine/platform/Json.h"
#include "storage/StorageUtility.h"

#include <limits>

namespace {

PlayerData s_instance;
bool s_created = false;

bool ReadInt(const engine::Json& record, const char* name, int& field) {
    auto member = record.find(name);
    if (member == record.end()) return true;
    if (member->is_number_unsigned()) {
        auto value = member->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        field = static_cast<int>(value);
        return true;
    }
    if (!member->is_number_integer()) return false;
    auto value = member->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    field = static_cast<int>(value);
    return true;
}

bool ReadBool(const engine::Json& record, const char* name, bool& field) {
    auto member = record.find(name);
    if (member == record.end()) return true;
    if (!member->is_boolean()) return false;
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
    if (std::optional<std::string> text = StorageUtility::LoadText(dataKey))
        if (std::optional<PlayerData> stored = FromJson(*text)) s_instance = *stored;
    return true;
}

void PlayerData::CreateDefaultData() {
    s_instance = PlayerData{};
    s_created = true;
}

void PlayerData::Save(const std::string& dataKey) const { StorageUtility::SaveText(dataKey, ToJson()); }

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

std::optional<PlayerData> PlayerData::FromJson(std::string_view json) {
    std::optional<engine::Json> record = engine::ParseJson(json);
    if (!record || !record->is_object()) return std::nullopt;
    PlayerData result;
    // All or nothing: one unreadable member rejects the record, so a half-read record never
    // mixes stored values with defaults.
    bool readable = ReadInt(*record, "levelNumber", result.levelNumber) && ReadInt(*record, "coins", result.coins) &&
                    ReadInt(*record, "attackLevel", result.attackLevel) &&
                    ReadInt(*record, "defenseLevel", result.defenseLevel) &&
                    ReadInt(*record, "selectedSkinId", result.selectedSkinId) &&
                    ReadBool(*record, "audioEnabled", result.audioEnabled) &&
                    ReadBool(*record, "vibrationEnabled", result.vibrationEnabled) &&
                    ReadBool(*record, "hasShownHints", result.hasShownHints);
    if (!readable) return std::nullopt;
    return result;
}
