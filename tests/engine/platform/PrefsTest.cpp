/*
 * Checks the static Prefs facade, which forwards to whichever settings store is installed. The
 * fixture installs a fresh memory store before each test and takes it out afterwards, so values do
 * not leak through the shared state. One test swaps in a file store to show when data reaches the
 * disk.
 */
#include "engine/platform/JsonFileSettingsStore.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Prefs.h"
#include "tests/engine/platform/TempDirectory.h"

#include <gtest/gtest.h>

using engine::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Install(std::make_unique<engine::MemorySettingsStore>()); }
    void TearDown() override { Prefs::Install(nullptr); }
};

} // namespace

TEST_F(PrefsTest, ValuesKeepTheirTypeAndAMismatchReadsAsTheFallback) {
    Prefs::SetString("name", "金币");
    Prefs::SetInt("count", -7);
    EXPECT_EQ(Prefs::GetString("name"), "金币");
    EXPECT_EQ(Prefs::GetInt("count"), -7);
    // The key exists but holds a string, so the caller's fallback is returned, just as for a
    // missing key.
    EXPECT_EQ(Prefs::GetInt("name", 42), 42);
    EXPECT_EQ(Prefs::GetString("count", "fallback"), "fallback");
    EXPECT_EQ(Prefs::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(Prefs::GetInt("missing"), 0);

    // A Set of the other type replaces the value, type and all.
    Prefs::SetInt("name", 3);
    EXPECT_EQ(Prefs::GetInt("name"), 3);
    EXPECT_EQ(Prefs::GetString("name", "gone"), "gone");

    Prefs::DeleteKey("name");
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_TRUE(Prefs::HasKey("count"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("count"));
}

TEST_F(PrefsTest, SetChangesMemoryOnlyAndSaveWritesTheInstalledStore) {
    testutil::TempDirectory directory;
    const auto path = directory.Path() / "prefs.json";
    Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(path));
    // Repeated calls must return the same object, not a new store each time.
    EXPECT_EQ(&Prefs::Store(), &Prefs::Store());

    Prefs::SetInt("F_LEVEL", 12);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(engine::JsonFileSettingsStore(path).GetInt("F_LEVEL"), 12);

    // Installing nothing falls back to memory, so game code always has a store to talk to.
    Prefs::Install(nullptr);
    EXPECT_FALSE(Prefs::HasKey("F_LEVEL"));
    Prefs::SetInt("F_LEVEL", 13);
    // Saving the memory store succeeds although it writes no file, so the file read below still
    // holds 12 and not 13.
    EXPECT_TRUE(Prefs::Save());
    EXPECT_EQ(engine::JsonFileSettingsStore(path).GetInt("F_LEVEL"), 12);
}
