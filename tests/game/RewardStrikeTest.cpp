// The reward game played as a player plays it, in the game's own scene: the hero lines up behind
// the ball, rides up, charges or not, and lets go. Every skin's light and heavy blow from the
// stand's fence must send the ball out of the arena and win the level, and a ball struck
// towards a target must break it.
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

#include "actors/DragInput.h"
#include "actors/EnemyManager.h"
#include "actors/Player.h"
#include "content/SkinCatalogue.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/GameManager.h"
#include "game/GameOptions.h"
#include "game/SkinData.h"
#include "game/SkinManager.h"
#include "level/MovementBlocker.h"
#include "level/RegionManager.h"
#include "level/RewardBall.h"
#include "level/RewardBallStand.h"
#include "level/RewardTarget.h"
#include "tests/support/GameWorldFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

/// Seconds of game time from touch-down to lift-off of a light blow: well short of a full charge.
constexpr double LIGHT_HOLD = 0.5;
/// Seconds of game time from touch-down to lift-off of a heavy blow: past the full charge.
constexpr double HEAVY_HOLD = 1.2;
/// Seconds of game time the ball gets to fly out of the arena.
constexpr double FLIGHT_TIME = 2.0;
/// World units from the stand's centre that the hero's centre keeps: the pedestal's radius (0.6)
/// and the hero's (0.5).
constexpr float STAND_CLEARANCE = 1.1f;

class RewardStrikeScene : public GameWorldFixture {
protected:
    GameManager& Game() { return *scene.gameManager; }
    Player& Hero() { return *scene.player; }

    /// Dresses the hero in the skin as the skin page does: the player picks it, closes the page.
    void Wear(int skinId) {
        for (const SkinData& skin : scene.skinManager->skins)
            if (skin.skinId == skinId) scene.skinManager->SelectSkin(skin);
        Game().CheckSkinChange();
        Frames(1);
    }

    /// Starts the level and wins it: the last enemy gone, the reward game starts, the targets rise
    /// and the ball comes down onto its stand.
    RewardBallStand* StartRewardGame(int level) {
        Game().RestartLevel(level);
        Frames(1);
        scene.enemyManager->ClearTheRestOfEnemies();
        Game().LevelCompleted();
        Advance(3.0);
        for (GameObject* root : engine::Scene::Active()->Roots())
            if (auto* stand = root->GetComponent<RewardBallStand>(); stand && !root->IsDestroying()) return stand;
        return nullptr;
    }

    /// The ball's place on the ground, and the unit ground direction from the ball to a point.
    Vector3 BallGround(const RewardBallStand& stand) {
        const Vector3 at = stand.rewardBall->transform->Position();
        return {at.x, 0.0f, at.z};
    }
    static Vector3 GroundDirection(Vector3 from, Vector3 to) { return Vector3(to.x - from.x, 0.0f, to.z - from.z).Normalized(); }
    static float GroundDistance(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, 0.0f, a.z - b.z).Magnitude(); }

    /// Puts the hero on the ground `distance` units behind the ball on the line along aim.
    void LineUp(const RewardBallStand& stand, Vector3 aim, float distance) {
        Hero().Reset(BallGround(stand) - aim * distance);
        Frames(2);
    }

    /// A finger on the screen: down; dragged along the world direction, so the hero turns and
    /// rides, until rideDone says stop; back to where it went down, so the hero stops and keeps
    /// its facing; held there until holdSeconds of game time have passed since it went down (the
    /// charge grows all along); lifted.
    template <class RideDone> void Strike(Vector3 worldDirection, double holdSeconds, RideDone rideDone) {
        const float pixelsPerUnit = static_cast<float>(engine::Screen::Width()) / DragInput::PIXELS_PER_UNIT;
        const Vector2 center = ScreenCenter();
        script.Press(center);
        Frames(1);
        const double start = engine::Time::GameTimeAsDouble();
        script.MoveTo({center.x + worldDirection.x * pixelsPerUnit, center.y + worldDirection.z * pixelsPerUnit});
        do {
            Frames(1);
        } while (!rideDone() && engine::Time::GameTimeAsDouble() - start < holdSeconds);
        script.MoveTo(center);
        while (engine::Time::GameTimeAsDouble() - start < holdSeconds) Frames(1);
        script.Release();
        Frames(1);
    }
};

// Every skin's blows from the fence --------------------------------------------------------------

struct BlowCase {
    int skinId;
    bool heavy;
};

void PrintTo(const BlowCase& c, std::ostream* os) { *os << "skin " << c.skinId << (c.heavy ? " heavy" : " light"); }

std::vector<BlowCase> EverySkinsBlows() {
    std::vector<BlowCase> cases;
    for (const SkinData& skin : content::SkinCatalogue()) {
        cases.push_back({skin.skinId, false});
        cases.push_back({skin.skinId, true});
    }
    return cases;
}

class RewardBlowTest : public RewardStrikeScene, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(RewardBlowTest, FromTheFenceSendsTheBallOutOfTheArenaAndWinsTheLevel) {
    const BlowCase c = GetParam();
    constexpr int LEVEL = 2; // three still targets, at -35, 0 and 35 degrees
    Wear(c.skinId);
    ASSERT_EQ(Hero().skinId, c.skinId);
    RewardBallStand* stand = StartRewardGame(LEVEL);
    ASSERT_NE(stand, nullptr);
    ASSERT_TRUE(stand->rewardBall && stand->rewardBall->IsActive());

    // Aimed at the widest target: the hero comes at the fence at that slant and stops where it
    // holds it, then charges (or not) and lets go.
    const float slant = GameOptions::REWARD_TARGET_ANGLE_RANGE * engine::Mathf::Deg2Rad;
    const Vector3 aim(std::sin(slant), 0.0f, std::cos(slant));
    const Vector3 ballAt = BallGround(*stand);
    LineUp(*stand, aim, 4.0f);
    Strike(aim, c.heavy ? HEAVY_HOLD : LIGHT_HOLD, [this] { return Hero().BlockerCount() > 0; });
    ASSERT_EQ(Hero().currentAttack, c.heavy ? Hero().HeavyAttack() : Hero().LightAttack());
    EXPECT_GT(Hero().BlockerCount(), 0) << "let go at the fence";

    // The blow's dash runs into the fence: the hero stays off the stand all the while.
    float closest = GroundDistance(Hero().root->Position(), ballAt);
    const double start = engine::Time::GameTimeAsDouble();
    while (engine::Time::GameTimeAsDouble() - start < FLIGHT_TIME) {
        Frames(1);
        closest = std::min(closest, GroundDistance(Hero().root->Position(), ballAt));
    }
    EXPECT_GT(closest, STAND_CLEARANCE) << "the fence keeps the hero off the stand";
    EXPECT_FALSE(Game().IsRewardGameStarted()) << "the ball left the arena";
    EXPECT_EQ(Game().levelInfo.level, LEVEL + 1) << "the level is won";
}

INSTANTIATE_TEST_SUITE_P(EverySkin, RewardBlowTest, ::testing::ValuesIn(EverySkinsBlows()),
                         [](const ::testing::TestParamInfo<BlowCase>& info) {
                             return "Skin" + std::to_string(info.param.skinId) + (info.param.heavy ? "Heavy" : "Light");
                         });

// A ball struck at a target -----------------------------------------------------------------------

struct AimCase {
    const char* name;
    int level;
    int targetIndex; ///< in the order the targets were created: leftmost, nearest first
    bool heavy;      ///< a full charge flies the ball fastest
};

void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class RewardAimTest : public RewardStrikeScene, public ::testing::WithParamInterface<AimCase> {};

TEST_P(RewardAimTest, ABallStruckAtATargetBreaksItAndAddsItsValue) {
    const AimCase c = GetParam();
    RewardBallStand* stand = StartRewardGame(c.level);
    ASSERT_NE(stand, nullptr);
    ASSERT_TRUE(stand->rewardBall && stand->rewardBall->IsActive());
    const std::vector<RewardTarget*> targets = scene.regionManager->RewardTargets();
    ASSERT_LT(c.targetIndex, static_cast<int>(targets.size()));
    RewardTarget* aimed = targets[static_cast<std::size_t>(c.targetIndex)];
    std::vector<int> values;
    for (const RewardTarget* t : targets) values.push_back(t->coinMultiplier);

    // Lined up behind the ball on the line from the target through it, within reach of every
    // blow; a touch turns the hero along the line, then the finger holds still and lets go.
    const Vector3 aim = GroundDirection(BallGround(*stand), aimed->target->Position());
    LineUp(*stand, aim, 1.8f);
    Strike(aim, c.heavy ? HEAVY_HOLD : LIGHT_HOLD, [] { return true; });

    // The targets go with the end of the game: what broke is read while the ball flies.
    std::vector<bool> broken(targets.size(), false);
    const double start = engine::Time::GameTimeAsDouble();
    while (Game().IsRewardGameStarted() && engine::Time::GameTimeAsDouble() - start < FLIGHT_TIME) {
        for (std::size_t i = 0; i < targets.size(); ++i) broken[i] = broken[i] || targets[i]->IsBroken();
        Frames(1);
    }
    EXPECT_FALSE(Game().IsRewardGameStarted()) << "the ball flew on out of the arena";
    EXPECT_TRUE(broken[static_cast<std::size_t>(c.targetIndex)]) << "the aimed target broke";
    int value = 0;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (broken[i]) value += values[i];
    EXPECT_EQ(Game().coinUnits, 1 + value) << "each broken target adds its value once";
}

// Level 1: five still targets from 3 (leftmost, -35 degrees) to 7 units (rightmost, 35 degrees).
// Level 2: three, at 3, 4 and 5 units.
const AimCase AIM_CASES[] = {
    {"Level1NearestLight", 1, 0, false},   {"Level1NearestHeavy", 1, 0, true}, {"Level1MiddleHeavy", 1, 2, true},
    {"Level1FourthHeavy", 1, 3, true},     {"Level1FarthestLight", 1, 4, false}, {"Level1FarthestHeavy", 1, 4, true},
    {"Level2StraightLight", 2, 1, false},  {"Level2RightHeavy", 2, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Targets, RewardAimTest, ::testing::ValuesIn(AIM_CASES),
                         [](const ::testing::TestParamInfo<AimCase>& info) { return std::string(info.param.name); });

} // namespace
