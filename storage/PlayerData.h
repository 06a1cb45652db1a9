#pragma once
// The player's whole progress: one process-wide record that every subsystem reads and changes in
// memory, stored under "F_PLAYER" in a checked envelope (StorageUtility) when the app loses focus.
//
// Every number of the record has a range. The ranges are wide enough for any real play and narrow
// enough that no formula on a stored value (tiers, seeds, theme hues, chest and coin counts,
// upgrade prices, damage scales) can overflow an int: a stored record outside them is unusable,
// and the game itself never takes a value past them.
#include <optional>
#include <string>
#include <string_view>

class PlayerData {
public:
    static constexpr const char* JSON_DATA_KEY = "F_PLAYER";

    /// The last level there is. Winning it keeps the player on it; the command line refuses more.
    static constexpr int MAX_LEVEL_NUMBER = 100000;
    /// The highest attack or defence level; an upgrade at this level is not offered.
    static constexpr int MAX_UPGRADE_LEVEL = 100000;
    /// The most coins a player can hold; collected coins beyond it are not counted.
    static constexpr int MAX_COINS = 999999999;

    int levelNumber = 1; ///< level to play next, 1 to MAX_LEVEL_NUMBER; levels completed = levelNumber - 1
    int coins = 0;       ///< 0 to MAX_COINS
    int attackLevel = 1; ///< 1 to MAX_UPGRADE_LEVEL
    int defenseLevel = 1; ///< 1 to MAX_UPGRADE_LEVEL
    int selectedSkinId = 0; ///< 0 or out of range means the first skin of the catalogue
    bool audioEnabled = true;
    bool vibrationEnabled = true;
    bool hasShownHints = false; ///< the tutorial hints were completed

    /// The record. On first use it is loaded from JSON_DATA_KEY, or made with the defaults when
    /// nothing is stored. The reference stays valid for the whole process.
    static PlayerData& Instance();
    /// False when the stored settings have no `dataKey`. Otherwise the record becomes the defaults
    /// overwritten by the stored record, or stays the defaults if that is rejected, and the
    /// result is true. A rejected value (not an envelope, failing its check, or a checked record
    /// the game cannot use: not Base64, not a JSON object, a member of the wrong type or out of
    /// its range) is kept aside and reported in one line (StorageUtility::KeepAside).
    static bool Load(const std::string& dataKey);
    static void CreateDefaultData();
    void Save(const std::string& dataKey) const;

    /// Adds collected coins, never past MAX_COINS (and never below 0).
    void AddCoins(int amount);

    /// Compact JSON, members in declaration order.
    std::string ToJson() const;
    /// The defaults with the members present in `json` replaced; unknown members are ignored.
    /// Nothing when `json` is not a JSON object or a known member has the wrong type or lies
    /// outside its range; then `problem`, if given, says which in a few words.
    static std::optional<PlayerData> FromJson(std::string_view json, std::string* problem = nullptr);
};
