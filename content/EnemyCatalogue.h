#pragma once
// The nine kinds of enemy as the designer sees them: one configuration per EnemyType (its rider
// model, where the model sits and how it sinks when defeated, and which body material it wears),
// the body materials, the top material and the two tops (a plain one and the crowned boss top).
//
// Each kind reads at a glance by its silhouette: the basic melee rider holds a short blade, the
// ranged one a tube gun; Big is a broad brawler with fists; Rapid is slim with a gun and a blade;
// FastMelee leans forward with a spiked back and two daggers; SpecialRanged is hooded with a triple
// barrel; SpecialMelee carries a hammer and horns; Giant a club; Titan a crown and an axe. The
// enemy's size (set by kind) scales the model further. The body parts are the tinted renderers;
// weapons keep their own metal colours so they stand out against any theme.
#include <vector>

#include "actors/EnemyConfig.h"
#include "engine/scene/Template.h"

class EnemyManager;

namespace engine {
class Material;
}

namespace content {

/// Indexed by EnemyType value, EnemyType::TotalCount entries.
std::vector<EnemyConfig> EnemyConfigs();
/// Indexed by EnemyConfig::materialIndex; each carries the colour properties "_Color01" to
/// "_Color03". They live for the rest of the run.
const std::vector<const engine::Material*>& EnemyBaseMaterials();
/// Carries "_Color"; lives for the rest of the run.
const engine::Material* EnemyGyroBaseMaterial();
/// The tops: their first renderer is the tinted body, next to an EnemyGyroController.
engine::Template EnemyNormalGyroTemplate();
engine::Template EnemyBossGyroTemplate();

/// Wires the manager's design data: enemy and alert templates, configurations and materials.
void SetUpEnemyManager(EnemyManager& manager);

} // namespace content
