/*
 * Enabling the zone starts an endless colour tween on the arrow and disabling it kills that tween,
 * while the trigger callback hands over to the game manager.
 */
#include "level/LevelExitZone.h"

#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/Layers.h"

namespace {

// The tween knows its target only as a void pointer, so this getter and the setter below must be
// given the same SpriteRenderer that OnEnable passes.
engine::Color ArrowColor(void* arrow) {
    return static_cast<engine::SpriteRenderer*>(arrow)->GetColor();
}

void SetArrowColor(void* arrow, engine::Color color) {
    static_cast<engine::SpriteRenderer*>(arrow)->SetColor(color);
}

} // namespace

void LevelExitZone::OnEnable() {
    if (!arrowRenderer) return;
    engine::Tween::To(arrowRenderer, &ArrowColor, &SetArrowColor,
                      engine::Color::White() * GameOptions::LEVEL_EXIT_ARROW_GLOW_COLOR,
                      GameOptions::LEVEL_EXIT_ARROW_GLOW_DURATION)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetLink(gameObject);
}

void LevelExitZone::OnDisable() {
    // The loop count of -1 never runs out, so without this each new enabling would add another
    // tween on the same arrow.
    if (arrowRenderer) engine::Tween::KillTarget(arrowRenderer);
}

void LevelExitZone::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject->Layer() != Layers::PLAYER) return;
    if (GameManager::instance) GameManager::instance->ContinueToNextLevel();
}
