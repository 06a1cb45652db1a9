#pragma once
// Counts consecutive enemy pushes. The count decays to zero after COMBO_PRESERVE_DURATION
// seconds of game time without a new push (slow motion stretches the wait); from
// COMBO_NUMBER_BUFF on the hero is on fire: its fever effect shows, the combo counter shows on
// screen, and pushes past that count use the fever damage rule.
#include "engine/scene/Component.h"
#include "engine/scene/Published.h"

class Player;

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

class ComboManager : public engine::Component, public engine::Published<ComboManager> {
public:
    int comboCount = 0;

    /// Takes the hero's fever effect; the hero must outlive the manager or be re-bound.
    void Init(Player* player);

    /// One more push: the count rises and the keep timer starts again.
    void IncreaseComboCount();
    /// A hit that keeps the combo alive without counting (a prop or the reward ball).
    void RefreshComboTime();
    void ResetCombo();
    /// Shows or hides the fever effect and the counter for the current count.
    void UpdateState();

    bool IsOnFire() const;
    /// The push that just lit the fever (exactly COMBO_NUMBER_BUFF).
    bool JustOnFire() const;
    /// Pushes use the fever damage rule (past COMBO_NUMBER_BUFF).
    bool HasComboDamageBuff() const;
    /// Seconds of game time before the combo expires; 0 or less when it is not kept.
    float RemainTimeToKeepCombo() const { return _remainTimeToKeepCombo; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::GameObject* _playerFeverFx = nullptr;
    float _remainTimeToKeepCombo = 0.0f; ///< seconds of game time
};
