// The level browser as --dev world opens it: it starts the game at its level in its first frame,
// and its on-screen buttons, pressed as a finger presses them, move between levels.
#include <ostream>
#include <string>
#include <vector>

#include "devtools/WorldDev.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "game/GameManager.h"
#include "tests/devtools/DevSceneFixture.h"

namespace {

enum class Press { Previous, Restart, Next };

struct PanelCase {
    const char* name;
    int startLevel;
    std::vector<Press> presses;
    int expectedLevel;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PanelCase for a failing case to be printed as text.
void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.name << ": from level " << c.startLevel << ", " << c.presses.size() << " presses -> level "
        << c.expectedLevel;
}

class WorldDevPanelTest : public DevSceneFixture, public ::testing::WithParamInterface<PanelCase> {
protected:
    WorldDevPanelTest() : panel(content::BuildWorldDev(scene)) {}

    // The caller dereferences the result, so a new Press value needs its own case here; the null
    // return is reached only for a value outside the enum.
    engine::UIButton* ButtonOf(Press press) const {
        switch (press) {
        case Press::Previous: return panel.previous;
        case Press::Restart: return panel.restart;
        case Press::Next: return panel.next;
        }
        return nullptr;
    }

    content::WorldDevPanel panel;
};

TEST_P(WorldDevPanelTest, ButtonsRebuildTheLevelTheyNameAndTheInfoFollows) {
    const PanelCase& c = GetParam();
    // The level has to be set before the first frame, because the browser starts the game with it
    // during that frame.
    panel.browser->level = c.startLevel;
    Frames(1);
    ASSERT_NE(scene.gameManager->player, nullptr) << "the browser started the game";
    ASSERT_EQ(scene.gameManager->levelInfo.level, c.startLevel);
    ASSERT_TRUE(scene.gameManager->IsRunningLevel());

    using Kind = RecordingAnalytics::Kind;
    const std::string expected = std::to_string(c.expectedLevel);
    // Opening the level may already have been counted under the same number: in the restart case
    // both the opening and the press start level 7. Comparing with the count taken just before the
    // presses leaves only what they added.
    const int startsBefore = services.analytics->Count(Kind::Started, expected);
    for (Press press : c.presses) TapOn(*ButtonOf(press));

    EXPECT_EQ(panel.browser->level, c.expectedLevel);
    EXPECT_EQ(scene.gameManager->levelInfo.level, c.expectedLevel);
    EXPECT_TRUE(scene.gameManager->IsRunningLevel());
    // For two Next presses from level 1, the pass through level 2 is counted under "2", so "3"
    // still grows by exactly one. Previous at level 1 must also start level 1 again, not merely
    // leave it running.
    EXPECT_EQ(services.analytics->Count(Kind::Started, expected), startsBefore + 1)
        << "the last press started the level it shows, once";
    EXPECT_EQ(panel.browser->info->text, "关卡: " + expected + ", 攻击: 1, 防御: 1");
}

INSTANTIATE_TEST_SUITE_P(
    Presses, WorldDevPanelTest,
    ::testing::Values(PanelCase{"PreviousAtLevelOneStaysAtOne", 1, {Press::Previous}, 1},
                      PanelCase{"NextThenNext", 1, {Press::Next, Press::Next}, 3},
                      PanelCase{"PreviousFromForty", 40, {Press::Previous}, 39},
                      PanelCase{"RestartKeepsTheLevel", 7, {Press::Restart}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
