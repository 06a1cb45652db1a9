#pragma once
// The effects the game asks for by moment: blows, coins collected, broken reward targets, slow
// motion presets, and the upgrade, win and revive effects. It decides what is shaken, vibrated
// and heard and how often: hits and coins are rate-limited on game time, so a burst of them does
// not stack shakes, vibrations and sounds.
//
// Every effect on screen is an FxShow record that ages on game time and is recycled through a
// free stack. An effect whose template is set shows a pooled copy of it; without one the record
// still keeps where the effect is and how long it has left. The floating coin-units text is a
// pooled SceneText that rises from the coin.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Published.h"
#include "engine/scene/Template.h"
#include "game/ExplosionFX.h"
#include "game/FXStrength.h"
#include "game/HitStyle.h"

class AudioHub;
class CameraShake;
class HapticManager;
class TimeScaleManager;

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace Velto::Pooling {
class SimplePool;
}

class FXManager : public engine::Component, public engine::Published<FXManager> {
public:
    enum class FxKind {
        CoinFlash,    ///< a collected coin arriving at the hero
        CoinUnits,    ///< the floating "xN" text of the coins' current worth
        RewardTarget, ///< a reward target breaking
        Upgrade,      ///< a new check point or skin around the hero
        Revive,       ///< the hero back on its feet
        Win,          ///< the reward game won
        Explosion,    ///< a blast of one of the ExplosionFX kinds
        Lightning,    ///< a strike of a lightning emitter
    };

    /// One effect on screen. A record is either running or waiting on the free stack.
    class FxShow {
    public:
        /// Shows a copy from pool (when there is one) at position for lifeTime seconds of game time.
        void Start(FxKind kind, Velto::Pooling::SimplePool* pool, engine::Vector3 position, float lifeTime);
        /// Shows the one object of a kind (when there is one): moved to position and activated.
        void Start(FxKind kind, engine::GameObject* single, engine::Vector3 position, float lifeTime);
        /// Hands the shown copy back to its pool, or hides the single object.
        void End();

        FxKind kind = FxKind::CoinFlash;
        engine::Vector3 position;   ///< world position the effect shows at
        float remainLife = 0.0f;    ///< seconds of game time left; ended in the frame it reaches 0
        engine::Ref<engine::GameObject> fx; ///< the shown copy, none without a template

    private:
        Velto::Pooling::SimplePool* _pool = nullptr;
    };

    TimeScaleManager* timeScaleManager = nullptr; ///< set in the scene

    // Effect looks and life times (seconds of game time), set in the scene. An empty template
    // shows nothing but its record.
    engine::Template coinFxTemplate;
    float coinFxLifeTime = 1.0f;
    /// The floating coin-units text; must build an object carrying a SceneText.
    engine::Template sceneTextTemplate;
    float coinUnitsFxLifeTime = 1.0f;
    engine::Template rewardTargetFxTemplate;
    float rewardTargetFxLifeTime = 2.0f;
    engine::Template upgradeFxTemplate;
    float upgradeFxLifeTime = 1.0f;
    engine::Template reviveFxTemplate;
    float reviveFxLifeTime = 1.0f;
    engine::Template winFxTemplate;
    float winFxLifeTime = 5.0f;
    /// One per ExplosionFX kind, in its order; each must build an object carrying an Explosion.
    std::vector<engine::Template> explosionTemplates;
    float explosionFxLifeTime = 1.0f;
    engine::Template lightningTemplate;
    float lightningLifeTime = 1.0f;

    FXManager();
    ~FXManager() override;

    /// Takes the hero's transform, where the upgrade and revive effects show, fills the coin
    /// flash, coin text and upgrade pools and finds the camera shake, haptic manager and audio
    /// hub. A second call keeps the pools.
    void Init(engine::Transform* player);

    /// Camera shake along direction, haptic impact and hit sound for a blow, at most once per
    /// FX_BLOW_COOL_DOWN of game time (a refused call does nothing). pitchLevel comes from the
    /// combo; the position is not used (blows spawn no particles).
    void PlayBlowFX(engine::Vector3 position, engine::Vector3 direction, FXStrength strength, int pitchLevel,
                    HitStyle hitStyle);
    /// Hook for blow particles; blows have none.
    void PlayBlowParticles(engine::Vector3 position, engine::Vector3 direction, FXStrength strength);
    /// A coin starts flying to the hero: a tiny vibration and a click, at most once per
    /// FX_DEFAULT_COOL_DOWN of game time.
    void PlayCoinCollectStartFx();
    /// A coin arrived: a coin flash at position, the units text (none: no text) above it, a tiny
    /// vibration and the coin sound, at most once per FX_DEFAULT_COOL_DOWN of game time on a
    /// timer of its own.
    void PlayCoinCollectEndFx(engine::Vector3 position, const std::optional<std::string>& units);
    void PlayRewardTargetFx(engine::Vector3 position);
    /// A blast of the kind at position with its strength and sphere radius (world units), from
    /// the kind's pool (made empty at the first blast of the kind and filled as they end).
    void PlayExplosionFX(ExplosionFX fx, engine::Vector3 position, float strength, float size);
    /// A lightning strike at position; its pool of LIGHTNING_POOL_SIZE copies is made at the first one.
    void PlayLightningFX(engine::Vector3 position);

    // Slow motion presets: target scale / hold / ease in / ease out, seconds of real time.
    void PlayDefaultSlowMotionEffect();         ///< 0.2 / 0.5 / 0.1 / 0.1
    void PlayLevelTransitionSlowMotionEffect(); ///< 0.15 / 0.5 / 0.1 / 0.1
    void PlayRewardTargetHitSlowMotionEffect(); ///< 0.2 / 0.5 / 0.025 / 0.1
    /// The default preset, at most once per FX_DEFAULT_COOL_DOWN of game time on a timer of its
    /// own (a chain of blasts slows time once).
    void PlayExplosionSlowMotionEffect();

    /// At the hero, with a ding.
    void PlayUpgradeFx();
    /// At position, without a sound.
    void PlayWinFx(engine::Vector3 position);
    /// At the hero, with a ding. A revive during the last one moves its one object to the hero
    /// again; the first show to end hides it.
    void PlayReviveFx();

    int UpgradeFxCount() const { return _upgradeFxCount; }
    int WinFxCount() const { return _winFxCount; }
    int ReviveFxCount() const { return _reviveFxCount; }

    /// The effects on screen, oldest first.
    const std::vector<FxShow*>& ActiveShows() const { return _activeFxShows; }
    /// Records waiting on the free stack.
    int SpareShowCount() const { return static_cast<int>(_fxLifeTimePool.size()); }

protected:
    void Update() override;

private:
    /// Shakes per unit of blow direction, world units, by FXStrength.
    static constexpr std::array<float, 4> SHAKE_DISTANCES = {0.25f, 0.5f, 0.8f, 1.25f};
    static constexpr int COIN_POOL_SIZE = 16;
    static constexpr int SCENE_TEXT_POOL_SIZE = 16;
    static constexpr int REWARD_TARGET_POOL_SIZE = 5;
    static constexpr int UPGRADE_POOL_SIZE = 2;
    static constexpr int LIGHTNING_POOL_SIZE = 8;
    static constexpr std::size_t SHOW_CAPACITY = 64;
    static constexpr std::size_t FINISH_CAPACITY = 32;

    /// True, and the kind's last time moved to now, when more than coolDown seconds of game time
    /// have passed since it last played.
    static bool CoolDownPassed(double& lastTime, float coolDown);
    FxShow* StartShow(FxKind kind, Velto::Pooling::SimplePool* pool, engine::Vector3 position, float lifeTime);
    FxShow* StartSingleShow(FxKind kind, engine::GameObject* single, engine::Vector3 position, float lifeTime);
    /// The single object of a kind, made from its template at the first use (none without one).
    static engine::GameObject* SingleFx(engine::Ref<engine::GameObject>& single, const engine::Template& source);
    /// The hero's position, or the origin before Init gave a hero.
    engine::Vector3 PlayerPosition() const;
    FxShow* GetAvailableShow();
    void FinishShow(FxShow* show);
    void PlaySlowMotion(float timeScale, float duration, float easeIn, float easeOut);

    engine::Transform* _player = nullptr;
    engine::Ref<CameraShake> _cameraShake;
    engine::Ref<HapticManager> _hapticManager;
    engine::Ref<AudioHub> _audioHub;

    // Game time at which each rate-limited kind last played, seconds.
    double _lastBlowTime = 0.0;
    double _lastCoinCollectStartTime = 0.0;
    double _lastCoinCollectEndTime = 0.0;
    double _lastExplosionTime = 0.0;

    std::vector<std::unique_ptr<FxShow>> _shows; ///< every record made; the lists below point into it
    std::vector<FxShow*> _activeFxShows;
    std::vector<FxShow*> _fxShowsToFinish; ///< scratch of the ageing pass
    std::vector<FxShow*> _fxLifeTimePool;  ///< free stack

    std::unique_ptr<Velto::Pooling::SimplePool> _coinPool;
    std::unique_ptr<Velto::Pooling::SimplePool> _sceneTextPool;
    std::unique_ptr<Velto::Pooling::SimplePool> _rewardTargetPool; ///< made at the first break
    std::unique_ptr<Velto::Pooling::SimplePool> _upgradeFxPool;
    std::unique_ptr<Velto::Pooling::SimplePool> _lightningPool; ///< made at the first strike
    /// One slot per ExplosionFX kind, each made at the first blast of its kind.
    std::array<std::unique_ptr<Velto::Pooling::SimplePool>, static_cast<std::size_t>(ExplosionFX::TotalCount)>
        _explosionPools;
    engine::Ref<engine::GameObject> _reviveFx; ///< made at the first revive, then kept
    engine::Ref<engine::GameObject> _winFx;    ///< made at the first win, then kept

    int _upgradeFxCount = 0;
    int _winFxCount = 0;
    int _reviveFxCount = 0;
};
