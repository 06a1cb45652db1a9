#pragma once
// How far the player is towards the next skin to unlock, shown after each won level.
struct SkinData;

struct SkinUnlockProgress {
    const SkinData* skinData = nullptr; ///< the next skin to unlock, or null when none is left
    float progress = 0.0f;              ///< 0 to 1
    bool newUnlocked = false;           ///< the skin unlocked just now

    SkinUnlockProgress() = default;
    SkinUnlockProgress(const SkinData* skin, float p, bool nu) : skinData(skin), progress(p), newUnlocked(nu) {}
};
