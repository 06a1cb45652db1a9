/*
 * Holds a push count alive with a countdown and passes each change on through UpdateState, which
 * drives the hero's effect and the on-screen counter. Code that writes comboCount directly, as
 * GameManager does, must call UpdateState afterwards or the display stays on the old count.
 */
#include "game/ComboManager.h"

#include "actors/Player.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/GameOptions.h"
#include "ui/UIManager.h"

// A null hero leaves the effect pointer null, which UpdateState skips.
void ComboManager::Init(Player* player) { _playerFeverFx = player ? player->comboFeverFx : nullptr; }

void ComboManager::OnEnable() { comboCount = 0; }

void ComboManager::Update() {
    if (_remainTimeToKeepCombo <= 0.0f) return;
    _remainTimeToKeepCombo -= engine::Time::DeltaTime();
    if (_remainTimeToKeepCombo < 0.0f) {
        comboCount = 0;
        UpdateState();
    }
}

void ComboManager::IncreaseComboCount() {
    ++comboCount;
    _remainTimeToKeepCombo = GameOptions::COMBO_PRESERVE_DURATION;
    UpdateState();
}

void ComboManager::RefreshComboTime() {
    _remainTimeToKeepCombo = GameOptions::COMBO_PRESERVE_DURATION;
    UpdateState();
}

// The keep timer is left as it is, so it may still run out later; the next push starts it afresh.
void ComboManager::ResetCombo() {
    comboCount = 0;
    UpdateState();
}

void ComboManager::UpdateState() {
    const bool onFire = IsOnFire();
    if (_playerFeverFx) _playerFeverFx->SetActive(onFire);
    // The counter shows while the combo is on fire and slides away when it goes out.
    if (UIManager* ui = UIManager::instance) {
        if (onFire)
            ui->UpdateComboCount(comboCount);
        else
            ui->HideCombo();
    }
}

bool ComboManager::IsOnFire() const { return comboCount >= GameOptions::COMBO_NUMBER_BUFF; }
bool ComboManager::JustOnFire() const { return comboCount == GameOptions::COMBO_NUMBER_BUFF; }
bool ComboManager::HasComboDamageBuff() const { return comboCount > GameOptions::COMBO_NUMBER_BUFF; }
