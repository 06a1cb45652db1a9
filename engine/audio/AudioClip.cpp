/*
 * Holds a mono clip as 16-bit samples and hands it to OpenAL as one buffer. Samples come either as
 * floats quantized on construction or as a future collected later. _generation records which
 * opening of the output the buffer belongs to, and BufferId uploads again when it differs.
 */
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
    if (sampleRate < 1) throw std::invalid_argument("sample rate < 1");
    _samples = Quantize(samples);
    // Needs _samples filled. If no output opens, they stay here for BufferId to hand over later.
    if (AudioDevice::Open()) HandToOutput();
}

AudioClip::AudioClip(std::string name, std::future<std::vector<std::int16_t>> samples, int sampleRate)
    : _name(std::move(name)), _sampleRate(sampleRate), _pending(std::move(samples)) {
    if (sampleRate < 1) throw std::invalid_argument("sample rate < 1");
    if (!_pending.valid()) throw std::invalid_argument("no samples to wait for");
    // Handed to an open output on its first play (BufferId), once the samples are there.
}

std::vector<std::int16_t> AudioClip::Quantize(const std::vector<float>& samples) {
    if (samples.empty()) throw std::invalid_argument("empty clip");
    std::vector<std::int16_t> out;
    out.reserve(samples.size());
    for (float sample : samples) {
        // NaN and infinities become silence; 0.5 gives 16383.5, rounded to 16384, and -1 gives
        // -32767.
        const float clipped = std::clamp(std::isfinite(sample) ? sample : 0.0f, -1.0f, 1.0f);
        out.push_back(static_cast<std::int16_t>(std::lround(clipped * 32767.0f)));
    }
    return out;
}

// Blocks until the samples are ready and rethrows whatever their producer threw.
void AudioClip::TakePending() const {
    // get() leaves the future invalid, so this runs once.
    _samples = _pending.get();
}

void AudioClip::HandToOutput() const {
    const std::vector<std::int16_t>& samples = Samples();
    // Recorded before the upload, so a failure leaves buffer 0 under the current generation and
    // BufferId does not try again on each call.
    _generation = AudioDevice::Generation();
    _buffer = 0;
    // Clears an older error, so the check below sees just these calls.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), _sampleRate);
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
