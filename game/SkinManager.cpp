#include "game/SkinManager.h"

#include "engine/log/Log.h"
#include "storage/PlayerData.h"

void SkinManager::Init(int completedLevel) {
    PlayerData& data = PlayerData::Instance();
    const int id = data.selectedSkinId;
    currentSkin = nullptr;
    if (id >= 1 && id <= static_cast<int>(skins.size())) {
        for (const SkinData& skin : skins) {
            if (skin.skinId == id) {
                currentSkin = &skin;
                break;
            }
        }
    }
    if (!currentSkin) {
        if (skins.empty()) {
            engine::Log::Error("The skin catalogue is empty");
        } else {
            // A catalogue that is not numbered 1 to N can miss an id in range; the hero must
            // still wear a skin, so that case falls back to the first one as well.
            currentSkin = &skins.front();
            data.selectedSkinId = currentSkin->skinId;
        }
    }

    _skinUnlocked.assign(skins.size(), false);
    for (std::size_t i = 0; i < skins.size(); ++i)
        _skinUnlocked[i] = skins[i].unlockType == SkinUnlockType::UnlockByDefault ||
                           completedLevel >= skins[i].targetUnlockLevel;
}

std::vector<bool>& SkinManager::GetSkinUnlockedStatus() {
    // The catalogue may have grown since the flags were made; new entries start locked.
    if (_skinUnlocked.size() != skins.size()) _skinUnlocked.resize(skins.size(), false);
    return _skinUnlocked;
}

void SkinManager::SelectSkin(const SkinData& skin) {
    PlayerData::Instance().selectedSkinId = skin.skinId;
    currentSkin = &skin;
}

SkinUnlockProgress SkinManager::SkinUnlockProgressForLevel(int completedLevel) {
    std::vector<bool>& unlocked = GetSkinUnlockedStatus();
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const SkinData& skin = skins[i];
        if (skin.unlockType != SkinUnlockType::UnlockByLevelComplete || unlocked[i] ||
            skin.targetUnlockLevel < completedLevel)
            continue;

        // A first entry that unlocks by level breaks the catalogue's rule; count it from level 0.
        const int start = i > 0 ? skins[i - 1].targetUnlockLevel : 0;
        const int target = skin.targetUnlockLevel;
        bool newUnlocked = false;
        if (completedLevel == target) {
            unlocked[i] = true;
            newUnlocked = true;
        }
        // Targets that do not rise along the catalogue would divide by zero; the skin then
        // counts as all the way there once reached and not started before.
        float progress = completedLevel >= target ? 1.0f : 0.0f;
        if (target > start)
            progress = static_cast<float>(completedLevel - start) / static_cast<float>(target - start);
        return {&skin, progress, newUnlocked};
    }
    return {nullptr, 0.0f, false};
}
