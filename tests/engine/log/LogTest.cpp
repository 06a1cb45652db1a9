/*
 * Checks that a scoped capture set to Warning keeps messages of that level and above, in order,
 * with their arguments joined into one text.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogLevel;

TEST(Log, CaptureSeesMessagesAtOrAboveTheLevelOnly) {
    engine::ScopedLogCapture capture(LogLevel::Warning);
    Log::Info("hidden");
    Log::Warning("seen ", 3);
    Log::Error("also seen");
    // An assert, not an expect, because the lines below index the entries.
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].message, "seen 3");
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains("also"));
    EXPECT_FALSE(capture.Contains("hidden"));
}
