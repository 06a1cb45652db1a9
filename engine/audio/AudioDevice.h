#pragma once
// The sound output of the process: one OpenAL device and context, opened on first use.
//
// Headless runs and tests mix in full but send the sound nowhere: sources play, advance and stop
// exactly as they would be heard, so what plays can be checked. A windowed run asks for the
// speakers with UseSpeakers() before the first sound. The environment variable SPINBRAWL_AUDIO
// overrides both:
//   "default"   the system's default output;
//   "null"      mixed to nowhere;
//   "wave:FILE" mixed into a WAV file (to listen to a headless run afterwards).
// When no output can be opened the game runs silent: sources keep their clip, pitch and play
// count, but none of them is ever playing. Main thread only.
#include <string>

namespace engine {

class AudioDevice {
public:
    /// The system's default output instead of none; only before the output is opened.
    static void UseSpeakers() { s_speakers = true; }
    /// Opens the output on the first call; true when there is one. Later calls only answer.
    static bool Open();
    static bool IsOpen() { return s_open; }
    /// The output's name as the device reports it; empty when silent.
    static const std::string& OutputName() { return s_outputName; }

    /// The global pause: every source stops advancing (plays started meanwhile wait too) until
    /// the pause is lifted.
    static void SetPaused(bool paused);
    static bool IsPaused() { return s_paused; }

private:
    static void Close();

    static inline bool s_tried = false;
    static inline bool s_open = false;
    static inline bool s_paused = false;
    static inline bool s_speakers = false;
    static inline std::string s_outputName;
};

} // namespace engine
