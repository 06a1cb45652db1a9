#pragma once
// A recorded attempt: everything a replay needs to play it again exactly, and the digest of the
// game's state at its end to check that it did.
//
// The file is JSON lines, UTF-8, one JSON object a line:
//   line 1, the header:
//     {"format":"spinbrawl-replay","version":1,"gameVersion":"1.4.0","level":12,"start":"bot",
//      "screen":[540,960],"progress":{...},"settings":{...},"frames":1234}
//     start: how the run began: "bot" (the headless bot's session), "splash" (a person at the
//       window, through the splash scene) or "game" (straight into the game scene).
//     screen: the screen's width and height in pixels (pointer positions are in its pixels).
//     progress: the player's record the attempt started from, as the game stores it.
//     settings: the other stored settings at the start, key to string or integer.
//     frames: how many frame lines follow.
//   lines 2 to frames + 1, one per frame, in order:
//     {"frame":1,"seconds":0.016666666666666666,"events":[...]}
//     frame: counts from 1; seconds: the frame's real duration as the main loop was given it,
//     printed so that it reads back to the same double; events (left out when there are none):
//     what the input source reported at the frame's start, in order, each one of
//       {"type":"pointerDown"|"pointerUp","x":270,"y":336,"button":0}
//       {"type":"pointerMove","x":270,"y":496}   (x, y: pixels, origin bottom-left)
//       {"type":"keyDown"|"keyUp","key":38}       (key: the game's key code number)
//   the last line, the end:
//     {"end":{"result":"won","gameSeconds":...,...},"digest":"<64 hex digits>"}
//     end: the attempt's score for people to read; digest: SHA-256 of the game state's canonical
//     text at the end (AttemptScore). A file without it was cut short and is refused.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/InputRecording.h"
#include "engine/platform/Json.h"
#include "engine/platform/MemorySettingsStore.h"

enum class ReplayStart { Bot, Splash, Game };

struct ReplayFile {
    static constexpr const char* FORMAT = "spinbrawl-replay";
    static constexpr int VERSION = 1;

    std::string gameVersion; ///< engine::AppInfo::Version() of the recording game
    int level = 1;
    ReplayStart start = ReplayStart::Bot;
    int screenWidth = 0; ///< pixels
    int screenHeight = 0;
    std::string progress; ///< PlayerData::ToJson() of the record the attempt started from
    engine::MemorySettingsStore::Values settings;
    engine::InputRecording input;
    engine::Json end = engine::Json::object(); ///< the score at the end, for people
    std::string digest;

    /// The whole file's text.
    std::string ToText() const;
    /// Reads a file's text. Nothing, with error set to one line (without the file's name), when it
    /// is not JSON lines, not a replay, of another format version or another game version, cut
    /// short, or holds a value outside its range.
    static std::optional<ReplayFile> Parse(std::string_view text, std::string& error);

    /// Writes the file atomically (readable as any file of the user's). False with error set when not.
    bool Write(const std::filesystem::path& path, std::string& error) const;
    /// Reads and parses path; error names the file.
    static std::optional<ReplayFile> Load(const std::filesystem::path& path, std::string& error);
};

const char* ToString(ReplayStart start);
