/*
 * Turns game moments into camera shake, vibration, sound, slow motion and timed visual effects. A
 * rate-limited moment passes CoolDownPassed first and, when refused, returns before any output. A
 * visual one takes an FxShow from the free stack, starts it on a pooled copy or a kept single
 * object and joins the active list; Update ages that list, ends the expired records and puts them
 * back on the stack. Init supplies the hero, the coin, text and upgrade pools and the shake,
 * haptic and audio links; until it has run, those parts of each effect are skipped.
 */
#include "presentation/FXManager.h"

#include <algorithm>

#include "actors/Explosion.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/GameOptions.h"
#include "game/HapticLevel.h"
#include "presentation/AudioHub.h"
#include "presentation/CameraShake.h"
#include "presentation/HapticManager.h"
#include "presentation/SceneText.h"
#include "presentation/TimeScaleManager.h"
#include "util/SimplePool.h"

using Velto::Pooling::SimplePool;

void FXManager::FxShow::Start(FxKind showKind, SimplePool* pool, engine::Vector3 at, float lifeTime) {
    kind = showKind;
    position = at;
    remainLife = lifeTime;
    _pool = pool;
    fx = pool ? pool->Get(at, engine::Quaternion::Identity()) : nullptr;
}

void FXManager::FxShow::Start(FxKind showKind, engine::GameObject* single, engine::Vector3 at, float lifeTime) {
    kind = showKind;
    position = at;
    remainLife = lifeTime;
    // A null pool tells End to hide the object rather than free it.
    _pool = nullptr;
    fx = single;
    if (!single) return;
    // Moved before it is activated, so components that react to being enabled already find it at
    // the new place.
    single->transform->SetPosition(at);
    single->SetActive(true);
}

void FXManager::FxShow::End() {
    // A scene teardown may have destroyed the copy already; the pool skips dead copies too.
    if (engine::GameObject* shown = fx.Get()) {
        if (_pool)
            _pool->Free(shown);
        else
            shown->SetActive(false);
    }
    // Both links are dropped so a waiting record refers to no object. remainLife is left as it is,
    // because Update still reads it after this call to take the record off the active list.
    fx.Reset();
    _pool = nullptr;
}

FXManager::FXManager() {
    // The first, second and fourth lists hold 64 records without growing and the finishing list
    // 32. These are not limits: GetAvailableShow makes further records and the vectors grow when
    // more effects overlap.
    _shows.reserve(SHOW_CAPACITY);
    _activeFxShows.reserve(SHOW_CAPACITY);
    _fxShowsToFinish.reserve(FINISH_CAPACITY);
    _fxLifeTimePool.reserve(SHOW_CAPACITY);
    // Every record a fight can need is made now: a burst of coins starts its shows without the heap.
    for (std::size_t i = 0; i < SHOW_CAPACITY; ++i) _fxLifeTimePool.push_back(_shows.emplace_back(std::make_unique<FxShow>()).get());
}

// Defined here because the header only forward-declares SimplePool, and destroying the unique_ptr
// pools needs its full definition.
FXManager::~FXManager() = default;

void FXManager::Init(engine::Transform* player) {
    // Each pool is built only if it is missing and its template is set, so a later Init can still
    // add one whose template was empty before.
    if (!_coinPool && coinFxTemplate) _coinPool = std::make_unique<SimplePool>(coinFxTemplate, COIN_POOL_SIZE);
    if (!_sceneTextPool && sceneTextTemplate)
        _sceneTextPool = std::make_unique<SimplePool>(sceneTextTemplate, SCENE_TEXT_POOL_SIZE);
    if (!_upgradeFxPool && upgradeFxTemplate)
        _upgradeFxPool = std::make_unique<SimplePool>(upgradeFxTemplate, UPGRADE_POOL_SIZE);
    // Unlike the pools, these links are taken afresh at every call, so Init can be run again for a
    // new hero.
    _player = player;
    _cameraShake = CameraShake::instance.Get();
    _hapticManager = HapticManager::instance.Get();
    _audioHub = AudioHub::instance.Get();
}

bool FXManager::CoolDownPassed(double& lastTime, float coolDown) {
    const double now = engine::Time::GameTimeAsDouble();
    if (!(now - lastTime > static_cast<double>(coolDown))) return false;
    lastTime = now;
    return true;
}

void FXManager::PlayBlowFX(engine::Vector3, engine::Vector3 direction, FXStrength strength, int pitchLevel,
                           HitStyle hitStyle) {
    const int strengthIndex = static_cast<int>(strength);
    // Checked before the cool-down, so an invalid strength neither indexes past SHAKE_DISTANCES
    // nor uses up the next valid blow's turn.
    if (strengthIndex < 0 || strengthIndex >= static_cast<int>(SHAKE_DISTANCES.size())) {
        engine::Log::Error("FXManager::PlayBlowFX: no blow of strength ", strengthIndex);
        return;
    }
    if (!CoolDownPassed(_lastBlowTime, GameOptions::FX_BLOW_COOL_DOWN)) return;

    // The direction is not normalised, so its length scales the shake: at index 2 a direction of
    // length 1 gives 0.8 world units and one of length 2 gives 1.6.
    if (CameraShake* shake = _cameraShake.Get())
        shake->ShakeCamera(GameOptions::FX_SHAKE_CAMERA_DURATION, direction * SHAKE_DISTANCES[strengthIndex]);
    // Strength index 0 maps to haptic level 1, which skips Tiny; Max is sent straight to Heavy
    // instead of going through the sum.
    if (HapticManager* haptics = _hapticManager.Get())
        haptics->PlayHapticFeedback(strength == FXStrength::Max ? HapticLevel::Heavy
                                                                : static_cast<HapticLevel>(strengthIndex + 1));

    // Harder blows sound lower relative to the combo's rising pitch.
    const int pitchOffset = strength == FXStrength::Max ? 1 : strength == FXStrength::High ? 3 : 5;
    AudioHub* audio = _audioHub.Get();
    if (!audio) return;
    if (hitStyle == HitStyle::Slash) {
        audio->PlaySound(SoundEffectType::Slash, pitchLevel - pitchOffset);
        return;
    }
    // With pitchLevel 8, the impact plays at 7 for Max, at 5 for High and at 3 for the other
    // strengths. Max adds the explosion sound on top, at 3.
    audio->PlayAttackSound(AttackSoundEffectType::Impact, pitchLevel - pitchOffset);
    if (strength == FXStrength::Max) audio->PlayAttackSound(AttackSoundEffectType::MediumExplosion, pitchLevel - 5);
}

void FXManager::PlayBlowParticles(engine::Vector3, engine::Vector3, FXStrength) {}

void FXManager::PlayCoinCollectStartFx() {
    if (!CoolDownPassed(_lastCoinCollectStartTime, GameOptions::FX_DEFAULT_COOL_DOWN)) return;
    if (HapticManager* haptics = _hapticManager.Get()) haptics->PlayHapticFeedback(HapticLevel::Tiny);
    if (AudioHub* audio = _audioHub.Get()) audio->PlaySound(SoundEffectType::Button, 0);
}

void FXManager::PlayCoinCollectEndFx(engine::Vector3 position, const std::optional<std::string>& units) {
    // The cool-down covers the whole arrival, so a refused coin gets no flash and no units text
    // either.
    if (!CoolDownPassed(_lastCoinCollectEndTime, GameOptions::FX_DEFAULT_COOL_DOWN)) return;
    StartShow(FxKind::CoinFlash, _coinPool.get(), position, coinFxLifeTime);
    if (units) {
        FxShow* show = StartShow(FxKind::CoinUnits, _sceneTextPool.get(), position, coinUnitsFxLifeTime);
        // StartShow always returns a record, but its fx is empty without a template. When fx is
        // set it came from _sceneTextPool, so the error branch can read that pool's template.
        SceneText* text = show->fx ? show->fx->GetComponent<SceneText>() : nullptr;
        if (text)
            text->ShowText(*units);
        else if (show->fx)
            engine::Log::Error("Coin text template '", _sceneTextPool->ItemTemplate().name, "' builds no SceneText");
    }
    if (HapticManager* haptics = _hapticManager.Get()) haptics->PlayHapticFeedback(HapticLevel::Tiny);
    // At the pitch the coin sound was last given.
    if (AudioHub* audio = _audioHub.Get()) audio->PlaySound(SoundEffectType::Coin);
}

void FXManager::PlayRewardTargetFx(engine::Vector3 position) {
    // Built at first use rather than in Init, so the template may be set at any time before the
    // first break.
    if (!_rewardTargetPool && rewardTargetFxTemplate)
        _rewardTargetPool = std::make_unique<SimplePool>(rewardTargetFxTemplate, REWARD_TARGET_POOL_SIZE);
    StartShow(FxKind::RewardTarget, _rewardTargetPool.get(), position, rewardTargetFxLifeTime);
}

void FXManager::PlayLightningFX(engine::Vector3 position) {
    if (!_lightningPool && lightningTemplate)
        _lightningPool = std::make_unique<SimplePool>(lightningTemplate, LIGHTNING_POOL_SIZE);
    StartShow(FxKind::Lightning, _lightningPool.get(), position, lightningLifeTime);
}

void FXManager::PlayExplosionFX(ExplosionFX fx, engine::Vector3 position, float strength, float size) {
    const int kind = static_cast<int>(fx);
    // Three conditions must hold before a pool is touched: the kind has a slot, the scene's
    // template list is long enough, and that entry is set. The list is sized in the scene, so it
    // can be shorter than the enum.
    if (kind < 0 || kind >= static_cast<int>(_explosionPools.size()) ||
        kind >= static_cast<int>(explosionTemplates.size()) || !explosionTemplates[static_cast<std::size_t>(kind)]) {
        engine::Log::Error("FXManager::PlayExplosionFX: no explosion template for kind ", kind);
        return;
    }
    std::unique_ptr<SimplePool>& pool = _explosionPools[static_cast<std::size_t>(kind)];
    if (!pool) pool = std::make_unique<SimplePool>(explosionTemplates[static_cast<std::size_t>(kind)], 0);
    // The record is already active here, so if the copy carries no Explosion it still runs out its
    // life time and is freed by Update.
    FxShow* show = StartShow(FxKind::Explosion, pool.get(), position, explosionFxLifeTime);
    Explosion* explosion = show->fx ? show->fx->GetComponent<Explosion>() : nullptr;
    if (!explosion) {
        engine::Log::Error("Explosion template '", pool->ItemTemplate().name, "' builds no Explosion");
        return;
    }
    // Strength and size are set first so that Restart runs with this blast's values, not those of
    // the copy's previous use.
    explosion->UpdateStrength(strength, size);
    explosion->Restart();
}

FXManager::FxShow* FXManager::StartShow(FxKind kind, SimplePool* pool, engine::Vector3 position, float lifeTime) {
    FxShow* show = GetAvailableShow();
    show->Start(kind, pool, position, lifeTime);
    _activeFxShows.push_back(show);
    return show;
}

FXManager::FxShow* FXManager::StartSingleShow(FxKind kind, engine::GameObject* single, engine::Vector3 position,
                                              float lifeTime) {
    FxShow* show = GetAvailableShow();
    show->Start(kind, single, position, lifeTime);
    _activeFxShows.push_back(show);
    return show;
}

// The new object is hidden at once, so it does not appear at the template's own place before
// FxShow::Start moves and activates it. Returns null when there is neither an object nor a
// template.
engine::GameObject* FXManager::SingleFx(engine::Ref<engine::GameObject>& single, const engine::Template& source) {
    if (!single && source) {
        single = engine::Instantiate(source);
        single->SetActive(false);
    }
    return single.Get();
}

// The transform is held as a plain pointer, so it must stay alive for as long as upgrade or revive
// effects can be asked for.
engine::Vector3 FXManager::PlayerPosition() const { return _player ? _player->Position() : engine::Vector3::Zero(); }

// Takes the most recently returned record, or makes one when the stack is empty, so the result is
// never null. Records sit behind unique_ptr, so growing _shows does not move them and the pointers
// in the other lists stay valid.
FXManager::FxShow* FXManager::GetAvailableShow() {
    if (!_fxLifeTimePool.empty()) {
        FxShow* show = _fxLifeTimePool.back();
        _fxLifeTimePool.pop_back();
        return show;
    }
    _shows.push_back(std::make_unique<FxShow>());
    return _shows.back().get();
}

void FXManager::FinishShow(FxShow* show) {
    show->End();
    _fxLifeTimePool.push_back(show);
}

void FXManager::Update() {
    if (_activeFxShows.empty()) return;
    const float dt = engine::Time::DeltaTime();
    // Expired records are only collected here, since removing them would disturb the walk. Going
    // newest to oldest means the oldest expired record is returned last and so is the first to be
    // reused.
    for (auto it = _activeFxShows.rbegin(); it != _activeFxShows.rend(); ++it) {
        FxShow* show = *it;
        show->remainLife -= dt;
        if (show->remainLife <= 0.0f) _fxShowsToFinish.push_back(show);
    }
    if (_fxShowsToFinish.empty()) return;
    // The erase below recognises finished records by remainLife alone. No record may be started
    // again between these two steps: its fresh life time would keep the old entry in the active
    // list beside the new one.
    for (FxShow* show : _fxShowsToFinish) FinishShow(show);
    // The finished records are exactly those out of life; one stable pass drops them all.
    std::erase_if(_activeFxShows, [](const FxShow* show) { return show->remainLife <= 0.0f; });
    _fxShowsToFinish.clear();
}

void FXManager::PlayDefaultSlowMotionEffect() {
    PlaySlowMotion(GameOptions::DEFAULT_SLOW_MO_SCALE, GameOptions::DEFAULT_SLOW_MO_DURATION, 0.1f, 0.1f);
}
void FXManager::PlayLevelTransitionSlowMotionEffect() {
    PlaySlowMotion(GameOptions::TRANSITION_SLOW_MO_SCALE, GameOptions::TRANSITION_SLOW_MO_DURATION, 0.1f, 0.1f);
}
void FXManager::PlayRewardTargetHitSlowMotionEffect() { PlaySlowMotion(0.2f, 0.5f, 0.025f, 0.1f); }

void FXManager::PlayExplosionSlowMotionEffect() {
    if (!CoolDownPassed(_lastExplosionTime, GameOptions::FX_DEFAULT_COOL_DOWN)) return;
    PlayDefaultSlowMotionEffect();
}

void FXManager::PlaySlowMotion(float timeScale, float duration, float easeIn, float easeOut) {
    if (!timeScaleManager) {
        engine::Log::Error("FXManager has no time-scale manager for its slow motion");
        return;
    }
    timeScaleManager->PlaySlowMotionEffect(timeScale, duration, easeIn, easeOut);
}

void FXManager::PlayUpgradeFx() {
    // Counts every request, even when no template is set and nothing is shown.
    ++_upgradeFxCount;
    StartShow(FxKind::Upgrade, _upgradeFxPool.get(), PlayerPosition(), upgradeFxLifeTime);
    if (AudioHub* audio = _audioHub.Get()) audio->PlaySound(SoundEffectType::PerfectDing);
}

void FXManager::PlayWinFx(engine::Vector3 position) {
    ++_winFxCount;
    StartSingleShow(FxKind::Win, SingleFx(_winFx, winFxTemplate), position, winFxLifeTime);
}

void FXManager::PlayReviveFx() {
    ++_reviveFxCount;
    // Every revive gets its own record, but all of them point at the one kept object.
    StartSingleShow(FxKind::Revive, SingleFx(_reviveFx, reviveFxTemplate), PlayerPosition(), reviveFxLifeTime);
    if (AudioHub* audio = _audioHub.Get()) audio->PlaySound(SoundEffectType::PerfectDing);
}
