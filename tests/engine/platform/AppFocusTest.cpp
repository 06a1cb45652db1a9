/*
 * Exercises the focus notifications with two listeners that append to one shared list, so the
 * list's content shows both who was called and in which order. The first listener edits the
 * registrations while an event is running. A removed listener is skipped within that same event,
 * while an added one first hears the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AppFocus.h"

using engine::AppFocus;

namespace {

class AppFocusTest : public ::testing::Test {
protected:
    AppFocusTest() { AppFocus::Reset(); }
    ~AppFocusTest() override { AppFocus::Reset(); }
    std::vector<std::string> heard;
};

TEST_F(AppFocusTest, ListenersHearInOrderAndChangesDuringAnEventTakeEffectAfterIt) {
    // Captured by reference because the first listener is registered before the second has an id;
    // the id is filled in before the first out event reads it.
    int second = 0;
    AppFocus::AddListener([&](bool hasFocus) {
        heard.push_back(std::string("first ") + (hasFocus ? "in" : "out"));
        // Removing the next listener and adding a new one while the event is being told.
        if (!hasFocus) {
            AppFocus::RemoveListener(second);
            AppFocus::AddListener([&](bool) { heard.push_back("added"); });
        }
    });
    second = AppFocus::AddListener([&](bool) { heard.push_back("second"); });

    AppFocus::Notify(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"first in", "second"}));
    heard.clear();
    AppFocus::Notify(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"first out"})) << "the removed one is not called, the new one waits";
    EXPECT_FALSE(AppFocus::HasFocus());
    heard.clear();
    AppFocus::Notify(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"first in", "added"}));
}

} // namespace
