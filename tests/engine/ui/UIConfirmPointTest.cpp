// Where a controller's confirm would tap: the reachable confirm button of lowest rank, looked
// for away from its centre when something above covers it there.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UIFixture.h"

using namespace engine;
using uitest::UIFixture;

namespace {

class UIConfirmPointTest : public UIFixture {
protected:
    UIButton* MakeButton(const char* name, Vector2 position, Vector2 size, int rank) {
        RectTransform* rect = Element(name, {0.5f, 0.5f}, position, size);
        rect->gameObject->AddComponent<UIImage>();
        auto* button = rect->gameObject->AddComponent<UIButton>();
        button->confirmRank = rank;
        button->onClick.AddListener([this] { clicks++; });
        return button;
    }
    int clicks = 0;
};

TEST_F(UIConfirmPointTest, TheLowestRankThatAPressReachesWinsAndACoveredCentreIsWalkedAround) {
    EXPECT_FALSE(UIEventSystem::ConfirmPoint()) << "no confirm button at all";
    UIButton* ordinary = MakeButton("ordinary", {0.0f, -400.0f}, {200.0f, 100.0f}, 0);
    UIButton* second = MakeButton("second", {0.0f, 500.0f}, {200.0f, 100.0f}, 2);
    // A wide close button behind a panel that covers its middle (and the second button clear of both).
    UIButton* close = MakeButton("close", {}, {720.0f, 600.0f}, 1);
    Element("panel", {0.5f, 0.5f}, {}, {600.0f, 300.0f})->gameObject->AddComponent<UIImage>();
    (void)ordinary;

    std::optional<Vector2> at = UIEventSystem::ConfirmPoint();
    ASSERT_TRUE(at);
    EXPECT_EQ(UIEventSystem::SelectableAt(*at), close) << "rank 1 first, pressed where the panel is not";
    script.Tap(*at);
    Frames(2);
    EXPECT_EQ(clicks, 1);

    close->gameObject->SetActive(false);
    at = UIEventSystem::ConfirmPoint();
    ASSERT_TRUE(at);
    EXPECT_EQ(UIEventSystem::SelectableAt(*at), second) << "then rank 2";

    second->interactable = false;
    EXPECT_FALSE(UIEventSystem::ConfirmPoint()) << "a button taking no presses is passed over, an ordinary one never counts";
}

} // namespace
