#pragma once
// Keeps the skin catalogue, the selected skin and which skins are unlocked, and computes the
// progress towards the next skin. Only the selected skin id is stored (in PlayerData); the
// unlocked flags are rebuilt from the completed levels at every start.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Published.h"
#include "game/SkinData.h"
#include "game/SkinUnlockProgress.h"

class SkinManager : public engine::Component, public engine::Published<SkinManager> {
public:
    /// The catalogue in display order. The first entry unlocks by default, and level targets
    /// rise strictly along it: the progress towards a skin starts at the target of the one before.
    std::vector<SkinData> skins;
    /// The selected skin; points into `skins` (null before Init or with an empty catalogue).
    const SkinData* currentSkin = nullptr;

    /// Selects the stored skin (the first one, written back, when the stored id is 0 or names no
    /// skin) and marks unlocked every default skin and every skin whose target is reached.
    void Init(int completedLevel);
    /// One flag per entry of `skins`; all false until Init when first asked.
    std::vector<bool>& GetSkinUnlockedStatus();
    /// Stores the skin's id as the selected one. skin must be an entry of `skins`.
    void SelectSkin(const SkinData& skin);
    /// The first level skin still locked whose target is not below completedLevel, with the share
    /// of the way there from the target of the entry before it. Reaching the target exactly
    /// unlocks the skin (once: asking again returns the next one). (none, 0, false) when every
    /// level skin is unlocked.
    SkinUnlockProgress SkinUnlockProgressForLevel(int completedLevel);

private:
    std::vector<bool> _skinUnlocked;
};
