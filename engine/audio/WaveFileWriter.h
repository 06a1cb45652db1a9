#pragma once
// A 16-bit PCM WAV file written as it is played: samples are appended as they are mixed, and the
// header's sizes are filled in when the file is finished. Until then the samples go to a temporary
// file beside the asked one, which only takes the asked name once it is complete, so a run that is
// killed never leaves a half file under that name (only the temporary, named after it, which the
// next recording to that name clears away).
#include <cstdint>
#include <string>

#include "engine/platform/AtomicFile.h"

namespace engine {

class WaveFileWriter {
public:
    WaveFileWriter() = default;
    ~WaveFileWriter() = default; ///< a file never finished is removed
    WaveFileWriter(const WaveFileWriter&) = delete;
    WaveFileWriter& operator=(const WaveFileWriter&) = delete;

    /// Starts a file of `channels` interleaved channels at `sampleRate` frames per second. On
    /// failure returns false with one line in `error` naming what failed; nothing is left behind.
    bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
    bool IsOpen() const { return _file.IsOpen(); }

    /// Appends `frames` frames of interleaved samples. Once a write fails (or the format's 4 GiB
    /// limit is reached) the rest is dropped and Finish reports it.
    void Append(const std::int16_t* samples, std::int64_t frames);
    std::int64_t Frames() const { return _frames; }

    /// Fills in the header, flushes the file to the disk and gives it its name. On failure returns
    /// false with `error` set and removes the temporary file (a file already under the name stays).
    bool Finish(std::string& error);

private:
    AtomicFile::Pending _file;
    std::string _path;
    int _sampleRate = 0;
    int _channels = 0;
    std::int64_t _frames = 0;
    std::string _failure; ///< the first write that failed, reported by Finish
};

} // namespace engine
