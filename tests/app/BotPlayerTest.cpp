// The bot's hands, fed with what its eyes could have seen: where the finger goes and when it lifts.
#include "app/BotPlayer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using engine::Vector2;
using Kind = BotSight::Kind;

namespace {

BotSight Screen() {
    BotSight sight;
    sight.screenSize = {540.0f, 960.0f};
    sight.heroSeen = true;
    sight.levelProgress = 0.5f;
    return sight;
}

BotSight::Thing Seen(Kind kind, Vector2 ground, float size = 1.0f, int value = 0) {
    BotSight::Thing thing{kind, {270.0f, 480.0f}, ground, size, value, false, {}};
    return thing;
}

/// The drag's direction on the ground: screen right is +x, screen up is +z.
Vector2 DragDirection(const BotPlayer::Touch& touch, const BotSight& sight) {
    const Vector2 anchor{sight.screenSize.x * 0.5f, sight.screenSize.y * 0.3f};
    return (touch.position - anchor).Normalized();
}

} // namespace

// With one cell of the path left in view (or the hero on the first), riding on or back along
// the path stays on cells that exist.
TEST(BotPlayer, RidesAlongAPathOfOneOrTwoCellsWithoutLeavingIt) {
    for (int cells : {1, 2}) {
        for (float progress : {0.5f, 1.0f}) {
            SCOPED_TRACE("cells " + std::to_string(cells) + ", progress " + std::to_string(progress));
            BotSight sight = Screen();
            sight.levelProgress = progress;
            for (int i = 0; i < cells; ++i) sight.pathCells.push_back({0.0f, 14.0f * static_cast<float>(i)});
            sight.heroGround = sight.pathCells.back();
            BotPlayer bot;
            for (int frame = 0; frame < 30; ++frame) {
                const BotPlayer::Touch touch = bot.Decide(sight);
                EXPECT_GE(touch.position.x, 0.0f);
                EXPECT_LE(touch.position.x, sight.screenSize.x);
            }
        }
    }
}

struct BallCase {
    std::string name;
    float lightVolume;   ///< the quick strike's reach standing still
    bool heavyExpected;  ///< the strike waits for the full charge
};

void PrintTo(const BallCase& c, std::ostream* out) { *out << c.name; }

class BotPlayerBall : public ::testing::TestWithParam<BallCase> {};

// Lined up behind the ball against the fence that holds it 2.1 units away: it strikes with the
// quick blow when that reaches, else waits for the full charge whose strike reaches.
TEST_P(BotPlayerBall, StrikesWithTheAttackThatReachesTheBall) {
    const BallCase& c = GetParam();
    BotSight sight = Screen();
    sight.pathCells = {{0.0f, 0.0f}};
    sight.heroGround = {0.0f, 0.0f};
    sight.lightReach = {c.lightVolume, c.lightVolume + 3.0f};
    sight.things = {Seen(Kind::RewardBall, {0.0f, 2.1f}), Seen(Kind::RewardTarget, {0.0f, 8.0f}, 1.0f, 4)};

    BotPlayer bot;
    int frames = 0;
    bool released = false;
    bool sawFullCharge = false;
    for (; frames < 200 && !released; ++frames) {
        // The hero stays where it is: the fence holds it. The charge is full after 60 frames held.
        sight.fullCharged = frames >= 60;
        const BotPlayer::Touch touch = bot.Decide(sight);
        if (!touch.held && frames > 0) {
            released = true;
            sawFullCharge = sight.fullCharged;
            EXPECT_GT(DragDirection(touch, sight).y, 0.99f) << "the strike goes through the ball at the target";
        }
    }
    ASSERT_TRUE(released);
    EXPECT_EQ(sawFullCharge, c.heavyExpected);
}

INSTANTIATE_TEST_SUITE_P(Reaches, BotPlayerBall,
                         ::testing::Values(BallCase{"LightReaches", 2.0f, false},
                                           BallCase{"OnlyHeavyReaches", 1.0f, true}),
                         [](const ::testing::TestParamInfo<BallCase>& info) { return info.param.name; });

// A target that stands still is aimed at before a swinging one worth more.
TEST(BotPlayer, AimsTheBallAtATargetThatStandsStill) {
    BotSight sight = Screen();
    sight.pathCells = {{0.0f, 0.0f}};
    sight.heroGround = {0.0f, -3.0f};
    sight.lightReach = {2.0f, 5.0f};
    BotSight::Thing swinging = Seen(Kind::RewardTarget, {3.0f, 5.0f}, 1.0f, 5);
    swinging.motion = {0.1f, 0.0f};
    const BotSight::Thing still = Seen(Kind::RewardTarget, {-3.0f, 5.0f}, 1.0f, 1);
    sight.things = {Seen(Kind::RewardBall, {0.0f, 0.0f}), swinging, still};

    BotPlayer bot;
    const BotPlayer::Touch first = bot.Decide(sight);
    (void)first; // the finger goes down
    const BotPlayer::Touch riding = bot.Decide(sight);
    // The run-up to send the ball at (-3, 5) lies behind the ball on the right: the hero rides right.
    EXPECT_GT(DragDirection(riding, sight).x, 0.0f);
}

struct HeldUpCase {
    std::string name;
    bool enemyAhead; ///< an enemy stands two cells on, beyond the reach of a blow
};

void PrintTo(const HeldUpCase& c, std::ostream* out) { *out << c.name; }

class BotPlayerHeldUp : public ::testing::TestWithParam<HeldUpCase> {};

// Riding along the path into something that holds the hero (a board across the way), the bot
// lets go after a while: the blow's dash carries the hero where riding cannot. The same holds on
// the way to an enemy further on (given longer, as a crowd holds the hero a moment): a board slid
// across the way in front of the enemies it guards must not keep the hero pressed against it for
// the rest of the level.
TEST_P(BotPlayerHeldUp, StrikesOnWhenARideIsHeldUp) {
    BotSight sight = Screen();
    sight.pathCells = {{0.0f, 0.0f}, {0.0f, 14.0f}, {0.0f, 28.0f}};
    sight.heroGround = {0.0f, 6.0f};
    if (GetParam().enemyAhead) sight.things = {Seen(Kind::Enemy, {0.0f, 34.0f})};
    BotPlayer bot;
    int lifted = -1;
    for (int frame = 0; frame < 300 && lifted < 0; ++frame)
        if (!bot.Decide(sight).held && frame > 0) lifted = frame;
    ASSERT_GE(lifted, 0) << "the finger never lifted";
    EXPECT_GE(lifted, 30) << "a ride is given time to get going before the blow";

    // A ride that carries the hero on is never let go.
    BotPlayer rider;
    for (int frame = 0; frame < 120; ++frame) {
        sight.heroGround.y = 6.0f + 0.15f * static_cast<float>(frame);
        if (sight.heroGround.y > 20.0f) break;
        EXPECT_TRUE(rider.Decide(sight).held) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Rides, BotPlayerHeldUp,
                         ::testing::Values(HeldUpCase{"AlongThePath", false}, HeldUpCase{"TowardsAnEnemyAhead", true}),
                         [](const ::testing::TestParamInfo<HeldUpCase>& info) { return info.param.name; });
