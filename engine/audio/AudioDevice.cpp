#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/WaveFileWriter.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

ALCdevice* s_device = nullptr;
ALCcontext* s_context = nullptr;
LPALCDEVICEPAUSESOFT s_pauseDevice = nullptr;
LPALCDEVICERESUMESOFT s_resumeDevice = nullptr;

// A WAV output: a device that mixes only when asked, and the file its sound goes into.
struct Capture {
    LPALCRENDERSAMPLESSOFT render = nullptr;
    WaveFileWriter file;
    double seconds = 0.0;     ///< real time the file is to hold
    std::int64_t frames = 0;  ///< frames mixed into it so far
};
Capture* s_capture = nullptr;

// Mixed a piece at a time through one buffer made with the program: a frame allocates nothing.
constexpr int CHUNK_FRAMES = 1024;
std::array<std::int16_t, static_cast<std::size_t>(CHUNK_FRAMES) * AudioDevice::CAPTURE_CHANNELS> s_chunk{};

enum class Output { Device, Wave, Unknown };

// The sound libraries print their own diagnostics on standard error, a dozen lines on a machine
// without a sound card, where the game says in one line that it plays silent. Their own settings
// (ALSOFT_LOGLEVEL) still win when the player sets them.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void SilenceLibraryChatter() {
    setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
    // The ALSA library is loaded on demand by the sound library; loading it first lets its error
    // printer be replaced. The handle stays open so the replacement holds for the process.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) return;
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetErrorHandler = int (*)(ErrorHandler);
    const auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) set(&IgnoreAlsaMessage);
}

// The library reads its driver choice once, at its first call, so this runs before any.
Output ChooseOutput(bool speakers, std::string& wavePath) {
    const char* setting = std::getenv("SPINBRAWL_AUDIO");
    const std::string_view choice = setting != nullptr && *setting != '\0' ? setting : speakers ? "default" : "null";
    if (choice == "default") {
        SilenceLibraryChatter();
        return Output::Device;
    }
    if (choice == "null") {
        setenv("ALSOFT_DRIVERS", "null", 1);
        return Output::Device;
    }
    constexpr std::string_view WAVE_PREFIX = "wave:";
    if (choice.substr(0, WAVE_PREFIX.size()) == WAVE_PREFIX) {
        wavePath = std::string(choice.substr(WAVE_PREFIX.size()));
        if (wavePath.empty()) {
            Log::Error("SPINBRAWL_AUDIO: wave needs a file name, as in wave:out.wav; playing silent");
            return Output::Unknown;
        }
        // The file's sound is mixed here, not by a driver: keep the library off the sound server.
        setenv("ALSOFT_DRIVERS", "null", 1);
        return Output::Wave;
    }
    Log::Error("SPINBRAWL_AUDIO: unknown output '", choice, "' (default, null or wave:FILE); playing silent");
    return Output::Unknown;
}

// A device that mixes only when the game asks, in the file's format.
ALCdevice* OpenCaptureDevice(LPALCRENDERSAMPLESSOFT& render) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        Log::Error("SPINBRAWL_AUDIO: this sound library cannot mix into a file; playing silent");
        return nullptr;
    }
    const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto supported =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open != nullptr && supported != nullptr && render != nullptr ? open(nullptr) : nullptr;
    if (device == nullptr) {
        Log::Error("SPINBRAWL_AUDIO: the sound library gave no device to mix into a file; playing silent");
        return nullptr;
    }
    if (supported(device, AudioDevice::CAPTURE_SAMPLE_RATE, ALC_STEREO_SOFT, ALC_SHORT_SOFT) != ALC_TRUE) {
        Log::Error("SPINBRAWL_AUDIO: the sound library cannot mix 16-bit stereo at ", AudioDevice::CAPTURE_SAMPLE_RATE,
                   " Hz; playing silent");
        alcCloseDevice(device);
        return nullptr;
    }
    return device;
}

void WriteCapture(std::int64_t frames, bool silent) {
    while (frames > 0) {
        const int count = static_cast<int>(std::min<std::int64_t>(frames, CHUNK_FRAMES));
        if (silent)
            std::fill_n(s_chunk.begin(), static_cast<std::size_t>(count) * AudioDevice::CAPTURE_CHANNELS, std::int16_t{0});
        else
            s_capture->render(s_device, s_chunk.data(), count);
        s_capture->file.Append(s_chunk.data(), count);
        s_capture->frames += count;
        frames -= count;
    }
}

// Brings the file to s_capture->seconds of real time. Under the pause the sources stand still and
// the file gets silence, as the speakers would.
void CatchUpCapture(bool silent) {
    const auto target = static_cast<std::int64_t>(std::llround(s_capture->seconds * AudioDevice::CAPTURE_SAMPLE_RATE));
    WriteCapture(target - s_capture->frames, silent);
}

} // namespace

bool AudioDevice::Open() {
    if (s_tried) return s_open;
    s_tried = true;
    std::string wavePath;
    const Output output = ChooseOutput(s_speakers, wavePath);
    if (output == Output::Unknown) return false;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    s_device = output == Output::Wave ? OpenCaptureDevice(render) : alcOpenDevice(nullptr);
    if (s_device == nullptr) {
        if (output == Output::Device) Log::Warning("No sound output could be opened; playing silent");
        return false;
    }
    if (output == Output::Wave) {
        const ALCint attributes[] = {ALC_FREQUENCY, CAPTURE_SAMPLE_RATE, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, 0};
        s_context = alcCreateContext(s_device, attributes);
    } else {
        s_context = alcCreateContext(s_device, nullptr);
    }
    if (s_context == nullptr || alcMakeContextCurrent(s_context) == ALC_FALSE) {
        Log::Warning("The sound output refused a context; playing silent");
        if (s_context != nullptr) alcDestroyContext(s_context);
        alcCloseDevice(s_device);
        s_context = nullptr;
        s_device = nullptr;
        return false;
    }
    if (output == Output::Wave) {
        auto capture = std::make_unique<Capture>();
        std::string error;
        if (!capture->file.Open(wavePath, CAPTURE_SAMPLE_RATE, CAPTURE_CHANNELS, error)) {
            Log::Error("SPINBRAWL_AUDIO: ", error, "; playing silent");
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(s_context);
            alcCloseDevice(s_device);
            s_context = nullptr;
            s_device = nullptr;
            return false;
        }
        capture->render = render;
        s_capture = capture.release();
        s_outputName = "wave:" + wavePath;
        // Nothing sounded before the output existed: the file starts with that much silence, so it
        // keeps the run's time from its first frame.
        s_capture->seconds = std::max(0.0, Time::RealTimeAsDouble());
        CatchUpCapture(/*silent=*/true);
    } else {
        if (alcIsExtensionPresent(s_device, "ALC_SOFT_pause_device") == ALC_TRUE) {
            s_pauseDevice = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(s_device, "alcDevicePauseSOFT"));
            s_resumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(s_device, "alcDeviceResumeSOFT"));
        }
        const ALCchar* name = alcGetString(s_device, ALC_DEVICE_SPECIFIER);
        s_outputName = name != nullptr ? name : "";
        // A pause asked for before the output existed holds from its first sound on.
        if (s_paused && s_pauseDevice != nullptr) s_pauseDevice(s_device);
    }
    s_open = true;
    s_generation++;
    // Clips made after this are freed before this runs (exit runs handlers in reverse order).
    if (!s_closeAtExit) std::atexit(&AudioDevice::Close);
    s_closeAtExit = true;
    return true;
}

void AudioDevice::Advance(double realSeconds) {
    if (s_capture == nullptr || !(realSeconds > 0.0) || !std::isfinite(realSeconds)) return;
    s_capture->seconds += realSeconds;
    CatchUpCapture(/*silent=*/s_paused);
}

std::int64_t AudioDevice::CapturedFrames() { return s_capture != nullptr ? s_capture->frames : 0; }

void AudioDevice::SetPaused(bool paused) {
    s_paused = paused;
    if (!s_open) return;
    if (paused && s_pauseDevice != nullptr) s_pauseDevice(s_device);
    if (!paused && s_resumeDevice != nullptr) s_resumeDevice(s_device);
}

void AudioDevice::Close() {
    if (!s_open) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s_context);
    alcCloseDevice(s_device);
    if (s_capture != nullptr) {
        std::string error;
        if (!s_capture->file.Finish(error)) Log::Error("SPINBRAWL_AUDIO: ", error);
        delete s_capture;
        s_capture = nullptr;
    }
    s_context = nullptr;
    s_device = nullptr;
    s_pauseDevice = nullptr;
    s_resumeDevice = nullptr;
    s_open = false;
    s_outputName.clear();
}

void AudioDevice::Reset() {
    Close();
    s_tried = false;
    s_paused = false;
    s_speakers = false;
}

} // namespace engine
