// The effects manager's feedback: what a blow shakes, vibrates and sounds like, the cool-downs of
// blows and coins on game time, coin flashes and units texts, effect records ageing and being
// reused, pooled effect copies; the camera shake; and the game's calls into it.
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "content/CoinTemplate.h"
#include "content/FxTemplates.h"
#include "content/RewardTemplates.h"
#include "engine/math/Quaternion.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/ComboManager.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "level/Coin.h"
#include "level/RewardTarget.h"
#include "presentation/AudioHub.h"
#include "presentation/CameraShake.h"
#include "presentation/FXManager.h"
#include "presentation/HapticManager.h"
#include "presentation/SceneText.h"
#include "presentation/TimeScaleManager.h"
#include "tests/support/GameSceneFixture.h"
#include "util/AutoPooler.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Allowed error for each axis on its own, not for the length of the difference.
constexpr float TOLERANCE = 1e-4f;
// Away from the origin on purpose of the checks: a shake that ended at zero instead of at its
// starting place would fail them.
const Vector3 CAMERA_REST{0.0f, 2.0f, -6.0f};

// The pitch for a combo level is the base raised to that level, so level 0 gives exactly 1 and a
// negative level gives the reciprocal: -3 is 1 / base³.
float PitchOf(int level) { return std::pow(AudioHub::BASE_PITCH, static_cast<float>(level)); }

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, TOLERANCE) << what;
    EXPECT_NEAR(actual.y, expected.y, TOLERANCE) << what;
    EXPECT_NEAR(actual.z, expected.z, TOLERANCE) << what;
}

// Scene with sound, haptics, camera shake and effects manager, each of the last two on an object
// of its own. The constructor leaves the effects manager uninitialised, so that a test can first
// set templates and life times and then call Begin, or Init with a hero. Tests call into fx and
// read the outcome from the counters of the other three components and from the list of active
// shows.
class FXManagerTest : public GameSceneFixture {
protected:
    FXManagerTest() {
        GameObject* managers = GameObject::Create("Managers");
        audio = managers->AddComponent<AudioHub>();
        haptics = managers->AddComponent<HapticManager>();
        GameObject* camera = GameObject::Create("CameraShaker");
        // Placed before the shake component is added, so the component can't take any other
        // position as its rest.
        camera->transform->SetLocalPosition(CAMERA_REST);
        shake = camera->AddComponent<CameraShake>();
        fx = GameObject::Create("Effects")->AddComponent<FXManager>();
    }

    /// Initialises the effects manager and lets a second of game time pass, so that the first
    /// effects are clear of their cool-downs.
    void Begin() {
        // No hero is given here; a test whose effects appear at the hero calls Init itself with
        // the hero's transform.
        fx->Init(nullptr);
        Advance(1.0);
    }

    /// Frames of at most 0.1 s until realSeconds have passed; 0.1 s frames keep the game clock on
    /// exact tenths.
    void Gap(double realSeconds) {
        // The small threshold absorbs the rounding left by repeated subtraction. Taking 0.1 from
        // 1.0 ten times leaves about 1e-16, which would otherwise run as an extra frame. A gap of
        // 0.25 becomes frames of 0.1, 0.1 and 0.05.
        while (realSeconds > 1e-9) {
            const double frame = std::min(0.1, realSeconds);
            runtime.Frame(frame);
            realSeconds -= frame;
        }
    }

    AudioHub* audio = nullptr;
    HapticManager* haptics = nullptr;
    CameraShake* shake = nullptr;
    FXManager* fx = nullptr;
};

// What a blow does, by strength, style and combo pitch level.
struct BlowCase {
    const char* name;
    FXStrength strength;
    HitStyle style;
    // Level handed to the call; the sounds are expected at lower levels, by a step that depends on
    // the strength.
    int pitchLevel;
    float shakeDistance;
    HapticLevel impact;
    int soundPitchLevel;                    ///< of the slash or impact sound
    std::optional<int> explosionPitchLevel; ///< the medium explosion, for a Max impact only
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of its raw bytes.
void PrintTo(const BlowCase& c, std::ostream* os) { *os << c.name; }

class BlowFeedback : public FXManagerTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(BlowFeedback, ShakesVibratesAndSoundsByStrengthAndStyle) {
    const BlowCase c = GetParam();
    Begin();
    // Unit length, so the expected delta is exactly as long as the case's shakeDistance: at 1.25
    // it is about (0.88, 0, 0.88).
    const Vector3 direction = Vector3{1.0f, 0.0f, 1.0f}.Normalized();
    fx->PlayBlowFX({3.0f, 0.0f, 4.0f}, direction, c.strength, c.pitchLevel, c.style);

    ASSERT_EQ(shake->ShakeCount(), 1);
    EXPECT_FLOAT_EQ(shake->LastShake().duration, GameOptions::FX_SHAKE_CAMERA_DURATION);
    ExpectNear(shake->LastShake().delta, direction * c.shakeDistance, "shake delta");
    ASSERT_EQ(haptics->ImpactCount(), 1);
    EXPECT_EQ(haptics->LastImpactLevel(), c.impact);

    const AudioHub::Requests& slash = audio->SoundRequests(SoundEffectType::Slash);
    const AudioHub::Requests& impact = audio->AttackSoundRequests(AttackSoundEffectType::Impact);
    const AudioHub::Requests& explosion = audio->AttackSoundRequests(AttackSoundEffectType::MediumExplosion);
    // The sum below shows that one hit sound was asked for, and the count of the chosen one shows
    // it was the right one. Together they prove that the other style's sound stayed silent.
    const AudioHub::Requests& played = c.style == HitStyle::Slash ? slash : impact;
    EXPECT_EQ(slash.count + impact.count, 1) << "one hit sound";
    EXPECT_EQ(played.count, 1);
    EXPECT_FLOAT_EQ(played.pitch, PitchOf(c.soundPitchLevel));
    // Checked for every case, so a Max slash, which has no explosion level, must leave the
    // explosion unrequested.
    EXPECT_EQ(explosion.count, c.explosionPitchLevel ? 1 : 0);
    if (c.explosionPitchLevel) {
        EXPECT_FLOAT_EQ(explosion.pitch, PitchOf(*c.explosionPitchLevel));
    }
}

// In these rows the hit sound lies below the combo level by 1 for Max (4 to 3), 3 for High (10 to
// 7) and 5 for Medium and Low (2 to -3, 0 to -5). The explosion of a Max impact lies 5 below (4 to
// -1). An empty last value means that no explosion is expected.
INSTANTIATE_TEST_SUITE_P(
    Blows, BlowFeedback,
    ::testing::Values(BlowCase{"MaxImpact", FXStrength::Max, HitStyle::Impact, 4, 1.25f, HapticLevel::Heavy, 3, -1},
                      BlowCase{"MaxSlash", FXStrength::Max, HitStyle::Slash, 4, 1.25f, HapticLevel::Heavy, 3, {}},
                      BlowCase{"HighImpact", FXStrength::High, HitStyle::Impact, 10, 0.8f, HapticLevel::Heavy, 7, {}},
                      BlowCase{"MediumImpact", FXStrength::Medium, HitStyle::Impact, 2, 0.5f, HapticLevel::Medium, -3,
                               {}},
                      BlowCase{"LowSlash", FXStrength::Low, HitStyle::Slash, 0, 0.25f, HapticLevel::Light, -5, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The rate-limited kinds, each on its own game-time timer.
enum class Limited { Blow, CoinStart, CoinEnd };

struct CoolDownCase {
    const char* name;
    Limited kind;
    float timeScale;
    double realGap; ///< seconds of real time between the two calls
    bool secondPlays;
};

void PrintTo(const CoolDownCase& c, std::ostream* os) { *os << c.name; }

class CoolDown : public FXManagerTest, public ::testing::WithParamInterface<CoolDownCase> {
protected:
    // Makes one call of the given kind. The coin end passes no units text, so an accepted call
    // adds just one show, the flash, and the number of shows can be compared with the number of
    // accepted calls.
    void Play(Limited kind) {
        switch (kind) {
        case Limited::Blow: fx->PlayBlowFX({}, Vector3::Forward(), FXStrength::Medium, 0, HitStyle::Impact); break;
        case Limited::CoinStart: fx->PlayCoinCollectStartFx(); break;
        case Limited::CoinEnd: fx->PlayCoinCollectEndFx({}, std::nullopt); break;
        }
    }
    // Counts the one sound that belongs to the kind, so that an accepted call raises it by one and
    // a refused call leaves it alone.
    int SoundCount(Limited kind) const {
        switch (kind) {
        case Limited::Blow: return audio->AttackSoundRequests(AttackSoundEffectType::Impact).count;
        case Limited::CoinStart: return audio->SoundRequests(SoundEffectType::Button).count;
        case Limited::CoinEnd: return audio->SoundRequests(SoundEffectType::Coin).count;
        }
        // Reached only by a value outside the enumerators; without it such a call would run off
        // the end of a function that must return a value.
        return 0;
    }
};

// The second call must either play in full or do nothing: sound, vibration and, where the kind has
// them, shake and show are all held to the same expected count.
TEST_P(CoolDown, ASecondCallPlaysOnlyWhenMoreGameTimeThanTheCoolDownHasPassed) {
    const CoolDownCase c = GetParam();
    Begin();
    // Set only after Begin. At scale 0.2 its one second would give just 0.2 s of game time, which
    // is not more than the blow's cool-down.
    engine::Time::SetTimeScale(c.timeScale);
    Play(c.kind);
    ASSERT_EQ(SoundCount(c.kind), 1);
    ASSERT_EQ(haptics->ImpactCount(), 1);
    Gap(c.realGap);
    Play(c.kind);
    const int expected = c.secondPlays ? 2 : 1;
    EXPECT_EQ(SoundCount(c.kind), expected);
    EXPECT_EQ(haptics->ImpactCount(), expected);
    if (c.kind == Limited::Blow) {
        EXPECT_EQ(shake->ShakeCount(), expected);
    }
    // The first flash is still alive after a gap of 0.06 s, so an accepted second call leaves two
    // shows in the list.
    if (c.kind == Limited::CoinEnd) {
        EXPECT_EQ(fx->ActiveShows().size(), static_cast<std::size_t>(expected));
    }
}

// The limit itself is still refused: 0.2 s at normal speed does not play and 0.25 s does. In slow
// motion 1.0 real second is 0.2 s of game time and is refused, while 1.1 gives 0.22 s and plays.
// The coin gaps place their limit between 0.04 and 0.06 s.
INSTANTIATE_TEST_SUITE_P(
    Gaps, CoolDown,
    ::testing::Values(CoolDownCase{"BlowAfterATenth", Limited::Blow, 1.0f, 0.1, false},
                      CoolDownCase{"BlowAfterExactlyTheCoolDown", Limited::Blow, 1.0f, 0.2, false},
                      CoolDownCase{"BlowAfterAQuarter", Limited::Blow, 1.0f, 0.25, true},
                      // At scale 0.2 a tenth of real time is 0.02 s of game time.
                      CoolDownCase{"BlowInSlowMotionAfterATenth", Limited::Blow, 0.2f, 0.1, false},
                      CoolDownCase{"BlowInSlowMotionAfterARealSecond", Limited::Blow, 0.2f, 1.0, false},
                      CoolDownCase{"BlowInSlowMotionAfterMoreThanARealSecond", Limited::Blow, 0.2f, 1.1, true},
                      CoolDownCase{"CoinStartSoon", Limited::CoinStart, 1.0f, 0.04, false},
                      CoolDownCase{"CoinStartLater", Limited::CoinStart, 1.0f, 0.06, true},
                      CoolDownCase{"CoinEndSoon", Limited::CoinEnd, 1.0f, 0.04, false},
                      CoolDownCase{"CoinEndLater", Limited::CoinEnd, 1.0f, 0.06, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The third blow comes 0.25 s after the accepted one and must play. Had the refused blow at 0.15 s
// restarted the timer, only 0.1 s would have passed and the counts would stay at 1.
TEST_F(FXManagerTest, ARefusedBlowLeavesTheTimerWhereTheLastAcceptedOneSetIt) {
    Begin();
    fx->PlayBlowFX({}, Vector3::Forward(), FXStrength::Low, 0, HitStyle::Slash);
    Gap(0.15);
    fx->PlayBlowFX({}, Vector3::Forward(), FXStrength::Low, 0, HitStyle::Slash);
    Gap(0.1); // 0.25 s after the first, 0.1 s after the refused one
    fx->PlayBlowFX({}, Vector3::Forward(), FXStrength::Low, 0, HitStyle::Slash);
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Slash).count, 2);
    EXPECT_EQ(shake->ShakeCount(), 2);
}

// With one timer for both kinds the start would block the end, and the coin sound's count would be
// 0. Two impacts show that each call also vibrates, the later one at the Tiny level.
TEST_F(FXManagerTest, CoinStartAndEndInTheSameFrameBothPlay) {
    Begin();
    fx->PlayCoinCollectStartFx();
    fx->PlayCoinCollectEndFx({1.0f, 0.0f, 2.0f}, std::nullopt);
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Button).count, 1);
    EXPECT_FLOAT_EQ(audio->SoundRequests(SoundEffectType::Button).pitch, 1.0f);
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Coin).count, 1);
    EXPECT_EQ(haptics->ImpactCount(), 2);
    EXPECT_EQ(haptics->LastImpactLevel(), HapticLevel::Tiny);
}

// The switch acts inside the haptics manager, so the three accepted calls, which would give three
// impacts, leave none, while their shake and sounds are unaffected.
TEST_F(FXManagerTest, WithVibrationOffBlowsAndCoinsStillShakeAndSound) {
    Begin();
    haptics->SetEnabled(false);
    fx->PlayBlowFX({}, Vector3::Forward(), FXStrength::Max, 4, HitStyle::Impact);
    fx->PlayCoinCollectStartFx();
    fx->PlayCoinCollectEndFx({}, std::nullopt);
    EXPECT_EQ(haptics->ImpactCount(), 0);
    EXPECT_EQ(shake->ShakeCount(), 1);
    EXPECT_EQ(audio->AttackSoundRequests(AttackSoundEffectType::Impact).count, 1);
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Button).count, 1);
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Coin).count, 1);
}

TEST_F(FXManagerTest, ACoinArrivingShowsItsFlashAndTheUnitsTextEachForItsOwnLife) {
    // Templates and life times are set before Begin, since the pooled flash copies are already
    // built during Init.
    fx->coinFxTemplate = content::CoinFxTemplate();
    fx->sceneTextTemplate = content::SceneTextTemplate();
    fx->coinFxLifeTime = 0.5f;
    fx->coinUnitsFxLifeTime = 1.0f;
    Begin();
    const Vector3 at{2.0f, 1.0f, 5.0f};

    fx->PlayCoinCollectEndFx(at, std::nullopt);
    ASSERT_EQ(fx->ActiveShows().size(), 1u) << "no text without units";
    EXPECT_EQ(fx->ActiveShows()[0]->kind, FXManager::FxKind::CoinFlash);
    // Outlasts the flash's 0.5 s and also clears the coin cool-down, so the next call is accepted.
    Advance(0.6);
    EXPECT_TRUE(fx->ActiveShows().empty());

    fx->PlayCoinCollectEndFx(at, std::string("x3"));
    ASSERT_EQ(fx->ActiveShows().size(), 2u);
    // The objects are fetched while their shows run, because an ended show leaves the list. They
    // can still be asked for their active state later, as an ended copy is hidden rather than
    // destroyed.
    GameObject* flash = fx->ActiveShows()[0]->fx.Get();
    GameObject* text = fx->ActiveShows()[1]->fx.Get();
    EXPECT_EQ(fx->ActiveShows()[0]->kind, FXManager::FxKind::CoinFlash);
    EXPECT_EQ(fx->ActiveShows()[1]->kind, FXManager::FxKind::CoinUnits);
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(text->GetComponent<SceneText>(), nullptr);
    EXPECT_EQ(text->GetComponent<SceneText>()->Message()->text, "x3");
    ExpectNear(flash->transform->Position(), at, "flash");
    ExpectNear(text->transform->Position(), at, "text");
    Advance(0.6);
    EXPECT_FALSE(flash->ActiveSelf()) << "the flash ends first";
    EXPECT_TRUE(text->ActiveSelf());
    // Now 1.1 s after the call, past the text's life of 1.0 s; at the check before, 0.6 s lay
    // between the two life times.
    Advance(0.5);
    EXPECT_FALSE(text->ActiveSelf());
    EXPECT_TRUE(fx->ActiveShows().empty());
}

TEST_F(FXManagerTest, ShowsAgeOnGameTimeAndTheirRecordsAreReused) {
    fx->rewardTargetFxLifeTime = 0.0f;
    Begin();
    // Records for a burst of shows are made with the manager, so a fight's shows start without
    // the heap; a bigger burst than that makes more.
    const int madeUpFront = fx->SpareShowCount();
    ASSERT_GT(madeUpFront, 0);
    // Keeps the burst of 100 below larger than the prepared stock, so the test really reaches the
    // case where the spares run out and more records are made.
    ASSERT_LT(madeUpFront, 100);
    fx->PlayRewardTargetFx({});
    EXPECT_EQ(fx->ActiveShows().size(), 1u) << "a show without life is still started";
    EXPECT_EQ(fx->SpareShowCount(), madeUpFront - 1);
    Frames(1);
    EXPECT_TRUE(fx->ActiveShows().empty()) << "and ended in the next frame";
    EXPECT_EQ(fx->SpareShowCount(), madeUpFront);

    fx->rewardTargetFxLifeTime = 2.0f;
    // All of these start within one frame, so these effects have no cool-down, unlike blows and
    // coins.
    for (int i = 0; i < 100; ++i) fx->PlayRewardTargetFx({static_cast<float>(i), 0.0f, 0.0f});
    EXPECT_EQ(fx->ActiveShows().size(), 100u);
    EXPECT_EQ(fx->SpareShowCount(), 0) << "the spare records are taken first";
    engine::Time::SetTimeScale(0.5f);
    Advance(3.0); // 1.5 s of game time
    EXPECT_EQ(fx->ActiveShows().size(), 100u) << "slow motion stretches a show's life";
    // Adds 0.55 s of game time to the 1.5 s, which makes 2.05 s and passes the life of 2 s.
    Advance(1.1);
    EXPECT_TRUE(fx->ActiveShows().empty());
    EXPECT_EQ(fx->SpareShowCount(), 100) << "every record is back on the free stack";
}

// The builders count every copy made, which tells when each pool is filled: 16 flashes during
// Init, 5 break effects at the first call. An unchanged total at the end shows that the shows took
// their copies from the pools.
TEST_F(FXManagerTest, EffectsWithATemplateShowAPooledCopyAtTheirPlace) {
    int built = 0;
    fx->coinFxTemplate = {"CoinFlash", [&built](GameObject&) { ++built; }};
    fx->rewardTargetFxTemplate = {"TargetBreak", [&built](GameObject&) { ++built; }};
    Begin();
    EXPECT_EQ(built, 16) << "the coin flashes are made up front";

    const Vector3 at{4.0f, 0.5f, -3.0f};
    fx->PlayCoinCollectEndFx(at, std::nullopt);
    // One unit higher than the flash, so the position checks would notice if the two effects had
    // swapped places.
    fx->PlayRewardTargetFx(at + Vector3::Up());
    EXPECT_EQ(built, 16 + 5) << "the break effects at their first use";
    ASSERT_EQ(fx->ActiveShows().size(), 2u);
    GameObject* flash = fx->ActiveShows()[0]->fx.Get();
    GameObject* burst = fx->ActiveShows()[1]->fx.Get();
    ASSERT_NE(flash, nullptr);
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(flash->ActiveSelf());
    ExpectNear(flash->transform->Position(), at, "flash copy");
    ExpectNear(burst->transform->Position(), at + Vector3::Up(), "break copy");

    Advance(1.1);
    EXPECT_FALSE(flash->ActiveSelf()) << "back in its pool after its life";
    EXPECT_TRUE(burst->ActiveSelf()) << "the break effect lives 2 s";
    Advance(1.0);
    EXPECT_FALSE(burst->ActiveSelf());
    EXPECT_EQ(built, 16 + 5) << "no copies beyond the pools";
}

TEST_F(FXManagerTest, UpgradeAndWinShowWhereAskedAndARepeatedReviveReusesItsOneObject) {
    int revivesBuilt = 0;
    fx->reviveFxTemplate = {"Revive", [&revivesBuilt](GameObject&) { ++revivesBuilt; }};
    fx->winFxTemplate = {"Win", [](GameObject&) {}};
    fx->reviveFxLifeTime = 1.0f;
    GameObject* hero = GameObject::Create("Hero");
    hero->transform->SetPosition({5.0f, 0.0f, 7.0f});
    // Takes the place of Begin, because the upgrade and revive effects appear at the hero given
    // here.
    fx->Init(hero->transform);
    Advance(0.5);

    fx->PlayUpgradeFx();
    fx->PlayWinFx({0.0f, 0.0f, 40.0f});
    ASSERT_EQ(fx->ActiveShows().size(), 2u);
    // Read from the record, since the test gives the upgrade effect no template and so relies on
    // no copy of it.
    ExpectNear(fx->ActiveShows()[0]->position, {5.0f, 0.0f, 7.0f}, "upgrade at the hero");
    ExpectNear(fx->ActiveShows()[1]->fx->transform->Position(), {0.0f, 0.0f, 40.0f}, "win where asked");
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::PerfectDing).count, 1) << "the win makes no sound";

    fx->PlayReviveFx();
    GameObject* revive = fx->ActiveShows().back()->fx.Get();
    ASSERT_NE(revive, nullptr);
    EXPECT_TRUE(revive->ActiveSelf());
    Advance(0.5);
    hero->transform->SetPosition({5.0f, 0.0f, 12.0f});
    fx->PlayReviveFx();
    EXPECT_EQ(fx->ActiveShows().back()->fx.Get(), revive);
    EXPECT_EQ(revivesBuilt, 1);
    ExpectNear(revive->transform->Position(), {5.0f, 0.0f, 12.0f}, "moved to the hero's newer place");
    // One sound from the upgrade and one from each of the two revives.
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::PerfectDing).count, 3);
    // The first revive is now 1.1 s old and over its life of 1.0 s, while the second is only 0.6 s
    // old. Both records point to the same object, so the earlier end hides it with 0.4 s of the
    // second still to go.
    Advance(0.6);
    EXPECT_FALSE(revive->ActiveSelf()) << "the first revive's end hides the shared object";
}

TEST_F(FXManagerTest, ANewCameraShakeStartsFromRestAndEveryShakeEndsThere) {
    shake->ShakeCamera(1.0f, {1.0f, 1.0f, 0.0f});
    Advance(0.3);
    const Vector3 mid = shake->transform->LocalPosition();
    EXPECT_GT((mid - CAMERA_REST).Magnitude(), 1e-3f) << "the first shake moves the camera";
    shake->ShakeCamera(1.0f, {0.5f, 0.0f, 0.0f});
    // No frame runs between the call and this check, so the return to rest happens inside
    // ShakeCamera. A shake that took the displaced position as its rest would end there too.
    ExpectNear(shake->transform->LocalPosition(), CAMERA_REST, "snapped back at the new shake");
    // The first shake would have ended 0.7 s after the second began, so a tween still running at
    // 0.8 s must be the second one.
    Advance(0.8);
    EXPECT_TRUE(engine::Tween::IsTweening(shake->transform)) << "the second shake runs its full second";
    Advance(0.3);
    ExpectNear(shake->transform->LocalPosition(), CAMERA_REST, "after the shake");
    shake->ShakeCamera(1.0f, Vector3::Zero());
    Advance(0.5);
    ExpectNear(shake->transform->LocalPosition(), CAMERA_REST, "a shake without strength stays still");
}

// The game's calls into the effects manager.
TEST_F(FXManagerTest, TheGameAsksForBlowsCoinsAndBrokenTargets) {
    // Needed for the last step, which reads the units text from the shown copy.
    fx->sceneTextTemplate = content::SceneTextTemplate();
    Begin();
    GameManager* game = GameObject::Create("Game")->AddComponent<GameManager>();
    game->fxManager = fx;
    game->comboManager = game->gameObject->AddComponent<ComboManager>();
    game->comboManager->comboCount = 9; // pitch level 4
    // Combo level 4 with a Max blow gives a sound at level 3, the same step as in the Max rows of
    // the blow cases.
    game->ProcessBlowFX({}, Vector3::Right(), 1.0f, HitStyle::Impact);
    EXPECT_EQ(haptics->LastImpactLevel(), HapticLevel::Heavy) << "power 1 is a Max blow";
    EXPECT_FLOAT_EQ(audio->AttackSoundRequests(AttackSoundEffectType::Impact).pitch, PitchOf(3));
    ExpectNear(shake->LastShake().delta, Vector3::Right() * 1.25f, "shake");

    Velto::Pooling::AutoPooler coinPool(content::CoinTemplate(), 4);
    Coin::coinPool = &coinPool;
    const Vector3 coinAt{1.0f, 0.0f, 1.0f};
    // Both coins lie at the same place and start in the same frame, so that their flights also end
    // together.
    Coin* sceneCoin = coinPool.Get(coinAt, engine::Quaternion::Identity())->GetComponent<Coin>();
    sceneCoin->ResetCoinType(CoinType::SceneCoin);
    Coin* enemyCoin = coinPool.Get(coinAt, engine::Quaternion::Identity())->GetComponent<Coin>();
    enemyCoin->ResetCoinType(CoinType::EnemyCoin);
    // The enemy coin goes first: the button count can be checked at 0 before the scene coin raises
    // it to 1.
    enemyCoin->StartBeingCollected(Vector3::Up());
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Button).count, 0) << "an enemy coin flies off silently";
    sceneCoin->StartBeingCollected(Vector3::Up());
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Button).count, 1);
    // Both arrivals ask for the coin effect, and the cool-down lets only the first through.
    Advance(0.6); // both flights end
    EXPECT_EQ(audio->SoundRequests(SoundEffectType::Coin).count, 1) << "two coins in one frame flash once";
    // The static pointer refers to a local pool and must be cleared before that pool goes out of
    // scope.
    Coin::coinPool = nullptr;

    fx->rewardTargetFxLifeTime = 5.0f;
    fx->timeScaleManager = game->gameObject->AddComponent<TimeScaleManager>(); // for the break's slow motion
    RewardTarget* target = Spawn(content::RewardTargetTemplate(2), {0.0f, 0.0f, 10.0f})->GetComponent<RewardTarget>();
    target->target->SetLocalPosition({0.0f, 1.5f, 6.0f});
    target->Break(); // worth 2: the coins go from x1 to x3
    // The moved part's local (0, 1.5, 6) added to the target's own place at (0, 0, 10); an effect
    // at the target's root would miss it.
    const Vector3 targetAt{0.0f, 1.5f, 16.0f};
    // Guards the next line, as back() on an empty list is undefined.
    ASSERT_FALSE(fx->ActiveShows().empty());
    const FXManager::FxShow* burst = fx->ActiveShows().back();
    EXPECT_EQ(burst->kind, FXManager::FxKind::RewardTarget);
    ExpectNear(burst->position, targetAt, "break effect at the broken part");

    Advance(0.1);
    game->PlayerCollectedCoin(sceneCoin);
    const FXManager::FxShow* units = fx->ActiveShows().back();
    EXPECT_EQ(units->kind, FXManager::FxKind::CoinUnits);
    ASSERT_NE(units->fx.Get(), nullptr);
    // The game supplies the text here: one unit at the start plus the 2 of the broken target.
    EXPECT_EQ(units->fx->GetComponent<SceneText>()->Message()->text, "x3");
}

} // namespace
