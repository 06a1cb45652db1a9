/*
 * Checks that a level number gives the same tier whether it comes in through the constructor,
 * ChangeLevel or IncreaseLevel. The cases sit at the edges of bands of five levels: 5 still has
 * tier 0 while 6 has tier 1, and 10 has tier 1 while 11 has tier 2.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/LevelInfo.h"

namespace {

struct TierCase {
    int level;
    int tier;
};

void PrintTo(const TierCase& c, std::ostream* os) { *os << "level " << c.level << " -> tier " << c.tier; }

class LevelInfoTierTest : public ::testing::TestWithParam<TierCase> {};

TEST_P(LevelInfoTierTest, EveryWayOfSettingTheLevelGivesTheSameTier) {
    const TierCase c = GetParam();

    const LevelInfo constructed(c.level);
    EXPECT_EQ(constructed.level, c.level);
    EXPECT_EQ(constructed.tier, c.tier);

    LevelInfo changed(100);
    changed.ChangeLevel(c.level);
    EXPECT_EQ(changed.level, c.level);
    EXPECT_EQ(changed.tier, c.tier);

    // Starts one below the case, so case 6 crosses from tier 0 at level 5, and case 0 starts from
    // -1, which has to be accepted.
    LevelInfo increased(c.level - 1);
    increased.IncreaseLevel();
    EXPECT_EQ(increased.level, c.level);
    EXPECT_EQ(increased.tier, c.tier) << "the tier follows the new level, not the old one";
}

INSTANTIATE_TEST_SUITE_P(TierBoundaries, LevelInfoTierTest,
                         ::testing::Values(TierCase{0, 0}, TierCase{1, 0}, TierCase{5, 0}, TierCase{6, 1},
                                           TierCase{10, 1}, TierCase{11, 2}, TierCase{46, 9}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(LevelInfoTest, DefaultIsLevelZeroTierZero) {
    const LevelInfo info;
    EXPECT_EQ(info.level, 0);
    EXPECT_EQ(info.tier, 0);
}

} // namespace
