/*
 * Turns a recorded attempt into JSON lines and back, refusing text that fails its checks of shape,
 * order or range. ToText writes the header, the frames and the end; Parse walks the same sequence,
 * hands the first line to ParseHeader and the event objects to ParseEvent, and gives a result once
 * the end line has been read. The two name tables serve both directions, so writer and reader
 * share one spelling. Write and Load add the disk access, and Load completes Parse's one-line
 * error with the path.
 */
#include "app/ReplayFile.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <variant>

#include "engine/platform/AppInfo.h"
#include "engine/platform/AtomicFile.h"

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::Json;

// Read both ways: NameOf finds the text for a kind, ParseEvent the kind for a text. Changing a
// name here makes recordings that hold the old one unreadable.
constexpr std::pair<InputEventType, const char*> EVENT_NAMES[] = {
    {InputEventType::PointerMove, "pointerMove"}, {InputEventType::PointerDown, "pointerDown"},
    {InputEventType::PointerUp, "pointerUp"},     {InputEventType::KeyDown, "keyDown"},
    {InputEventType::KeyUp, "keyUp"},
};

// Shared by ToString and ParseHeader; the error text in ParseHeader lists these names again and
// has to follow a change here.
constexpr std::pair<ReplayStart, const char*> START_NAMES[] = {
    {ReplayStart::Bot, "bot"}, {ReplayStart::Splash, "splash"}, {ReplayStart::Game, "game"}};

/// Screens a recording may name, pixels: as the window's --size takes them.
constexpr int MIN_SCREEN = 64;
// The error text in ParseHeader spells out 64 and 8192, so a changed limit must be changed there
// too.
constexpr int MAX_SCREEN = 8192;

const char* NameOf(InputEventType type) {
    for (const auto& [kind, name] : EVENT_NAMES)
        if (kind == type) return name;
    return "pointerMove";
}

// Decides which members an event has: pointer kinds carry x and y, the others a key. EventJson and
// ParseEvent both branch on it, which keeps the written and the read shape alike.
bool IsPointer(InputEventType type) {
    return type == InputEventType::PointerMove || type == InputEventType::PointerDown || type == InputEventType::PointerUp;
}

Json EventJson(const InputEvent& event) {
    Json json;
    json["type"] = NameOf(event.type);
    if (IsPointer(event.type)) {
        json["x"] = event.position.x;
        json["y"] = event.position.y;
        if (event.type != InputEventType::PointerMove) json["button"] = event.button;
    } else {
        json["key"] = static_cast<int>(event.key);
    }
    return json;
}

/// An integer member within [low, high], or nothing.
std::optional<int> IntMember(const Json& object, const char* name, int low, int high) {
    auto member = object.find(name);
    // A number written as 12.0 is a float to the JSON library, so it is refused although its value
    // is whole.
    if (member == object.end() || !member->is_number_integer()) return std::nullopt;
    // Compared in 64 bits before narrowing: 4294967297 is refused here, while a cast to a 32-bit
    // int first would have made it 1.
    const auto value = member->get<std::int64_t>();
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

/// A finite number member, or nothing.
std::optional<double> NumberMember(const Json& object, const char* name) {
    auto member = object.find(name);
    if (member == object.end() || !member->is_number()) return std::nullopt;
    const double value = member->get<double>();
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Gives up at the first member that is absent or out of range. Members the kind does not use, such
// as a button on a pointerMove, are ignored and leave the event's field at its default.
std::optional<InputEvent> ParseEvent(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    auto type = json.find("type");
    if (type == json.end() || !type->is_string()) return std::nullopt;
    InputEvent event;
    bool known = false;
    for (const auto& [kind, name] : EVENT_NAMES) {
        if (*type == name) {
            event.type = kind;
            known = true;
        }
    }
    if (!known) return std::nullopt;
    if (IsPointer(event.type)) {
        std::optional<double> x = NumberMember(json, "x");
        std::optional<double> y = NumberMember(json, "y");
        // The bound also keeps the narrowing to float harmless for whole pixels: a float holds
        // every integer up to 16777216 exactly, and 10000000 lies below that.
        if (!x || !y || std::fabs(*x) > 1e7 || std::fabs(*y) > 1e7) return std::nullopt;
        event.position = engine::Vector2(static_cast<float>(*x), static_cast<float>(*y));
        if (event.type != InputEventType::PointerMove) {
            std::optional<int> button = IntMember(json, "button", 0, 2);
            if (!button) return std::nullopt;
            event.button = *button;
        }
    } else {
        // The upper bound is one below Count, so the cast below gives a code inside the enum's
        // range; 0 is refused as well.
        std::optional<int> key = IntMember(json, "key", 1, static_cast<int>(engine::KeyCode::Count) - 1);
        if (!key) return std::nullopt;
        event.key = static_cast<engine::KeyCode>(*key);
    }
    return event;
}

/// The header's members into file; an error text, or empty.
std::string ParseHeader(const Json& header, ReplayFile& file, std::size_t& frames) {
    // The checks go from broad to narrow, so a foreign file is called no replay before its version
    // or level is looked at. Members are stored as they pass, which leaves file half filled after
    // an error; Parse then drops it.
    auto format = header.find("format");
    if (format == header.end() || *format != ReplayFile::FORMAT) return "it is not a spinbrawl replay";
    auto version = header.find("version");
    // Each test relies on the ones before it: version is dereferenced once it is known to be
    // present. The message uses dump, so a version of the wrong type is shown as it was written,
    // quotes included.
    if (version == header.end() || !version->is_number_integer() || *version != ReplayFile::VERSION)
        return "it is format version " + (version == header.end() ? std::string("(none)") : version->dump()) +
               "; this game reads version " + std::to_string(ReplayFile::VERSION);
    auto gameVersion = header.find("gameVersion");
    if (gameVersion == header.end() || !gameVersion->is_string()) return "its header names no game version";
    file.gameVersion = gameVersion->get<std::string>();
    // Compared for equality, so a recording from a newer or an older game is refused alike.
    if (file.gameVersion != engine::AppInfo::Version())
        return "it was recorded by spinbrawl " + file.gameVersion + ", and this is spinbrawl " +
               std::string(engine::AppInfo::Version()) + ", which may play it differently";
    std::optional<int> level = IntMember(header, "level", 1, 100000);
    if (!level) return "its level is not a whole number from 1 to 100000";
    file.level = *level;
    auto start = header.find("start");
    bool knownStart = false;
    for (const auto& [kind, name] : START_NAMES) {
        if (start != header.end() && *start == name) {
            file.start = kind;
            knownStart = true;
        }
    }
    if (!knownStart) return "its start is not bot, splash or game";
    auto screen = header.find("screen");
    if (screen == header.end() || !screen->is_array() || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
        !(*screen)[1].is_number_integer())
        return "its screen is not [width, height]";
    // Kept in 64 bits until the range is checked; the casts to int further down then cannot lose
    // anything.
    const auto width = (*screen)[0].get<std::int64_t>();
    const auto height = (*screen)[1].get<std::int64_t>();
    if (width < MIN_SCREEN || height < MIN_SCREEN || width > MAX_SCREEN || height > MAX_SCREEN)
        return "its screen is not from 64 to 8192 pixels each way";
    file.screenWidth = static_cast<int>(width);
    file.screenHeight = static_cast<int>(height);
    auto progress = header.find("progress");
    if (progress == header.end() || !progress->is_object()) return "its progress is not a JSON object";
    // Back to text, since the field holds the record as a string. Only its being an object is
    // checked here; whether it is a usable record is left to whoever loads it.
    file.progress = progress->dump();
    auto settings = header.find("settings");
    if (settings == header.end() || !settings->is_object()) return "its settings are not a JSON object";
    for (const auto& [key, value] : settings->items()) {
        // The stored values are strings or 32-bit integers, so a bool, a null, a float or a nested
        // value ends the parse with the key named.
        if (value.is_string()) {
            file.settings[key] = value.get<std::string>();
        } else if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX) {
            file.settings[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
        } else {
            return "its setting '" + key + "' is not a string or a 32-bit integer";
        }
    }
    // A negative count is not unsigned and is refused. The count goes out through frames because
    // ReplayFile has no field for it: Parse holds the lines that follow against it, and nothing is
    // allocated from it.
    auto count = header.find("frames");
    if (count == header.end() || !count->is_number_unsigned()) return "its frame count is not a whole number";
    frames = count->get<std::size_t>();
    return "";
}

} // namespace

const char* ToString(ReplayStart start) {
    for (const auto& [kind, name] : START_NAMES)
        if (kind == start) return name;
    return "bot";
}

std::string ReplayFile::ToText() const {
    std::string text;
    Json header;
    header["format"] = FORMAT;
    header["version"] = VERSION;
    header["gameVersion"] = gameVersion;
    header["level"] = level;
    header["start"] = ToString(start);
    header["screen"] = Json::array({screenWidth, screenHeight});
    // Embedded as an object rather than as quoted text, which is the form ParseHeader asks for.
    // Progress text that does not parse is written as an empty object.
    header["progress"] = engine::ParseJson(progress).value_or(Json::object());
    Json stored = Json::object();
    // The visitor assigns the held alternative itself, so a string stays a JSON string and an
    // integer a JSON number, and ParseHeader can tell them apart again.
    for (const auto& setting : settings)
        std::visit([&stored, &setting](const auto& v) { stored[setting.first] = v; }, setting.second);
    header["settings"] = std::move(stored);
    header["frames"] = input.FrameCount();
    // Without an indent, dump puts the object on one line and escapes line breaks inside strings,
    // so the added line break is the only one and Parse can split on it.
    text += header.dump() + "\n";
    for (std::size_t i = 0; i < input.FrameCount(); ++i) {
        Json frame;
        frame["frame"] = i + 1;
        frame["seconds"] = input.frameSeconds[i];
        const std::span<const engine::InputEvent> events = input.EventsOf(i);
        // Left out when empty; Parse takes an absent list as a frame without events.
        if (!events.empty()) {
            Json list = Json::array();
            for (const engine::InputEvent& event : events) list.push_back(EventJson(event));
            frame["events"] = std::move(list);
        }
        text += frame.dump() + "\n";
    }
    Json last;
    last["end"] = end;
    last["digest"] = digest;
    text += last.dump() + "\n";
    return text;
}

std::optional<ReplayFile> ReplayFile::Parse(std::string_view text, std::string& error) {
    ReplayFile file;
    std::size_t frames = 0;
    std::size_t lineNumber = 0;
    bool ended = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t stop = text.find('\n', at);
        const bool lastLine = stop == std::string_view::npos;
        if (lastLine) stop = text.size();
        const std::string_view line = text.substr(at, stop - at);
        at = stop + 1;
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // After the end line even a blank line is refused, so two recordings joined together do
        // not pass as the first one.
        if (ended) {
            if (line.empty() && lastLine) break;
            error = where + "there is more after the end";
            return std::nullopt;
        }
        // The first line is exempt, so a foreign file without line breaks is reported as no
        // replay. A lone valid header gets past this too and is caught after the loop as cut
        // short.
        if (lastLine && lineNumber > 1) {
            // A complete file ends with a line break; a last line without one was cut off.
            error = "it is cut short: " + where + "ends without its line break";
            return std::nullopt;
        }
        std::string problem;
        std::optional<Json> json = engine::ParseJson(line, &problem);
        if (!json || !json->is_object()) {
            error = lineNumber == 1 && !json ? "it is not a spinbrawl replay (" + problem + ")"
                                              : "it is damaged: " + where + (json ? "not a JSON object" : problem);
            return std::nullopt;
        }
        if (lineNumber == 1) {
            if (std::string bad = ParseHeader(*json, file, frames); !bad.empty()) {
                error = bad;
                return std::nullopt;
            }
            continue;
        }
        const std::size_t index = lineNumber - 2;
        if (index < frames) {
            auto frame = json->find("frame");
            std::optional<double> seconds = NumberMember(*json, "seconds");
            // The number must match the position, which catches a frame line that was lost,
            // doubled or swapped: after frame 4, a line saying 6 is reported as not frame 5.
            if (frame == json->end() || !frame->is_number_unsigned() || frame->get<std::size_t>() != index + 1) {
                error = "it is damaged: " + where + "is not frame " + std::to_string(index + 1);
                return std::nullopt;
            }
            if (!seconds || *seconds < 0.0 || *seconds > 3600.0) {
                error = "it is damaged: " + where + "its seconds are not a number from 0 to 3600";
                return std::nullopt;
            }
            if (auto events = json->find("events"); events != json->end()) {
                if (!events->is_array()) {
                    error = "it is damaged: " + where + "its events are not a list";
                    return std::nullopt;
                }
                for (const Json& item : *events) {
                    std::optional<engine::InputEvent> event = ParseEvent(item);
                    if (!event) {
                        error = "it is damaged: " + where + "event " + item.dump() + " is not one the game reads";
                        return std::nullopt;
                    }
                    // Events of all frames go into one list, and EndFrame below closes the frame
                    // they belong to, so they have to be added before that call.
                    file.input.events.push_back(*event);
                }
            }
            file.input.EndFrame(*seconds);
            continue;
        }
        auto digest = json->find("digest");
        auto end = json->find("end");
        // Only the digest's length is checked here, not that its characters are hex digits.
        if (digest == json->end() || !digest->is_string() || digest->get<std::string>().size() != 64 ||
            end == json->end() || !end->is_object()) {
            error = "it is damaged: " + where + "is not the end line with the digest";
            return std::nullopt;
        }
        file.digest = digest->get<std::string>();
        file.end = *end;
        ended = true;
    }
    if (lineNumber == 0) {
        error = "it is empty";
        return std::nullopt;
    }
    // Reached when the lines run out early, either among the frames or just before the end line;
    // in the second case both numbers in the message are equal.
    if (!ended) {
        error = "it is cut short: it ends after frame " + std::to_string(file.input.FrameCount()) + " of " +
                std::to_string(frames) + ", without its digest";
        return std::nullopt;
    }
    return file;
}

bool ReplayFile::Write(const std::filesystem::path& path, std::string& error) const {
    return engine::AtomicFile::Write(path, ToText(), error, engine::AtomicFile::Readers::Anyone);
}

std::optional<ReplayFile> ReplayFile::Load(const std::filesystem::path& path, std::string& error) {
    std::error_code code;
    std::ifstream stream;
    // The error code overload does not throw, and a directory or a missing path leaves the stream
    // closed, which the test below reports.
    if (std::filesystem::is_regular_file(path, code)) stream.open(path, std::ios::binary);
    std::ostringstream bytes;
    if (stream.is_open()) bytes << stream.rdbuf();
    // Tests the file's stream, not bytes: copying an empty file sets the fail bit on bytes, and
    // such a file should reach Parse to be reported as empty.
    if (!stream.is_open() || stream.bad()) {
        error = "cannot read the replay '" + path.string() + "'";
        return std::nullopt;
    }
    std::optional<ReplayFile> file = Parse(bytes.str(), error);
    if (!file) error = "the replay '" + path.string() + "' is refused: " + error;
    return file;
}
