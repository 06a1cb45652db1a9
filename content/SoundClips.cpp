#include "content/SoundClips.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <future>
#include <string>
#include <system_error>

#include "engine/audio/AudioSource.h"
#include "engine/random/RandomSequence.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "presentation/AudioSourceControl.h"

namespace {

using Samples = std::vector<float>;
constexpr float RATE = static_cast<float>(engine::AudioClip::DEFAULT_SAMPLE_RATE);
constexpr float TWO_PI = 6.28318531f;
/// Noise of the clips is the same on every start.
constexpr int SYNTH_SEED = 4517;

int SampleCount(float seconds) { return static_cast<int>(seconds * RATE); }

/// What a struck note adds from its start on: sine with a few partials, a short attack and an
/// exponential decay. decay: seconds for the level to fall to about a third.
Samples Note(float seconds, float frequency, float gain, float decay, float brightness) {
    const int count = SampleCount(seconds);
    Samples note(static_cast<std::size_t>(count));
    constexpr float ATTACK = 0.004f; // seconds: soft enough not to click
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float envelope = std::min(1.0f, t / ATTACK) * std::exp(-t / decay);
        const float phase = TWO_PI * frequency * t;
        const float wave = std::sin(phase) + brightness * std::sin(2.0f * phase) + 0.5f * brightness * std::sin(3.0f * phase);
        note[static_cast<std::size_t>(i)] = gain * envelope * wave / (1.0f + 1.5f * brightness);
    }
    return note;
}

/// Mixes a note made by Note into out from start (seconds) on.
void AddAt(Samples& out, float start, const Samples& note) {
    const std::size_t first = static_cast<std::size_t>(SampleCount(start));
    if (out.size() < first + note.size()) out.resize(first + note.size(), 0.0f);
    for (std::size_t i = 0; i < note.size(); ++i) out[first + i] += note[i];
}

void AddNote(Samples& out, float start, float seconds, float frequency, float gain, float decay,
             float brightness = 0.3f) {
    AddAt(out, start, Note(seconds, frequency, gain, decay, brightness));
}

/// A tone whose frequency slides from `from` to `to` (Hz), for pops, drops and thumps.
void AddSweep(Samples& out, float seconds, float from, float to, float gain, float decay) {
    const int count = SampleCount(seconds);
    if (static_cast<int>(out.size()) < count) out.resize(static_cast<std::size_t>(count), 0.0f);
    float phase = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float frequency = from + (to - from) * (t / seconds);
        phase += TWO_PI * frequency / RATE;
        const float envelope = std::min(1.0f, t / 0.003f) * std::exp(-t / decay);
        out[static_cast<std::size_t>(i)] += gain * envelope * std::sin(phase);
    }
}

/// Low-passed noise: cutoff slides from `from` to `to` (Hz); swell > 0 rises to its peak at
/// that fraction of the clip (a whoosh), 0 starts loud and decays (a blast).
void AddNoise(Samples& out, engine::RandomSequence& noise, float seconds, float from, float to, float gain, float decay, float swell = 0.0f) {
    const int count = SampleCount(seconds);
    if (static_cast<int>(out.size()) < count) out.resize(static_cast<std::size_t>(count), 0.0f);
    float low = 0.0f;
    float lower = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / RATE;
        const float cutoff = from + (to - from) * (t / seconds);
        const float k = 1.0f - std::exp(-TWO_PI * cutoff / RATE);
        low += k * (noise.Range(-1.0f, 1.0f) - low);
        lower += k * (low - lower);
        float envelope;
        if (swell > 0.0f) {
            const float x = t / seconds;
            envelope = x < swell ? x / swell : std::exp(-(x - swell) * seconds / decay);
        } else {
            envelope = std::min(1.0f, t / 0.002f) * std::exp(-t / decay);
        }
        out[static_cast<std::size_t>(i)] += gain * envelope * lower * 2.5f;
    }
}

/// Brings loud layered clips under full scale (they would clip harshly) and ends every clip with
/// a few milliseconds of fade, so a cut-off tail never clicks.
Samples Finish(Samples samples) {
    constexpr float HEADROOM = 0.9f;
    float peak = 0.0f;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    if (peak > HEADROOM)
        for (float& sample : samples) sample *= HEADROOM / peak;
    const int fade = std::min(SampleCount(0.01f), static_cast<int>(samples.size()));
    for (int i = 0; i < fade; ++i)
        samples[samples.size() - 1 - static_cast<std::size_t>(i)] *= static_cast<float>(i) / static_cast<float>(fade);
    return samples;
}

// Notes in Hz.
constexpr float C5 = 523.25f, D5 = 587.33f, E5 = 659.26f, F5 = 698.46f, G5 = 783.99f, A5 = 880.0f,
                B5 = 987.77f, C6 = 1046.5f, E6 = 1318.5f;

Samples Coin() {
    Samples s;
    AddNote(s, 0.0f, 0.09f, B5, 0.45f, 0.05f, 0.2f);
    AddNote(s, 0.07f, 0.35f, E6, 0.5f, 0.12f, 0.2f);
    return s;
}

Samples Click(engine::RandomSequence& noise) {
    Samples s;
    AddNote(s, 0.0f, 0.05f, 1800.0f, 0.5f, 0.008f, 0.1f);
    AddNoise(s, noise, 0.02f, 6000.0f, 3000.0f, 0.2f, 0.004f);
    return s;
}

Samples Jingle(float a, float b, float c, float top) {
    Samples s;
    AddNote(s, 0.0f, 0.3f, a, 0.4f, 0.15f);
    AddNote(s, 0.12f, 0.3f, b, 0.4f, 0.15f);
    AddNote(s, 0.24f, 0.3f, c, 0.4f, 0.15f);
    AddNote(s, 0.36f, 0.8f, top, 0.45f, 0.35f);
    AddNote(s, 0.36f, 0.8f, c, 0.25f, 0.35f);
    return s;
}

Samples Explosion(engine::RandomSequence& noise, float seconds, float cutoff, float rumble, float gain) {
    Samples s;
    AddNoise(s, noise, seconds, cutoff, cutoff * 0.25f, gain, seconds * 0.3f);
    AddSweep(s, seconds, rumble, rumble * 0.5f, gain * 0.6f, seconds * 0.3f);
    return s;
}

/// Eight bars of four beats at 120 beats a minute over C, A minor, F and G: a soft bass on each
/// beat and a plucked arpeggio in eighths. Exactly 16 s, so it loops seamlessly. Its 96 notes
/// are some 20 different ones, each made once and mixed in at every place it is struck.
Samples MusicLoop(engine::RandomSequence&) {
    constexpr float BEAT = 0.5f; // seconds
    constexpr std::array<std::array<float, 4>, 4> CHORDS{{
        {C5, E5, G5, C6}, {A5 / 2.0f, C5, E5, A5}, {F5 / 2.0f, A5 / 2.0f, C5, F5}, {G5 / 2.0f, B5 / 2.0f, D5, G5}}};
    struct Made {
        float frequency, gain, decay, brightness;
        Samples note;
    };
    std::vector<Made> made; // a returned note is mixed in before the next is asked for
    auto note = [&made](float frequency, float gain, float decay, float brightness) -> const Samples& {
        for (const Made& m : made)
            if (m.frequency == frequency && m.gain == gain && m.decay == decay && m.brightness == brightness) return m.note;
        return made.emplace_back(Made{frequency, gain, decay, brightness, Note(BEAT, frequency, gain, decay, brightness)}).note;
    };
    Samples s(static_cast<std::size_t>(SampleCount(32 * BEAT)), 0.0f);
    for (int bar = 0; bar < 8; ++bar) {
        const auto& chord = CHORDS[static_cast<std::size_t>(bar % 4)];
        for (int beat = 0; beat < 4; ++beat) {
            const float at = (bar * 4 + beat) * BEAT;
            AddAt(s, at, note(chord[0] / 4.0f, 0.39f, 0.25f, 0.5f));
            for (int half = 0; half < 2; ++half) {
                const std::size_t index = static_cast<std::size_t>((beat * 2 + half) % 4);
                AddAt(s, at + half * BEAT * 0.5f, note(chord[index], 0.19f, 0.12f, 0.2f));
            }
        }
    }
    s.resize(static_cast<std::size_t>(SampleCount(32 * BEAT)));
    return s;
}

using Recipe = std::function<Samples(engine::RandomSequence& noise)>;

/// A clip's samples to make: how, where they go, and whether to Finish them.
struct Job {
    Recipe recipe;
    std::promise<std::vector<std::int16_t>> samples;
    bool finish;
};

} // namespace

const SoundClips& SoundClips::Shared() {
    static const SoundClips clips;
    return clips;
}

const engine::AudioClip* SoundClips::Keep(std::unique_ptr<engine::AudioClip> clip) {
    _owned.push_back(std::move(clip));
    return _owned.back().get();
}

SoundClips::~SoundClips() {
    if (_worker.joinable()) _worker.join();
}

SoundClips::SoundClips() {
    // Each clip is made now and its samples later, by the worker, in this order: the noise of
    // each clip follows on from the one before, as one sequence under SYNTH_SEED.
    std::vector<Job> jobs;
    auto make = [this, &jobs](const char* name, Recipe recipe) {
        Job& job = jobs.emplace_back(Job{std::move(recipe), {}, true});
        return Keep(std::make_unique<engine::AudioClip>(name, job.samples.get_future()));
    };
    auto sound = [this](SoundEffectType type) -> std::vector<const engine::AudioClip*>& {
        return _sounds[static_cast<std::size_t>(type)];
    };
    auto attack = [this](AttackSoundEffectType type) -> std::vector<const engine::AudioClip*>& {
        return _attackSounds[static_cast<std::size_t>(type)];
    };

    _buttonClick = make("Click", Click);
    sound(SoundEffectType::BattleCry).push_back(make("BattleCry", [](engine::RandomSequence& noise) {
        Samples s;
        AddSweep(s, 0.45f, 180.0f, 420.0f, 0.35f, 0.3f);
        AddNoise(s, noise, 0.45f, 1500.0f, 3000.0f, 0.15f, 0.2f, 0.3f);
        return s;
    }));
    sound(SoundEffectType::Button).push_back(_buttonClick);
    sound(SoundEffectType::Coin).push_back(make("Coin", [](engine::RandomSequence&) { return Coin(); }));
    sound(SoundEffectType::EnemyDefeat).push_back(make("EnemyDefeat", [](engine::RandomSequence& noise) {
        Samples s;
        AddSweep(s, 0.3f, 520.0f, 180.0f, 0.45f, 0.12f);
        AddNoise(s, noise, 0.12f, 3000.0f, 800.0f, 0.25f, 0.03f);
        return s;
    }));
    sound(SoundEffectType::LevelComplete).push_back(make("LevelComplete1", [](engine::RandomSequence&) { return Jingle(C5, E5, G5, C6); }));
    sound(SoundEffectType::LevelComplete).push_back(make("LevelComplete2", [](engine::RandomSequence&) { return Jingle(D5, F5, A5, D5 * 2.0f); }));
    sound(SoundEffectType::LevelComplete).push_back(make("LevelComplete3", [](engine::RandomSequence&) { return Jingle(G5 / 2.0f, B5 / 2.0f, D5, G5); }));
    sound(SoundEffectType::PerfectDing).push_back(make("PerfectDing", [](engine::RandomSequence&) {
        Samples s;
        AddNote(s, 0.0f, 0.6f, 1760.0f, 0.4f, 0.2f, 0.1f);
        AddNote(s, 0.0f, 0.6f, 2637.0f, 0.2f, 0.15f, 0.0f);
        return s;
    }));
    sound(SoundEffectType::Pop).push_back(make("Pop", [](engine::RandomSequence&) {
        Samples s;
        AddSweep(s, 0.09f, 900.0f, 300.0f, 0.55f, 0.03f);
        return s;
    }));
    sound(SoundEffectType::Slash).push_back(make("Slash", [](engine::RandomSequence& noise) {
        Samples s;
        AddNoise(s, noise, 0.18f, 9000.0f, 2500.0f, 0.5f, 0.05f, 0.25f);
        return s;
    }));
    sound(SoundEffectType::Drop).push_back(make("Drop", [](engine::RandomSequence&) {
        Samples s;
        AddSweep(s, 0.2f, 340.0f, 120.0f, 0.5f, 0.07f);
        return s;
    }));
    sound(SoundEffectType::ReflectDing).push_back(make("ReflectDing", [](engine::RandomSequence&) {
        Samples s;
        AddNote(s, 0.0f, 0.4f, 1240.0f, 0.35f, 0.12f, 0.0f);
        AddNote(s, 0.0f, 0.4f, 1710.0f, 0.25f, 0.09f, 0.0f);
        return s;
    }));
    sound(SoundEffectType::HeavyHit).push_back(make("HeavyHit", [](engine::RandomSequence& noise) {
        Samples s;
        AddSweep(s, 0.3f, 110.0f, 45.0f, 0.7f, 0.1f);
        AddNoise(s, noise, 0.1f, 2500.0f, 400.0f, 0.35f, 0.025f);
        return s;
    }));
    sound(SoundEffectType::PlayerDown).push_back(make("PlayerDown", [](engine::RandomSequence&) {
        Samples s;
        AddNote(s, 0.0f, 0.25f, G5 / 2.0f, 0.4f, 0.12f);
        AddNote(s, 0.18f, 0.25f, E5 / 2.0f, 0.4f, 0.12f);
        AddNote(s, 0.36f, 0.6f, C5 / 2.0f, 0.45f, 0.25f);
        return s;
    }));

    attack(AttackSoundEffectType::Whoosh).push_back(make("Whoosh", [](engine::RandomSequence& noise) {
        Samples s;
        AddNoise(s, noise, 0.4f, 600.0f, 2600.0f, 0.55f, 0.08f, 0.55f);
        return s;
    }));
    attack(AttackSoundEffectType::Impact).push_back(make("Impact", [](engine::RandomSequence& noise) {
        Samples s;
        AddSweep(s, 0.25f, 140.0f, 50.0f, 0.75f, 0.07f);
        AddNoise(s, noise, 0.08f, 4000.0f, 600.0f, 0.4f, 0.02f);
        return s;
    }));
    attack(AttackSoundEffectType::Spark).push_back(make("Spark", [](engine::RandomSequence& noise) {
        Samples s;
        AddNoise(s, noise, 0.2f, 12000.0f, 6000.0f, 0.35f, 0.04f);
        AddNote(s, 0.0f, 0.15f, 3200.0f, 0.15f, 0.03f, 0.0f);
        return s;
    }));
    attack(AttackSoundEffectType::SmallExplosion).push_back(make("SmallExplosion", [](engine::RandomSequence& noise) { return Explosion(noise, 0.45f, 3000.0f, 90.0f, 0.6f); }));
    attack(AttackSoundEffectType::MediumExplosion).push_back(make("MediumExplosion", [](engine::RandomSequence& noise) { return Explosion(noise, 0.75f, 2200.0f, 70.0f, 0.7f); }));
    attack(AttackSoundEffectType::BigExplosion).push_back(make("BigExplosion", [](engine::RandomSequence& noise) { return Explosion(noise, 1.2f, 1600.0f, 55.0f, 0.8f); }));
    attack(AttackSoundEffectType::EnergyExplosion).push_back(make("EnergyExplosion", [](engine::RandomSequence& noise) {
        Samples s = Explosion(noise, 0.8f, 2500.0f, 80.0f, 0.5f);
        AddSweep(s, 0.8f, 900.0f, 200.0f, 0.3f, 0.3f);
        return s;
    }));
    attack(AttackSoundEffectType::Thunder).push_back(make("Thunder", [](engine::RandomSequence& noise) {
        Samples s;
        AddNoise(s, noise, 1.6f, 900.0f, 200.0f, 0.75f, 0.5f, 0.05f);
        AddNoise(s, noise, 0.15f, 8000.0f, 3000.0f, 0.4f, 0.04f);
        return s;
    }));

    // The music draws no noise, so it is made first: it plays from the first frame, while the
    // first effects are wanted only once play begins.
    _music = Keep(std::make_unique<engine::AudioClip>("Music", jobs.emplace(jobs.begin(), Job{MusicLoop, {}, false})->samples.get_future()));

    // The worker writes nothing but the promises it owns; the destructor joins it, so it never
    // outlives the clips. A process that cannot start a thread makes the clips here instead.
    auto work = [jobs = std::move(jobs)]() mutable {
        engine::RandomSequence noise(SYNTH_SEED);
        for (Job& job : jobs) {
            try {
                Samples samples = job.recipe(noise);
                job.samples.set_value(engine::AudioClip::Quantize(job.finish ? Finish(std::move(samples)) : samples));
            } catch (...) {
                job.samples.set_exception(std::current_exception());
            }
        }
    };
    try {
        _worker = std::thread(std::move(work));
    } catch (const std::system_error&) {
        work();
    }
}

const std::vector<const engine::AudioClip*>& SoundClips::Sound(SoundEffectType type) const {
    return _sounds.at(static_cast<std::size_t>(type));
}

const std::vector<const engine::AudioClip*>& SoundClips::AttackSound(AttackSoundEffectType type) const {
    return _attackSounds.at(static_cast<std::size_t>(type));
}

void SoundClips::Attach(AudioHub& hub) const {
    auto voice = [&hub](const std::string& name, const std::vector<const engine::AudioClip*>& clips) {
        engine::GameObject* object = engine::GameObject::Create(name, hub.transform);
        auto* source = object->AddComponent<engine::AudioSource>();
        source->SetClip(clips.empty() ? nullptr : clips.front());
        source->SetVolume(EFFECTS_VOLUME);
        AudioSourceControl* control = object->AddComponent<AudioSourceControl>();
        control->clips = clips;
        return control;
    };
    for (std::size_t i = 0; i < _sounds.size(); ++i)
        hub.controls[i] = voice("Sound " + std::to_string(i), _sounds[i]);
    for (std::size_t i = 0; i < _attackSounds.size(); ++i)
        hub.attackControls[i] = voice("AttackSound " + std::to_string(i), _attackSounds[i]);
}
