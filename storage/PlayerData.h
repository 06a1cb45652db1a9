#pragma once
// The player's whole progress: one process-wide record that every subsystem reads and changes in
// memory, stored under "F_PLAYER" in a checked envelope (StorageUtility) when the app loses focus.
#include <optional>
#include <string>
#include <string_view>

class PlayerData {
public:
    static constexpr const char* JSON_DATA_KEY = "F_PLAYER";

    int levelNumber = 1; ///< level to play next; levels completed = levelNumber - 1
    int coins = 0;
    int attackLevel = 1;
    int defenseLevel = 1;
    int selectedSkinId = 0; ///< 0 or out of range means the first skin of the catalogue
    bool audioEnabled = true;
    bool vibrationEnabled = true;
    bool hasShownHints = false; ///< the tutorial hints were completed

    /// The record. On first use it is loaded from JSON_DATA_KEY, or made with the defaults when
    /// nothing is stored. The reference stays valid for the whole process.
    static PlayerData& Instance();
    /// False when the stored settings have no `dataKey`. Otherwise the record becomes the defaults
    /// overwritten by the stored record, or stays the defaults if that is rejected (failed check,
    /// unreadable envelope or record), and the result is true.
    static bool Load(const std::string& dataKey);
    static void CreateDefaultData();
    void Save(const std::string& dataKey) const;

    /// Compact JSON, members in declaration order.
    std::string ToJson() const;
    /// The defaults with the members present in `json` replaced; unknown members are ignored.
    /// Nothing when `json` is not a JSON object or a known member has the wrong type.
    static std::optional<PlayerData> FromJson(std::string_view json);
};
