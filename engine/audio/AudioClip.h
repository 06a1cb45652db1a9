#pragma once
// A sound held in memory: mono 16-bit samples, handed to the output once when the clip is made.
// Clips are synthesised in code; a clip must outlive every source that plays it. A clip may be
// made before its samples (they are synthesised on a worker thread): reading them waits for them.
// Clips themselves belong to the main thread.
#include <cstdint>
#include <future>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100; ///< samples per second

    /// samples: the waveform in [-1, 1] (values outside are clipped). Throws
    /// std::invalid_argument for an empty waveform or a sample rate below 1.
    AudioClip(std::string name, const std::vector<float>& samples, int sampleRate = DEFAULT_SAMPLE_RATE);
    /// A clip whose samples (as Quantize makes them) are still being made: the first read of
    /// them, or the first play on an open output, waits for them and rethrows a failure to make
    /// them. Throws std::invalid_argument for a sample rate below 1 or no future.
    AudioClip(std::string name, std::future<std::vector<std::int16_t>> samples, int sampleRate = DEFAULT_SAMPLE_RATE);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }
    int SampleCount() const { return static_cast<int>(Samples().size()); }
    /// Seconds at pitch 1.
    float Length() const { return static_cast<float>(Samples().size()) / static_cast<float>(_sampleRate); }
    const std::vector<std::int16_t>& Samples() const {
        if (_pending.valid()) TakePending();
        return _samples;
    }
    /// The 16-bit samples of a waveform in [-1, 1] (values outside, and non-finite ones, are
    /// clipped). Throws std::invalid_argument for an empty waveform. Safe on any thread.
    static std::vector<std::int16_t> Quantize(const std::vector<float>& samples);
    /// The output's buffer name; 0 when the game runs silent. An output opened after the clip was
    /// made (tests reopen it) is handed the samples here, on the clip's first play on it.
    unsigned BufferId() const;

private:
    void HandToOutput() const;
    void TakePending() const;

    std::string _name;
    int _sampleRate;
    mutable std::vector<std::int16_t> _samples;
    mutable std::future<std::vector<std::int16_t>> _pending; ///< valid until the samples are taken
    mutable unsigned _buffer = 0;
    mutable std::uint64_t _generation = 0; ///< the output _buffer belongs to
};

} // namespace engine
