#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, const std::vector<float>& samples, int sampleRate)
    : _name(std::move(name)), _sampleRate(sampleRate) {
    if (samples.empty()) throw std::invalid_argument("empty clip");
    if (sampleRate < 1) throw std::invalid_argument("sample rate < 1");
    _samples.reserve(samples.size());
    for (float sample : samples) {
        const float clipped = std::clamp(std::isfinite(sample) ? sample : 0.0f, -1.0f, 1.0f);
        _samples.push_back(static_cast<std::int16_t>(std::lround(clipped * 32767.0f)));
    }
    if (AudioDevice::Open()) HandToOutput();
}

void AudioClip::HandToOutput() const {
    _generation = AudioDevice::Generation();
    _buffer = 0;
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, _samples.data(),
                 static_cast<ALsizei>(_samples.size() * sizeof(std::int16_t)), _sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Sound clip ", _name, " could not be handed to the output; it stays silent");
        alDeleteBuffers(1, &buffer);
        return;
    }
    _buffer = buffer;
}

unsigned AudioClip::BufferId() const {
    if (!AudioDevice::IsOpen()) return 0;
    if (_generation != AudioDevice::Generation()) HandToOutput();
    return _buffer;
}

AudioClip::~AudioClip() {
    // A buffer of an output closed since went with it.
    if (_buffer != 0 && AudioDevice::IsOpen() && _generation == AudioDevice::Generation()) alDeleteBuffers(1, &_buffer);
}

} // namespace engine
