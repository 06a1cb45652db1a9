// Recordings of attempts and their replays: the file read back exactly, damaged files refused in
// one line, and the real binary recording the bot and playing its attempt again without it.
#include "app/ReplayFile.h"
#include "engine/platform/AppInfo.h"
#include "tests/app/BinaryRunner.h"
#include "tests/app/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using testutil::RunResult;
using testutil::TempDirectory;

namespace {

// Leaves the event's key as InputEvent sets it by default, so key events are built by hand in
// SampleRecording instead.
engine::InputEvent Pointer(engine::InputEventType type, float x, float y, int button = 0) {
    engine::InputEvent event;
    event.type = type;
    event.position = engine::Vector2(x, y);
    event.button = button;
    return event;
}

/// A short recording with every kind of event and durations that print with many digits.
ReplayFile SampleRecording() {
    ReplayFile file;
    // The running game's own version, because a recording from another version is refused before
    // its frames could be compared.
    file.gameVersion = std::string(engine::AppInfo::Version());
    file.level = 7;
    file.start = ReplayStart::Splash;
    file.screenWidth = 540;
    file.screenHeight = 960;
    file.progress = R"({"levelNumber":7,"coins":120,"attackLevel":3})";
    file.settings["LAUNCH_COUNT"] = std::int32_t{4};
    file.settings["VERSION"] = std::string("1.0.0");
    using engine::InputEventType;
    // In binary, 0.1 + 0.2 is not the double nearest to 0.3 but 0.30000000000000004, so a writer
    // that rounds to fewer than 17 digits loses the last bit. No event was pushed before this
    // call, so the first frame also covers a frame without input.
    file.input.EndFrame(0.1 + 0.2);
    file.input.events.push_back(Pointer(InputEventType::PointerDown, 270.25f, 336.1f));
    // 271/3 has no exact float, which makes this position, too, depend on enough digits being
    // written.
    file.input.events.push_back(Pointer(InputEventType::PointerMove, 271.0f / 3.0f, 496.7f));
    file.input.EndFrame(1.0 / 60.0);
    file.input.EndFrame(1.0 / 7.0);
    engine::InputEvent key;
    key.type = InputEventType::KeyDown;
    key.key = engine::KeyCode::Space;
    file.input.events.push_back(key);
    key.type = InputEventType::KeyUp;
    file.input.events.push_back(key);
    // Button 2 is what the ButtonOutOfRange case finds and turns into 9; another number here would
    // leave that case nothing to replace.
    file.input.events.push_back(Pointer(InputEventType::PointerUp, 1.0e-3f, 959.9f, 2));
    file.input.EndFrame(0.0);
    file.end = {{"result", "won"}};
    file.digest = std::string(64, 'a');
    return file;
}

// Positions are compared by their bytes, since == would let 0.0 pass for -0.0 and a replay has to
// feed the game exactly what was recorded.
bool SameEvent(const engine::InputEvent& a, const engine::InputEvent& b) {
    return a.type == b.type && std::memcmp(&a.position.x, &b.position.x, sizeof(float)) == 0 &&
           std::memcmp(&a.position.y, &b.position.y, sizeof(float)) == 0 && a.button == b.button && a.key == b.key;
}

} // namespace

TEST(ReplayFile, ReadsBackEveryFrameToTheLastBit) {
    const ReplayFile written = SampleRecording();
    std::string error;
    std::optional<ReplayFile> read = ReplayFile::Parse(written.ToText(), error);
    // Stops here on a refusal, as the lines below dereference the optional.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->level, 7);
    EXPECT_EQ(read->start, ReplayStart::Splash);
    EXPECT_EQ(read->screenWidth, 540);
    EXPECT_EQ(read->screenHeight, 960);
    EXPECT_EQ(read->progress, written.progress);
    EXPECT_EQ(read->settings, written.settings);
    EXPECT_EQ(read->digest, written.digest);
    // Fatal on a difference, because the loop indexes both recordings by the written one's frame
    // count. The event counts inside the loop are asserted for the same reason.
    ASSERT_EQ(read->input.FrameCount(), written.input.FrameCount());
    for (std::size_t i = 0; i < written.input.FrameCount(); ++i) {
        EXPECT_EQ(std::memcmp(&read->input.frameSeconds[i], &written.input.frameSeconds[i], sizeof(double)), 0) << "frame " << i;
        ASSERT_EQ(read->input.EventsOf(i).size(), written.input.EventsOf(i).size()) << "frame " << i;
        for (std::size_t e = 0; e < written.input.EventsOf(i).size(); ++e)
            EXPECT_TRUE(SameEvent(read->input.EventsOf(i)[e], written.input.EventsOf(i)[e])) << "frame " << i << " event " << e;
    }
}

namespace {

// One way to spoil a good recording. The damage is a plain function pointer, so a case can be a
// named function such as WithoutTheEnd or a lambda that captures nothing.
struct DamagedFile {
    // Becomes the end of the test's name, so it must be unique among the cases and hold just
    // letters and digits.
    const char* name;
    std::string (*damage)(std::string text);
    const char* says; ///< what the refusal must say
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }

// Changes the first match and no later one. When nothing matches, the text comes back whole, so a
// case whose pattern no longer fits the format shows up as a failure: the undamaged recording is
// accepted where a refusal is expected.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

/// Without the last line (the end with the digest).
std::string WithoutTheEnd(std::string text) {
    // The final newline goes first so that rfind finds the one before the last line: "a\nb\n"
    // becomes "a\nb", the newline is at 1, and the first two characters, "a\n", stay. A text of a
    // single line becomes empty, as npos + 1 wraps to 0. The text must not be empty to begin with.
    text.pop_back();
    return text.substr(0, text.rfind('\n') + 1);
}

class DamagedReplayFile : public ::testing::TestWithParam<DamagedFile> {};

} // namespace

// Checks three things for each damage: Parse gives nothing, the error holds the expected words,
// and it has no line break, so the game can print it as one line.
TEST_P(DamagedReplayFile, IsRefusedSayingWhy) {
    std::string error;
    const std::string text = GetParam().damage(SampleRecording().ToText());
    EXPECT_FALSE(ReplayFile::Parse(text, error)) << text;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedReplayFile,
    ::testing::Values(
        DamagedFile{"Empty", [](std::string) { return std::string(); }, "it is empty"},
        DamagedFile{"NotJson", [](std::string) { return std::string("hello\n"); }, "not a spinbrawl replay"},
        DamagedFile{"AnotherFormat", [](std::string t) { return Replace(t, "spinbrawl-replay", "spinbrawl-movie"); },
                    "not a spinbrawl replay"},
        DamagedFile{"AnotherFormatVersion", [](std::string t) { return Replace(t, "\"version\":1", "\"version\":2"); },
                    "format version 2; this game reads version 1"},
        DamagedFile{"AnotherGameVersion",
                    [](std::string t) { return Replace(t, "\"gameVersion\":\"", "\"gameVersion\":\"0.0.0-other"); },
                    "recorded by spinbrawl 0.0.0-other"},
        DamagedFile{"WithoutItsDigest", WithoutTheEnd, "cut short: it ends after frame 4 of 4, without its digest"},
        DamagedFile{"WithoutItsLastFrames",
                    [](std::string t) { return WithoutTheEnd(WithoutTheEnd(WithoutTheEnd(t))); },
                    "cut short: it ends after frame 2 of 4"},
        DamagedFile{"CutInsideALine", [](std::string t) { return t.substr(0, t.size() - 10); }, "cut short: line 6"},
        DamagedFile{"BrokenFrameLine", [](std::string t) { return Replace(t, "{\"frame\":2,", "{\"frame\":2,,"); },
                    "damaged: line 3"},
        DamagedFile{"FramesOutOfOrder", [](std::string t) { return Replace(t, "{\"frame\":2,", "{\"frame\":3,"); },
                    "line 3: is not frame 2"},
        DamagedFile{"UnknownEvent", [](std::string t) { return Replace(t, "pointerMove", "pinch"); },
                    "is not one the game reads"},
        DamagedFile{"ButtonOutOfRange", [](std::string t) { return Replace(t, "\"button\":2", "\"button\":9"); },
                    "is not one the game reads"},
        DamagedFile{"MoreAfterTheEnd", [](std::string t) { return t + "{}\n"; }, "more after the end"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

/// The level the bot's recorded attempt plays: a short one, so the suite stays quick with the
/// sanitizers on (longer levels replay the same way; they only take longer).
constexpr const char* RECORDED_LEVEL = "2";

/// The bot records one attempt once for the whole suite; each test replays its own copy.
class BotRecording : public ::testing::Test {
protected:
    // GoogleTest runs this once before the suite's first test. Without a binary it returns early
    // and leaves s_data null; SetUp then skips each test before anything uses it.
    static void SetUpTestSuite() {
        s_binary = testutil::SpinbrawlBinary();
        if (s_binary.empty()) return;
        s_data = new TempDirectory;
        // The range "2-2" makes the bot play a single level. The recording and the player's data
        // lie side by side in one temporary directory, so later tests can look at the progress
        // this run saved.
        s_record = testutil::Run(s_binary, {"--headless", "--bot", "--levels", std::string(RECORDED_LEVEL) + "-" + RECORDED_LEVEL,
                                            "--record", (s_data->Path() / "attempt.jsonl").string(), "--data-dir",
                                            (s_data->Path() / "player").string()});
        s_text = TempDirectory::ReadFile(s_data->Path() / "attempt.jsonl");
    }
    static void TearDownTestSuite() {
        // Deleting null is harmless, which covers the run without a binary.
        delete s_data;
        s_data = nullptr;
    }
    void SetUp() override {
        if (s_binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
        // A failed assertion in SetUp keeps the test's body from running, so no test works on the
        // text of a recording that failed.
        ASSERT_EQ(s_record.exitCode, 0) << s_record.err;
    }
    /// Replays text from a file of this test's own, with the player's data directory as the
    /// default one, where a replay must not write.
    RunResult Replay(const std::string& text) {
        // GoogleTest builds a new fixture object for each test, so _own is a fresh directory and
        // an edited copy cannot reach another test. Within one test, a second call overwrites the
        // first file.
        const std::filesystem::path path = _own.Path() / "replay.jsonl";
        TempDirectory::WriteFile(path, text);
        return testutil::Run(s_binary, {"--headless", "--replay", path.string()},
                             {"SPINBRAWL_DATA_DIR=" + (s_data->Path() / "player").string()});
    }

    static inline std::string s_binary;
    static inline TempDirectory* s_data = nullptr;
    static inline RunResult s_record;
    static inline std::string s_text;
    TempDirectory _own;
};

} // namespace

TEST_F(BotRecording, ItsReplayWithoutTheBotEndsInTheSameStateAndLeavesTheProgressAlone) {
    const std::vector<std::string> lines = RunResult::Lines(s_record.out);
    ASSERT_EQ(lines.size(), 3u) << s_record.out;
    EXPECT_EQ(lines[2], "bot: 1/1 levels won") << s_record.out;
    const std::string& record = lines[1];
    const std::size_t digestAt = record.find(" frames, digest ");
    // The 16 is the length of " frames, digest ", the 64 the digest's and the 1 the closing
    // bracket's. Checking the whole size proves that the digest is the last thing on the line
    // before it is cut out below.
    ASSERT_TRUE(record.starts_with("record: ") && record.find("(level 2, won, ") != std::string::npos &&
                digestAt != std::string::npos && record.size() == digestAt + 16 + 64 + 1 && record.ends_with(")"))
        << record;
    const std::string digest = record.substr(digestAt + 16, 64);
    // Read before the replay runs, to be compared with the same file afterwards.
    const std::string progress = TempDirectory::ReadFile(s_data->Path() / "player" / "prefs.json");

    RunResult replay = Replay(s_text);
    EXPECT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.err, "");
    const std::string expected = "replay: digest matches: level 2, won, ";
    EXPECT_TRUE(replay.out.starts_with(expected)) << replay.out;
    EXPECT_NE(replay.out.find(digest), std::string::npos) << replay.out;
    EXPECT_EQ(TempDirectory::ReadFile(s_data->Path() / "player" / "prefs.json"), progress);
}

TEST_F(BotRecording, OnePointerEventMovedEndsInAnotherState) {
    // The press that starts the bot's second drag, a quarter of the screen to the side: the hero
    // steers elsewhere from there on.
    std::string text = s_text;
    std::size_t press = text.find("\"pointerDown\"");
    ASSERT_NE(press, std::string::npos);
    // Searching from press + 1 steps past the first press, which would otherwise be found again.
    press = text.find("\"pointerDown\"", press + 1);
    ASSERT_NE(press, std::string::npos);
    // The 4 skips the characters of "x": with its quotes and colon, so x is where the number
    // begins. It ends at the next comma, which relies on another field following it.
    const std::size_t x = text.find("\"x\":", press) + 4;
    const std::size_t comma = text.find(',', x);
    const double moved = std::stod(text.substr(x, comma - x)) + 135.0;
    // to_string writes six decimals, so an x of 270.25 becomes 405.250000: still a valid number,
    // and the file still parses. The run has to fail on the final state, not on the file.
    text.replace(x, comma - x, std::to_string(moved));

    RunResult replay = Replay(text);
    EXPECT_EQ(replay.exitCode, 1) << replay.out;
    ASSERT_EQ(RunResult::Lines(replay.err).size(), 1u) << replay.err;
    EXPECT_TRUE(replay.err.starts_with("spinbrawl: replay mismatch: ")) << replay.err;
    EXPECT_EQ(replay.out, "");
}

TEST_F(BotRecording, ACutOrDamagedRecordingIsRefusedInOneLine) {
    // Starting the search at size - 2 passes over the final newline, so the cut falls after the
    // last line but one.
    const std::string withoutTheEnd = s_text.substr(0, s_text.rfind('\n', s_text.size() - 2) + 1);
    const std::string damaged = Replace(s_text, "{\"frame\":5,", "{\"frame\":5,\"seconds\":");
    const std::string otherVersion = Replace(s_text, "\"version\":1", "\"version\":7");
    // The file stays well formed; what is wrong is that its progress no longer agrees with the
    // level it says it recorded.
    const std::string otherLevel = Replace(s_text, "\"progress\":{\"levelNumber\":2,", "\"progress\":{\"levelNumber\":5,");
    // Relies on the bot's attempt starting with no coins. With another amount nothing would be
    // replaced and the replay would succeed, failing the exit code check.
    const std::string debt = Replace(s_text, "\"coins\":0,", "\"coins\":-5,");
    const std::pair<std::string, std::string> cases[] = {
        {withoutTheEnd, "is refused: it is cut short"},
        {otherLevel, "is refused: its progress is at level 5, not at its level 2"},
        {debt, "is refused: its progress cannot be used: coins is -5"},
        {damaged, "is refused: it is damaged: line 6"},
        {otherVersion, "is refused: it is format version 7"},
    };
    for (const auto& [text, says] : cases) {
        RunResult replay = Replay(text);
        EXPECT_EQ(replay.exitCode, 1) << says;
        ASSERT_EQ(RunResult::Lines(replay.err).size(), 1u) << replay.err;
        EXPECT_TRUE(replay.err.starts_with("spinbrawl: the replay '")) << replay.err;
        EXPECT_NE(replay.err.find(says), std::string::npos) << replay.err;
    }
    // Runs the binary directly, because Replay would first write the file that has to be absent
    // here.
    RunResult missing = testutil::Run(s_binary, {"--headless", "--replay", (_own.Path() / "none.jsonl").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "spinbrawl: cannot read the replay '" + (_own.Path() / "none.jsonl").string() + "'\n");
}

TEST(WindowRecording, APersonsPlayAtTheWindowsOwnPaceReplaysHeadlessAndToAPicture) {
    const std::string binary = testutil::SpinbrawlBinary();
    if (binary.empty()) GTEST_SKIP() << "SPINBRAWL_BIN is not set";
    if (!testutil::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed, so there is no display to draw on";
    TempDirectory data;
    const std::string recording = (data.Path() / "window.jsonl").string();
    const std::vector<std::string> environment = {"SPINBRAWL_DATA_DIR=" + (data.Path() / "player").string(),
                                                  "SPINBRAWL_AUDIO=null"};
    // Frames last what the window's clock says, not a fixed 1/60 s: the replay takes them as recorded.
    const RunResult record =
        testutil::RunGameOnVirtualDisplay(binary, {"--level", "3", "--seconds", "1.5", "--record", recording}, environment, 120);
    // Both replays below need this recording, so a failed run ends the test.
    ASSERT_EQ(record.exitCode, 0) << record.out << record.err;
    EXPECT_NE(record.out.find("record: " + recording + " (level 3, not won, "), std::string::npos) << record.out;

    // The first of two replays of the same file: this one without a window, the next one drawing.
    // Both must reach the recorded digest, so drawing may not change the outcome.
    const RunResult headless = testutil::Run(binary, {"--headless", "--replay", recording}, environment);
    EXPECT_EQ(headless.exitCode, 0) << headless.err;
    EXPECT_TRUE(headless.out.starts_with("replay: digest matches: level 3, not won, ")) << headless.out;

    const std::string picture = (data.Path() / "replay.png").string();
    const RunResult shown =
        testutil::RunGameOnVirtualDisplay(binary, {"--replay", recording, "--screenshot", picture}, environment, 120);
    EXPECT_EQ(shown.exitCode, 0) << shown.out << shown.err;
    EXPECT_NE(shown.out.find("screenshot: " + picture), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("replay: digest matches"), std::string::npos) << shown.out;
    // file_size throws when the picture does not exist, which fails the test as well; the bound
    // rules out an empty or barely started file.
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
}
