#pragma once
// Which level is being played and the tier it lies in. Tiers group LEVELS_PER_TIER levels and
// scale enemy strength; tier is kept in step with level by every operation.
struct LevelInfo {
    LevelInfo() = default;
    explicit LevelInfo(int lv);

    void ChangeLevel(int lv);
    /// The next level; the last level (PlayerData::MAX_LEVEL_NUMBER) has none, so it stays.
    void IncreaseLevel();

    int level = 0; ///< 1-based in play
    int tier = 0;  ///< (level - 1) / LEVELS_PER_TIER, truncated toward zero: levels 1-5 are tier 0

private:
    static int TierOf(int lv);
};
