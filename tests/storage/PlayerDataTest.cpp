/*
 * Exercises saving and loading the shared player record through the installed settings store, down
 * to the bytes left on disk. A record becomes JSON, the JSON becomes Base64, and an envelope pairs
 * that text with its check; loading has to undo those steps. The record and the store are both
 * process-wide, so the fixtures reset the record before a test and drop the store afterwards.
 * Tests that imitate a restart install a second file store on the same path. The two parameterized
 * suites separate values that fail the check from values that pass it but cannot be used.
 */
#include "engine/log/Log.h"
#include "engine/platform/JsonFileSettingsStore.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Prefs.h"
#include "storage/DataHash.h"
#include "storage/Obfuscator.h"
#include "storage/PlayerData.h"
#include "storage/StorageUtility.h"
#include "tests/engine/platform/TempDirectory.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Prefs;

namespace {

// Compared as exact text, so a change to a default, to the member order or to the spacing of
// ToJson shows up here.
constexpr const char* DEFAULT_JSON = R"({"levelNumber":1,"coins":0,"attackLevel":1,"defenseLevel":1,)"
                                     R"("selectedSkinId":0,"audioEnabled":true,"vibrationEnabled":true,"hasShownHints":false})";

// Each member differs from its default, so a member that is dropped on saving, or left over after
// a reset, changes the JSON the tests compare.
PlayerData Played() {
    PlayerData record;
    record.levelNumber = 17;
    record.coins = 12345;
    record.attackLevel = 4;
    record.defenseLevel = 3;
    record.selectedSkinId = 6;
    record.audioEnabled = false;
    record.vibrationEnabled = false;
    record.hasShownHints = true;
    return record;
}

class PlayerDataTest : public ::testing::Test {
protected:
    // The empty memory store goes in before the record is reset, so whatever the reset may consult
    // holds no earlier test's data.
    void SetUp() override {
        Prefs::Install(std::make_unique<engine::MemorySettingsStore>());
        PlayerData::CreateDefaultData();
    }
    // Both the store and the record outlive the fixture object, so they are put back here or the
    // next test would inherit them.
    void TearDown() override {
        Prefs::Install(nullptr);
        PlayerData::CreateDefaultData();
    }
};

} // namespace

TEST_F(PlayerDataTest, FirstStartHasTheDefaults) {
    EXPECT_FALSE(PlayerData::Load(PlayerData::JSON_DATA_KEY)) << "nothing stored";
    // Without these other values the reset below would have nothing to undo, and the comparison
    // would pass even if it did nothing.
    PlayerData::Instance() = Played();
    PlayerData::CreateDefaultData();
    EXPECT_EQ(PlayerData::Instance().ToJson(), DEFAULT_JSON);
    EXPECT_FALSE(Prefs::HasKey(PlayerData::JSON_DATA_KEY)) << "reading never writes";
}

TEST_F(PlayerDataTest, SavedRecordLoadsBackFromTheFileInDeclarationOrder) {
    testutil::TempDirectory directory;
    const auto path = directory.Path() / "prefs.json";
    // Replaces the fixture's memory store, because this test needs a file that survives a change
    // of store.
    Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(path));
    Played().Save(PlayerData::JSON_DATA_KEY);

    // Save writes at once: a fresh store reads the record from disk.
    Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(path));
    // Clears the shared record, so the values compared below can only have come from the file.
    PlayerData::CreateDefaultData();
    ASSERT_TRUE(PlayerData::Load(PlayerData::JSON_DATA_KEY));
    EXPECT_EQ(PlayerData::Instance().ToJson(),
              R"({"levelNumber":17,"coins":12345,"attackLevel":4,"defenseLevel":3,"selectedSkinId":6,)"
              R"("audioEnabled":false,"vibrationEnabled":false,"hasShownHints":true})");
}

TEST_F(PlayerDataTest, CheckIsOverTheBase64TextAndStableForTheSameRecord) {
    Played().Save(PlayerData::JSON_DATA_KEY);
    const std::string stored = Prefs::GetString(PlayerData::JSON_DATA_KEY);
    std::optional<StorageData> envelope = StorageData::FromJson(stored);
    ASSERT_TRUE(envelope);
    // Rebuilds the envelope by hand to pin its member order and the absence of spaces. Plain
    // concatenation is enough because neither Base64 nor hex digits need escaping in JSON.
    EXPECT_EQ(stored, R"({"data":")" + envelope->data + R"(","check":")" + envelope->check + R"("})");
    EXPECT_EQ(envelope->data, Obfuscator::Encode(Played().ToJson()));
    EXPECT_EQ(envelope->check, DataHash::CreateSHA256(envelope->data));
    // Guards against hashing the JSON by mistake: the check must cover the encoded text, which can
    // then be verified before it is decoded.
    EXPECT_NE(envelope->check, DataHash::CreateSHA256(Played().ToJson()));

    // Saving an equal record again must give the identical string, so nothing that varies between
    // saves, such as a time or a random salt, may enter the envelope.
    Played().Save(PlayerData::JSON_DATA_KEY);
    EXPECT_EQ(Prefs::GetString(PlayerData::JSON_DATA_KEY), stored);
}

TEST_F(PlayerDataTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    // The stored JSON below leaves this member out. Setting it to true first shows that a missing
    // member takes its default, false, and not the value the record held before the load.
    PlayerData::Instance().hasShownHints = true;
    StorageUtility::SaveText(PlayerData::JSON_DATA_KEY,
                             R"({"levelNumber":9,"coins":70,"attackLevel":2,"defenseLevel":5,"selectedSkinId":3,)"
                             R"("audioEnabled":false,"vibrationEnabled":true,"futureMember":[1,{"x":2}]})");
    ASSERT_TRUE(PlayerData::Load(PlayerData::JSON_DATA_KEY));
    const PlayerData& record = PlayerData::Instance();
    EXPECT_EQ(record.levelNumber, 9);
    EXPECT_EQ(record.coins, 70);
    EXPECT_EQ(record.attackLevel, 2);
    EXPECT_EQ(record.defenseLevel, 5);
    EXPECT_EQ(record.selectedSkinId, 3);
    EXPECT_FALSE(record.audioEnabled);
    EXPECT_TRUE(record.vibrationEnabled);
    EXPECT_FALSE(record.hasShownHints);
}

namespace {

struct Rejected {
    // Also becomes the suffix of the generated test name, so it must be unique within the suite
    // and hold only letters, digits or underscores.
    const char* name;
    /// The stored value, made from the envelope of a good record.
    std::string (*stored)(const StorageData& good);
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Rejected& c, std::ostream* os) { *os << c.name; }

// Guarantees a changed character whatever stood there, as long as a and b differ and the index
// lies inside the text. With '0' and '1' at index 0, "0f" becomes "1f" and "af" becomes "0f".
std::string Flip(std::string text, std::size_t at, char a, char b) {
    text[at] = text[at] == a ? b : a;
    return text;
}

// Installs no store itself: the test body does, since it needs a file store on a path in its own
// directory.
class RejectedRecord : public ::testing::TestWithParam<Rejected> {
protected:
    void SetUp() override { PlayerData::CreateDefaultData(); }
    void TearDown() override {
        Prefs::Install(nullptr);
        PlayerData::CreateDefaultData();
    }
    // Destroyed after TearDown has run, so the file store is dropped while its directory object
    // still exists.
    testutil::TempDirectory _directory;
};

} // namespace

// A value that fails its check was damaged or edited: the game starts from the defaults, but the
// progress it held is kept beside the settings file before the first save replaces it.
TEST_P(RejectedRecord, StartsTheDefaultsAndKeepsTheFileAsideBeforeItIsSavedOver) {
    const auto path = _directory.Path() / "prefs.json";
    // The check stays empty until ComputeCheck fills it from the data, which gives each case a
    // matching envelope to spoil.
    StorageData good{Obfuscator::Encode(Played().ToJson()), ""};
    good.ComputeCheck();
    Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(path));
    // Goes straight to Prefs, not through StorageUtility, so the spoiled text is stored exactly as
    // the case made it and gets no fresh check.
    Prefs::SetString(PlayerData::JSON_DATA_KEY, GetParam().stored(good));
    ASSERT_TRUE(Prefs::Save());
    const std::string original = testutil::TempDirectory::ReadFile(path);

    Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(path));
    // Non-default values make the reset visible: a load that rejected the entry but left the
    // record alone would fail the comparison.
    PlayerData::Instance() = Played();
    // Starts after the setup, so the single entry expected below belongs to the load.
    engine::ScopedLogCapture log;
    EXPECT_TRUE(PlayerData::Load(PlayerData::JSON_DATA_KEY)) << "an entry exists, even if it is rejected";
    EXPECT_EQ(PlayerData::Instance().ToJson(), DEFAULT_JSON);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);

    // This save overwrites prefs.json with the defaults, so from here on the rejected bytes can
    // only be found in the copy.
    PlayerData::Instance().Save(PlayerData::JSON_DATA_KEY);
    // The index used below relies on the listing putting prefs.json ahead of the longer name that
    // begins with it.
    std::vector<std::string> names = _directory.Names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(names[1].starts_with("prefs.json.") && names[1].ends_with(".corrupt")) << names[1];
    EXPECT_EQ(testutil::TempDirectory::ReadFile(_directory.Path() / names[1]), original);
    EXPECT_TRUE(log.Contains(names[1])) << log.Entries()[0].message;
}

// The first five cases keep a well-formed envelope whose data and check disagree; the other five
// spoil the envelope itself. The lambdas capture nothing, which is what lets them convert to the
// plain function pointer in Rejected.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, RejectedRecord,
    ::testing::Values(
        Rejected{"DataCharacterChanged",
                 [](const StorageData& g) { return StorageData{Flip(g.data, 10, 'A', 'B'), g.check}.ToJson(); }},
        Rejected{"DataLastCharacterChanged",
                 [](const StorageData& g) { return StorageData{Flip(g.data, g.data.size() - 1, '=', 'A'), g.check}.ToJson(); }},
        Rejected{"CheckCharacterChanged",
                 [](const StorageData& g) { return StorageData{g.data, Flip(g.check, 0, '0', '1')}.ToJson(); }},
        Rejected{"CheckInUppercase",
                 [](const StorageData& g) {
                     // The same digest in capitals must still fail, because the check is compared
                     // as text. The cast to unsigned char is needed since toupper is undefined for
                     // negative values.
                     std::string upper = g.check;
                     for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                     return StorageData{g.data, upper}.ToJson();
                 }},
        Rejected{"CheckOfTheJsonInsteadOfTheBase64",
                 [](const StorageData& g) { return StorageData{g.data, DataHash::CreateCheck(Played().ToJson())}.ToJson(); }},
        Rejected{"EnvelopeNotJson", [](const StorageData&) { return std::string("{not json"); }},
        Rejected{"EnvelopeNotAnObject", [](const StorageData& g) { return "[\"" + g.data + "\",\"" + g.check + "\"]"; }},
        Rejected{"EnvelopeWithoutData", [](const StorageData& g) { return R"({"check":")" + g.check + R"("})"; }},
        Rejected{"EnvelopeWithoutCheck", [](const StorageData& g) { return R"({"data":")" + g.data + R"("})"; }},
        Rejected{"DataNotAString", [](const StorageData&) { return std::string(R"({"data":12,"check":"x"})"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The entry exists but has the wrong type, so Load still returns true, as it does for a damaged
// envelope; only a missing key gives false.
TEST_F(PlayerDataTest, AnIntegerUnderTheKeyIsRejectedToo) {
    Prefs::SetInt(PlayerData::JSON_DATA_KEY, 17);
    PlayerData::Instance() = Played();
    engine::ScopedLogCapture log;
    EXPECT_TRUE(PlayerData::Load(PlayerData::JSON_DATA_KEY));
    EXPECT_EQ(PlayerData::Instance().ToJson(), DEFAULT_JSON);
    EXPECT_TRUE(log.Contains("not text")) << "reported, not silently dropped";
}

namespace {

struct Unusable {
    const char* name;
    std::string data; ///< the envelope's data, under a correct check
    const char* problem; ///< what the report says is wrong
};

void PrintTo(const Unusable& c, std::ostream* os) { *os << c.name; }

// Makes the data part only. SaveToPrefs adds the check, so these cases get past it and fail at a
// later step.
std::string Record(const std::string& json) { return Obfuscator::Encode(json); }

class UnusableRecord : public ::testing::TestWithParam<Unusable> {
protected:
    // Made before any store is installed, so that no first use loads the record unseen.
    void SetUp() override { PlayerData::CreateDefaultData(); }
    void TearDown() override {
        Prefs::Install(nullptr);
        PlayerData::CreateDefaultData();
    }
    testutil::TempDirectory _directory;
};

} // namespace

// A value that passes its check was written to be read: one the game cannot use starts the
// defaults too, but is kept beside the settings file and reported, as an unreadable file is.
TEST_P(UnusableRecord, StartsTheDefaultsKeepsTheFileAsideAndSaysWhyInOneLine) {
    const auto path = _directory.Path() / "prefs.json";
    Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(path));
    // Takes text that is already encoded, unlike SaveText, which is given plain JSON. The file is
    // read right after this with no Prefs::Save between, so the call itself must write to disk.
    StorageUtility::SaveToPrefs(PlayerData::JSON_DATA_KEY, GetParam().data);
    const std::string original = testutil::TempDirectory::ReadFile(path);

    // The next start reads the file afresh.
    Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(path));
    PlayerData::Instance() = Played();
    engine::ScopedLogCapture log;
    EXPECT_TRUE(PlayerData::Load(PlayerData::JSON_DATA_KEY));
    EXPECT_EQ(PlayerData::Instance().ToJson(), DEFAULT_JSON);

    std::vector<std::string> names = _directory.Names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "prefs.json");
    EXPECT_TRUE(names[1].starts_with("prefs.json.") && names[1].ends_with(".corrupt")) << names[1];
    EXPECT_EQ(testutil::TempDirectory::ReadFile(_directory.Path() / names[1]), original);
    EXPECT_EQ(testutil::TempDirectory::ReadFile(path), original) << "reading never writes";
    // One entry has to carry both the reason and the name of the copy; the checks below look for
    // the two in it.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
    EXPECT_TRUE(log.Contains(GetParam().problem)) << log.Entries()[0].message;
    EXPECT_TRUE(log.Contains(names[1])) << log.Entries()[0].message;

    // Every later start with the same file points at the same copy instead of making another.
    Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(path));
    // Nothing has been saved since, so the file still holds the same bad value and is rejected
    // again. The capture is still running, which makes this report the second entry.
    EXPECT_TRUE(PlayerData::Load(PlayerData::JSON_DATA_KEY));
    EXPECT_EQ(_directory.Names(), names);
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_NE(log.Entries()[1].message.find(names[1]), std::string::npos) << log.Entries()[1].message;
}

// The cases follow the order of decoding: Base64, JSON, object, member type, then range. The first
// has 24 characters, a valid length, so only the '*' is at fault. 2147483648 is one more than a
// 32-bit int can hold and must be reported as written, not wrapped to a negative number. Several
// cases pair a bad member with good coins, and the expected defaults show that one bad member
// discards the whole record.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, UnusableRecord,
    ::testing::Values(
        Unusable{"DataNotBase64", "eyJsZXZlbE51bWJlciI6OX0*", "not Base64"},
        Unusable{"DataDecodesToNonJson", Record("level 17"), "not JSON"},
        Unusable{"RecordNestedTooDeep",
                 Record("{\"levelNumber\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"coins\":1}"),
                 "not JSON"},
        Unusable{"RecordNotAnObject", Record("[17,12345]"), "not a JSON object"},
        Unusable{"LevelAsText", Record(R"({"coins":12345,"levelNumber":"17"})"), "levelNumber is not an integer"},
        Unusable{"FlagAsNumber", Record(R"({"coins":12345,"audioEnabled":0})"), "audioEnabled is not true or false"},
        Unusable{"CoinsBeyondAnInt", Record(R"({"coins":2147483648})"), "coins is 2147483648"},
        Unusable{"FractionalCoins", Record(R"({"coins":1.5})"), "coins is not an integer"},
        Unusable{"NegativeLevel", Record(R"({"levelNumber":-4,"coins":70})"), "levelNumber is -4, not 1 to 100000"},
        Unusable{"LevelZero", Record(R"({"levelNumber":0})"), "levelNumber is 0"},
        Unusable{"LevelPastTheLast", Record(R"({"levelNumber":100001})"), "levelNumber is 100001"},
        Unusable{"LargestIntLevel", Record(R"({"levelNumber":2147483647})"), "levelNumber is 2147483647"},
        Unusable{"LargestIntAttackLevel", Record(R"({"attackLevel":2147483647})"), "attackLevel is 2147483647"},
        Unusable{"DefenceLevelZero", Record(R"({"defenseLevel":0})"), "defenseLevel is 0"},
        Unusable{"NegativeCoins", Record(R"({"coins":-1})"), "coins is -1, not 0 to 999999999"},
        Unusable{"SkinIdAsText", Record(R"({"selectedSkinId":"x"})"), "selectedSkinId is not an integer"},
        Unusable{"FractionalSkinId", Record(R"({"selectedSkinId":1.5})"), "selectedSkinId is not an integer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDataTest, ValuesAtTheEndsOfTheirRangesLoad) {
    // Level and attack sit at the upper limit of 100000, coins at 999999999 and defense at the
    // lower limit of 1. The skin id of -7 shows that a negative id is accepted on loading.
    const std::string edges = R"({"levelNumber":100000,"coins":999999999,"attackLevel":100000,"defenseLevel":1,)"
                              R"("selectedSkinId":-7,"audioEnabled":true,"vibrationEnabled":true,"hasShownHints":false})";
    StorageUtility::SaveText(PlayerData::JSON_DATA_KEY, edges);
    engine::ScopedLogCapture log;
    ASSERT_TRUE(PlayerData::Load(PlayerData::JSON_DATA_KEY));
    // Equality with the input shows that values at the limits are neither clamped nor replaced.
    EXPECT_EQ(PlayerData::Instance().ToJson(), edges);
    EXPECT_TRUE(log.Entries().empty());
}
