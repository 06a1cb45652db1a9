#pragma once
// spinbrawl --record FILE: keeps what reaches the game of one attempt (see ReplayFile for the
// file) and writes it when the run ends, with the digest of the game state at the end.
//
// The order matters: make the recorder once the progress the attempt starts from is in place and
// before anything of the run is built (the services count the launch in the stored settings);
// attach it once the run is built and before its first frame; watch after every frame.
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/AttemptScore.h"
#include "app/ReplayFile.h"
#include "engine/input/RecordingInputSource.h"

namespace engine {
class Runtime;
}

class ReplayRecorder {
public:
    /// Takes the player's record (at level) and the stored settings as they are now.
    ReplayRecorder(std::string path, ReplayStart start, int level);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Puts itself between the current input system and its source. The runtime and that source
    /// must outlive the recording's frames.
    void Attach(engine::Runtime& runtime);
    void AfterFrame();
    /// Writes the file; prints one line on out when written, on err when not (then false).
    bool Finish(std::ostream& out, std::ostream& err);

private:
    std::string _path;
    ReplayFile _file;
    std::unique_ptr<engine::RecordingInputSource> _source;
    std::optional<AttemptScore> _score;
};
