#pragma once
// The sound output of the process: one OpenAL device and context, opened on first use.
//
// Headless runs and tests mix in full but send the sound nowhere: sources play, advance and stop
// exactly as they would be heard, so what plays can be checked. A windowed run asks for the
// speakers with UseSpeakers() before the first sound. The environment variable SPINBRAWL_AUDIO
// overrides both:
//   "default"   the system's default output;
//   "null"      mixed to nowhere;
//   "wave:FILE" mixed into a WAV file, frame by frame as the game runs: the file holds each frame's
//               real seconds of sound however fast the run goes (a headless run goes far faster
//               than the clock), so every sound sits at the time the game played it.
// When no output can be opened the game runs silent: sources keep their clip, pitch and play
// count, but none of them is ever playing. Main thread only.
#include <cstdint>
#include <string>

namespace engine {

class AudioDevice {
public:
    /// The WAV file's format: CD-quality stereo.
    static constexpr int CAPTURE_SAMPLE_RATE = 44100;
    static constexpr int CAPTURE_CHANNELS = 2;

    /// The system's default output instead of none; only before the output is opened.
    static void UseSpeakers() { s_speakers = true; }
    /// Opens the output on the first call; true when there is one. Later calls only answer.
    static bool Open();
    static bool IsOpen() { return s_open; }
    /// The output's name as the device reports it; empty when silent.
    static const std::string& OutputName() { return s_outputName; }
    /// Counts the outputs opened so far: what was handed to an earlier one is gone from this one.
    static std::uint64_t Generation() { return s_generation; }

    /// The main loop calls this once per frame, before the frame's game code runs, with the frame's
    /// real seconds. Into a WAV file it mixes exactly those seconds of sound (the fractions of a
    /// sample carried on, so the file always holds the run's real time to the sample); the other
    /// outputs run on the clock and take no notice.
    static void Advance(double realSeconds);
    /// Frames of sound written to the WAV file so far; 0 for the other outputs.
    static std::int64_t CapturedFrames();

    /// The global pause: every source stops advancing (plays started meanwhile wait too) until
    /// the pause is lifted. A WAV file gets silence for the paused frames, so it keeps time.
    static void SetPaused(bool paused);
    static bool IsPaused() { return s_paused; }

    /// Closes the output (a WAV file is finished under its name) and forgets every setting, so that
    /// the next Open reads SPINBRAWL_AUDIO again. For tests; no source may outlive it (clips hand
    /// their samples to the new output when next played).
    static void Reset();

private:
    static void Close();

    static inline bool s_tried = false;
    static inline bool s_open = false;
    static inline bool s_paused = false;
    static inline bool s_speakers = false;
    static inline bool s_closeAtExit = false;
    static inline std::uint64_t s_generation = 0;
    static inline std::string s_outputName;
};

} // namespace engine
