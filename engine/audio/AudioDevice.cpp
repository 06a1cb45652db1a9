#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/log/Log.h"

namespace engine {

namespace {

ALCdevice* s_device = nullptr;
ALCcontext* s_context = nullptr;
LPALCDEVICEPAUSESOFT s_pauseDevice = nullptr;
LPALCDEVICERESUMESOFT s_resumeDevice = nullptr;
// The settings file made for a wave output; the library reads it when the device opens.
std::string s_settingsFile;

void RemoveSettingsFile() {
    if (s_settingsFile.empty()) return;
    unlink(s_settingsFile.c_str());
    unsetenv("ALSOFT_CONF");
    s_settingsFile.clear();
}

// The library reads its driver choice once, at its first call, so this runs before any.
bool ChooseOutput(bool speakers) {
    const char* setting = std::getenv("SPINBRAWL_AUDIO");
    const std::string_view choice = setting != nullptr && *setting != '\0' ? setting : speakers ? "default" : "null";
    if (choice == "default") return true;
    if (choice == "null") {
        setenv("ALSOFT_DRIVERS", "null", 1);
        return true;
    }
    constexpr std::string_view WAVE_PREFIX = "wave:";
    if (choice.substr(0, WAVE_PREFIX.size()) == WAVE_PREFIX) {
        const std::string_view file = choice.substr(WAVE_PREFIX.size());
        // The file name goes into a configuration file: a line break would add settings.
        if (file.empty() || file.find_first_of("\r\n") != std::string_view::npos) {
            Log::Error("SPINBRAWL_AUDIO: wave needs a file name on one line, as in wave:out.wav");
            return false;
        }
        // A fresh, unguessable name: a fixed one could be planted beforehand (a link to another
        // file, or settings of someone else's choosing).
        const char* folder = std::getenv("TMPDIR");
        std::string config = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/spinbrawl-audio-XXXXXX";
        const int fd = mkstemp(config.data());
        if (fd < 0) {
            Log::Error("SPINBRAWL_AUDIO: cannot create the output settings ", config, ": ", std::strerror(errno));
            return false;
        }
        const std::string text = "[general]\ndrivers=wave\n[wave]\nfile=" + std::string(file) + "\n";
        bool written = true;
        for (std::size_t at = 0; written && at < text.size();) {
            const ssize_t wrote = write(fd, text.data() + at, text.size() - at);
            if (wrote < 0 && errno == EINTR) continue;
            written = wrote > 0;
            if (written) at += static_cast<std::size_t>(wrote);
        }
        written = close(fd) == 0 && written;
        if (!written) {
            Log::Error("SPINBRAWL_AUDIO: cannot write the output settings ", config);
            unlink(config.c_str());
            return false;
        }
        s_settingsFile = config;
        setenv("ALSOFT_CONF", config.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
        return true;
    }
    Log::Error("SPINBRAWL_AUDIO: unknown output '", choice, "' (default, null or wave:FILE); playing silent");
    return false;
}

} // namespace

bool AudioDevice::Open() {
    if (s_tried) return s_open;
    s_tried = true;
    if (!ChooseOutput(s_speakers)) return false;
    s_device = alcOpenDevice(nullptr);
    // The library has read its settings by now; nothing is left behind in the temporary folder,
    // even if the process is killed later.
    RemoveSettingsFile();
    if (s_device == nullptr) {
        Log::Warning("No sound output could be opened; playing silent");
        return false;
    }
    s_context = alcCreateContext(s_device, nullptr);
    if (s_context == nullptr || alcMakeContextCurrent(s_context) == ALC_FALSE) {
        Log::Warning("The sound output refused a context; playing silent");
        if (s_context != nullptr) alcDestroyContext(s_context);
        alcCloseDevice(s_device);
        s_context = nullptr;
        s_device = nullptr;
        return false;
    }
    if (alcIsExtensionPresent(s_device, "ALC_SOFT_pause_device") == ALC_TRUE) {
        s_pauseDevice = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(s_device, "alcDevicePauseSOFT"));
        s_resumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(s_device, "alcDeviceResumeSOFT"));
    }
    const ALCchar* name = alcGetString(s_device, ALC_DEVICE_SPECIFIER);
    s_outputName = name != nullptr ? name : "";
    s_open = true;
    // A pause asked for before the output existed holds from its first sound on.
    if (s_paused && s_pauseDevice != nullptr) s_pauseDevice(s_device);
    // Clips made after this are freed before this runs (exit runs handlers in reverse order).
    std::atexit(&AudioDevice::Close);
    return true;
}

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
    s_context = nullptr;
    s_device = nullptr;
    s_open = false;
    s_outputName.clear();
}

} // namespace engine
