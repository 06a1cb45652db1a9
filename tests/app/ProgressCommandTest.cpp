/*
 * Checks the binary's `progress` command against settings files of every condition the tests set
 * up: absent, saved by the game's own code, written with shell tools, damaged, or out of range.
 * The tests prepare prefs.json in a temporary directory, run the command there and compare its
 * output, its error line and the directory afterwards. The rule throughout is that looking at
 * progress leaves the disk as it was; only a real run of the game may set a bad record aside and
 * write a new one.
 */
#include "engine/platform/Json.h"
#include "engine/platform/JsonFileSettingsStore.h"
#include "engine/platform/Prefs.h"
#include "storage/PlayerData.h"
#include "storage/StorageData.h"
#include "storage/StorageUtility.h"
#include "tests/app/BinaryRunner.h"

#include <gtest/gtest.h>

using testutil::RunResult;
using testutil::TempDirectory;

namespace {

// The exact output for a new player, with the order of members fixed. The newline stands in an
// ordinary literal because \n in a raw string would be a backslash and a letter.
constexpr const char* DEFAULT_JSON = R"({"levelNumber":1,"coins":0,"attackLevel":1,"defenseLevel":1,)"
                                     R"("selectedSkinId":0,"audioEnabled":true,"vibrationEnabled":true,"hasShownHints":false})"
                                     "\n";

class ProgressCommand : public ::testing::Test {
protected:
    void SetUp() override {
        _binary = testutil::SpinbrawlBinary();
        if (_binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    }
    // The installed store and the player data are shared by the whole process, so both are reset
    // here, even when a failed ASSERT has cut a test short.
    void TearDown() override {
        engine::Prefs::Install(nullptr);
        PlayerData::CreateDefaultData();
    }

    // Asks for JSON by default. Passing {} gives an empty list, not the default argument, and so
    // selects the plain text form.
    RunResult Progress(std::vector<std::string> extra = {"--json"}) {
        std::vector<std::string> arguments{"progress", "--data-dir", _data.Path().string()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return testutil::Run(_binary, arguments);
    }

    /// Saves `record` the way the game does when it loses focus.
    void SaveAsTheGame(const PlayerData& record) {
        engine::Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(PrefsPath()));
        record.Save(PlayerData::JSON_DATA_KEY);
        // Takes the store away again, so this process no longer works on the file when the binary
        // reads it.
        engine::Prefs::Install(nullptr);
    }

    std::filesystem::path PrefsPath() const { return _data.Path() / "prefs.json"; }

    std::string _binary;
    TempDirectory _data;
};

// Every member set here differs from its default, so output that fell back to the defaults cannot
// pass for this record. vibrationEnabled is left alone.
PlayerData Played() {
    PlayerData record;
    record.levelNumber = 23;
    record.coins = 4096;
    record.attackLevel = 7;
    record.defenseLevel = 2;
    record.selectedSkinId = 5;
    record.audioEnabled = false;
    record.hasShownHints = true;
    return record;
}

} // namespace

TEST_F(ProgressCommand, FirstStartPrintsTheDefaultsAndWritesNothing) {
    RunResult json = Progress();
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(json.out, DEFAULT_JSON);
    EXPECT_EQ(json.err, "");

    RunResult text = Progress({});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_EQ(text.out,
              "levelNumber: 1\ncoins: 0\nattackLevel: 1\ndefenseLevel: 1\nselectedSkinId: 0\n"
              "audioEnabled: true\nvibrationEnabled: true\nhasShownHints: false\n");
    // After two runs the directory is still empty: neither form of the command created a settings
    // file.
    EXPECT_TRUE(_data.Names().empty());
}

TEST_F(ProgressCommand, PrintsTheRecordTheGameSaved) {
    SaveAsTheGame(Played());
    // The expected text comes from the same ToJson the game code uses, so the binary's JSON must
    // match it byte for byte.
    const std::string expected = Played().ToJson() + "\n";
    // --data-dir works before the command as well as after it.
    for (const auto& arguments : {std::vector<std::string>{"progress", "--data-dir", _data.Path().string(), "--json"},
                                  std::vector<std::string>{"--data-dir", _data.Path().string(), "progress", "--json"},
                                  std::vector<std::string>{"--data-dir=" + _data.Path().string(), "progress", "--json"}}) {
        RunResult run = testutil::Run(_binary, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
    RunResult text = Progress({});
    EXPECT_NE(text.out.find("levelNumber: 23\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("audioEnabled: false\n"), std::string::npos) << text.out;
}

// Builds the stored form without the game's code, so a change to the format fails here even if
// saving and loading still agree with each other.
TEST_F(ProgressCommand, AcceptsARecordWrittenByHandWithTheSystemTools) {
    const std::string record = R"({"levelNumber":8,"coins":99,"attackLevel":3,"defenseLevel":4,)"
                               R"("selectedSkinId":2,"audioEnabled":true,"vibrationEnabled":false,"hasShownHints":true})";
    // `data` is the record in base64, and `check` is the SHA-256 of that base64 text, not of the
    // record. -w0 matters because base64 otherwise breaks lines after 76 characters. The
    // backslashes pass three layers: C++ leaves two before each inner quote, printf turns them
    // into one, and that one escapes the quote inside the JSON string. The record stands in single
    // quotes, so it must not contain any.
    const std::string script = "set -e\n"
                               "data=$(printf '%s' '" + record + "' | base64 -w0)\n"
                               "check=$(printf '%s' \"$data\" | sha256sum | cut -d' ' -f1)\n"
                               "printf '{\"F_PLAYER\": \"{\\\\\"data\\\\\":\\\\\"%s\\\\\",\\\\\"check\\\\\":\\\\\"%s\\\\\"}\"}\\n' "
                               "\"$data\" \"$check\" > '" + PrefsPath().string() + "'\n";
    RunResult shell = testutil::Run("/bin/sh", {"-c", script});
    ASSERT_EQ(shell.exitCode, 0) << shell.err;

    RunResult run = Progress();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "") << "the hand-written file is valid settings";
    // The record lists its members in the order the command prints them, so the two texts can be
    // compared directly.
    EXPECT_EQ(run.out, record + "\n") << TempDirectory::ReadFile(PrefsPath());
}

TEST_F(ProgressCommand, OneChangedCharacterOfDataOrCheckPrintsTheDefaults) {
    for (const char* member : {"data", "check"}) {
        SCOPED_TRACE(member);
        // Saves a sound record again on each turn, so only one of the two members is damaged at a
        // time.
        SaveAsTheGame(Played());
        std::optional<engine::Json> file = engine::ParseJson(TempDirectory::ReadFile(PrefsPath()));
        ASSERT_TRUE(file);
        // The file has JSON inside JSON: the player entry is a string whose text is an object with
        // `data` and `check`. It has to be parsed twice here and dumped twice below.
        std::optional<engine::Json> envelope = engine::ParseJson((*file)[PlayerData::JSON_DATA_KEY].get<std::string>());
        ASSERT_TRUE(envelope);
        std::string value = (*envelope)[member].get<std::string>();
        // Puts 'a' in the middle, or 'b' if 'a' is already there, so the value always changes.
        // Both letters are valid in base64 and in hex, so the length and form stay right and only
        // the content is wrong.
        value[value.size() / 2] = value[value.size() / 2] == 'a' ? 'b' : 'a';
        (*envelope)[member] = value;
        (*file)[PlayerData::JSON_DATA_KEY] = envelope->dump();
        TempDirectory::WriteFile(PrefsPath(), file->dump());

        const std::string damaged = TempDirectory::ReadFile(PrefsPath());

        RunResult run = Progress();
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, DEFAULT_JSON);
        ASSERT_EQ(RunResult::Lines(run.err).size(), 1u) << run.err;
        EXPECT_NE(run.err.find("fails its check"), std::string::npos) << run.err;
        EXPECT_EQ(_data.Names(), std::vector<std::string>{"prefs.json"}) << "looking keeps nothing aside";
        // Compares with the damaged text, not the saved one: the command must not repair the file
        // either.
        EXPECT_EQ(TempDirectory::ReadFile(PrefsPath()), damaged);
    }
}

// Looking at progress changes nothing on the disk, however damaged the file: the game itself sets
// it aside when it starts.
TEST_F(ProgressCommand, UnusableSettingsFileIsReportedOnceAndLeftAsItIs) {
    // The first text is not JSON at all. The second is valid JSON, but its player entry is a
    // number where a string belongs.
    for (const std::string& damaged : {std::string("F_PLAYER=level 23\n"), std::string(R"({"F_PLAYER": 1.5})")}) {
        SCOPED_TRACE(damaged);
        TempDirectory::WriteFile(PrefsPath(), damaged);
        // Looks twice, because a first look that moved or rewrote the file would make the second
        // one differ.
        for (int look = 0; look < 2; ++look) {
            RunResult run = Progress();
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.out, DEFAULT_JSON);
            EXPECT_EQ(RunResult::Lines(run.err).size(), 1u) << run.err;
            EXPECT_NE(run.err.find("left"), std::string::npos) << run.err;
        }
        EXPECT_EQ(_data.Names(), std::vector<std::string>{"prefs.json"});
        EXPECT_EQ(TempDirectory::ReadFile(PrefsPath()), damaged);
    }
}

// A record with a correct check but values out of range, as anyone can write one: the game and the
// progress command start from the defaults without crashing and say so in one line; the game keeps
// the file aside once, however often it starts.
TEST_F(ProgressCommand, RecordOutOfRangeIsKeptAsideAndEveryStartUsesTheDefaults) {
    // The level and the attack level are out of range, while 70 coins is an ordinary amount. The
    // coins show later whether the record is dropped as a whole.
    const std::string record = R"({"levelNumber":-4,"coins":70,"attackLevel":2147483647,"defenseLevel":1,)"
                               R"("selectedSkinId":0,"audioEnabled":true,"vibrationEnabled":true,"hasShownHints":false})";
    engine::Prefs::Install(std::make_unique<engine::JsonFileSettingsStore>(PrefsPath()));
    // Stores the text directly instead of going through PlayerData, so the bad values reach the
    // file with a check that matches them.
    ASSERT_TRUE(StorageUtility::SaveText(PlayerData::JSON_DATA_KEY, record));
    engine::Prefs::Install(nullptr);
    const std::string original = TempDirectory::ReadFile(PrefsPath());

    // Lists the set-aside copies by the start and end of their names; the part between may vary.
    // It reads the directory anew on each call, so it can be used before and after the game runs.
    auto copies = [this] {
        std::vector<std::string> names;
        for (const std::string& name : _data.Names())
            if (name.starts_with("prefs.json.") && name.ends_with(".corrupt")) names.push_back(name);
        return names;
    };

    RunResult shown = Progress();
    EXPECT_EQ(shown.exitCode, 0);
    EXPECT_EQ(shown.out, DEFAULT_JSON);
    ASSERT_EQ(RunResult::Lines(shown.err).size(), 1u) << shown.err;
    // The message has to name the member and its value, which tells this case apart from a record
    // that fails its check.
    EXPECT_NE(shown.err.find("levelNumber is -4"), std::string::npos) << shown.err;
    EXPECT_TRUE(copies().empty()) << "printing progress keeps nothing aside";
    EXPECT_EQ(TempDirectory::ReadFile(PrefsPath()), original) << "printing progress never writes it";

    // The game itself starts on level 1, keeps the record aside and saves the defaults over it
    // when it stops.
    RunResult played = testutil::Run(_binary, {"--headless", "--seconds", "1", "--data-dir", _data.Path().string()});
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("headless: level 1,"), std::string::npos) << played.out;
    EXPECT_EQ(RunResult::Lines(played.err).size(), 1u) << played.err;
    std::vector<std::string> kept = copies();
    // Exactly one copy, and ASSERT because kept[0] is used from here on.
    ASSERT_EQ(kept.size(), 1u);
    // Other settings may have been saved before the record was read; the record is kept as it was.
    std::optional<engine::Json> copy = engine::ParseJson(TempDirectory::ReadFile(_data.Path() / kept[0]));
    ASSERT_TRUE(copy);
    EXPECT_EQ((*copy)[PlayerData::JSON_DATA_KEY], (*engine::ParseJson(original))[PlayerData::JSON_DATA_KEY]);
    // The single error line must tell the player the name of the copy that holds the old record.
    EXPECT_NE(played.err.find(kept[0]), std::string::npos) << played.err;

    RunResult after = Progress();
    std::optional<engine::Json> saved = engine::ParseJson(after.out);
    ASSERT_TRUE(saved) << after.out;
    EXPECT_EQ((*saved)["levelNumber"], 1);
    EXPECT_EQ((*saved)["attackLevel"], 1);
    // Zero and not 70: one bad member discards the whole record, and no good values are carried
    // over.
    EXPECT_EQ((*saved)["coins"], 0);
    EXPECT_EQ(after.err, "") << "the saved defaults are a usable record";
    // Looking at the new record adds no second copy.
    EXPECT_EQ(copies().size(), 1u);
}
