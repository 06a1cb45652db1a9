#pragma once
// One skin of the hero: the spinning-top and rider models and the pair of attacks that come with
// them, and how the skin unlocks. Design data: the catalogue in content/ fills these.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Template.h"
#include "game/SkinUnlockType.h"

struct SkinData {
    int skinId = 0; ///< the catalogue numbers its skins 1 to N
    std::string skinName;
    /// Shown on the skin page; a plain swatch until the skin page draws pictures.
    engine::Color preview = engine::Color::White();
    engine::Template gyroTemplate; ///< the spinning-top model
    engine::Template heroTemplate; ///< the rider model
    engine::Vector3 heroOffset;    ///< local position of the rider model on the hero, world units
    engine::Template lightAttack;  ///< builds an object carrying an Attack
    engine::Template heavyAttack;  ///< builds an object carrying an Attack
    SkinUnlockType unlockType = SkinUnlockType::UnlockByLevelComplete;
    /// Completed levels that unlock a level-unlocked skin; also the level shown on its locked cell.
    int targetUnlockLevel = 0;
};
