// A replay file as spinbrawl --replay reads it (ReplayFile::Parse): a file anyone may hand over.
// Whatever it takes must be a recording the game can play (events it reads, durations in range)
// and must come out of a write and a read the same.
#include "app/ReplayFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<ReplayFile> file = ReplayFile::Parse(text, error);
    if (!file) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort(); // one line saying why
        return 0;
    }
    if (file->input.eventEnds.size() != file->input.FrameCount()) std::abort();
    if (!file->input.eventEnds.empty() && file->input.eventEnds.back() != file->input.events.size()) std::abort();
    for (double seconds : file->input.frameSeconds)
        if (!(seconds >= 0.0 && seconds <= 3600.0)) std::abort();
    const std::string written = file->ToText();
    std::string again;
    std::optional<ReplayFile> reread = ReplayFile::Parse(written, again);
    if (!reread || reread->ToText() != written) std::abort();
    return 0;
}
