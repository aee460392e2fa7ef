// Each loop: a plucked bass on the chord roots, an arpeggio over the chord, a kick on every beat and a
// hat on the off-beats; the bands differ by key, chords, tempo feel and timbre.
#include "platform/audio/MusicSynthesizer.h"

#include "platform/audio/SynthNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace deepshaft
{
namespace
{
constexpr float kTwoPi = 6.28318530718f;
constexpr float kBeat = 0.5f; // seconds, 120 beats a minute
constexpr int kBeats = 16;    // four bars of four
constexpr float kLoopSeconds = kBeat * kBeats;

struct Band
{
    std::array<std::array<int, 3>, 4> chords; // semitones above the key, one chord a bar
    float key;                                // Hz of the key's root, bass octave
    int arpeggioSteps;                        // notes of the arpeggio per beat
    float brightness;                         // share of the arpeggio's upper harmonic
    float hat;                                // loudness of the off-beat hat
};

const Band kBands[kMusicBands] = {
    {{{{0, 4, 7}, {5, 9, 12}, {7, 11, 14}, {0, 4, 7}}}, 65.41f, 2, 0.35f, 0.25f},   // C major: open sky
    {{{{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}}}, 55.0f, 2, 0.25f, 0.35f}, // A minor: the caves
    {{{{0, 3, 7}, {10, 14, 17}, {0, 3, 7}, {5, 8, 12}}}, 73.42f, 3, 0.2f, 0.45f},   // D minor: the works
    {{{{0, 3, 7}, {1, 5, 8}, {0, 3, 7}, {-2, 2, 5}}}, 41.2f, 4, 0.15f, 0.55f},      // E phrygian: the core
};

float semitones(float base, int steps)
{
    return base * std::pow(2.0f, static_cast<float>(steps) / 12.0f);
}

float pluck(float local, float decay)
{
    return local < 0.0f ? 0.0f : std::min(local / 0.004f, 1.0f) * std::exp(-decay * local);
}

} // namespace

std::string musicLoopName(int band)
{
    return "Music" + std::to_string(std::clamp(band, 0, kMusicBands - 1) + 1);
}

AudioClip synthesizeMusicLoop(int band, const std::atomic<bool>* stopping)
{
    const Band& b = kBands[std::clamp(band, 0, kMusicBands - 1)];
    const auto count = static_cast<std::size_t>(std::lround(kLoopSeconds * kAudioSampleRate));
    AudioClip clip;
    clip.name = musicLoopName(band);
    clip.samples.assign(count, 0.0f);
    SynthNoise noise(0x2545f491u);
    float hatFiltered = 0.0f;
    // The pitches change once a beat (bass) or once a step (arpeggio): worked out then, not per sample.
    int bassFor = -1, arpFor = -1;
    float bassHz = 0.0f, arpHz = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
    {
        // A look every tenth of a second of music: a few milliseconds of work.
        constexpr std::size_t kStopCheck = kAudioSampleRate / 10;
        if (i % kStopCheck == 0 && stopping != nullptr && *stopping)
        {
            clip.samples.clear();
            return clip;
        }
        const float t = static_cast<float>(i) / kAudioSampleRate;
        const int beat = static_cast<int>(t / kBeat);
        const float inBeat = t - static_cast<float>(beat) * kBeat;
        const auto& chord = b.chords[static_cast<std::size_t>(beat / 4)];

        // Bass: the root on every beat, an octave up on the last of the bar.
        if (beat != bassFor)
        {
            bassHz = semitones(b.key, chord[0] + (beat % 4 == 3 ? 12 : 0));
            bassFor = beat;
        }
        const float bassEnv = pluck(inBeat, 5.0f);
        float s =
            0.45f * bassEnv * (std::sin(kTwoPi * bassHz * inBeat) + 0.3f * std::sin(2.0f * kTwoPi * bassHz * inBeat));

        // Arpeggio: up the chord two octaves above the bass.
        const float stepLength = kBeat / static_cast<float>(b.arpeggioSteps);
        const int step = static_cast<int>(inBeat / stepLength);
        const float inStep = inBeat - static_cast<float>(step) * stepLength;
        const int arpStep = beat * b.arpeggioSteps + step;
        if (arpStep != arpFor)
        {
            arpHz = semitones(b.key, chord[static_cast<std::size_t>(arpStep % 3)] + 24);
            arpFor = arpStep;
        }
        const float arpEnv = pluck(inStep, 9.0f);
        const float phase = kTwoPi * arpHz * inStep;
        s += 0.22f * arpEnv * (std::sin(phase) + b.brightness * std::sin(2.0f * phase));

        // Kick: a falling sine at each beat; hat: high-passed noise on the off-beats.
        const float kickHz = 45.0f + 70.0f * std::exp(-30.0f * inBeat);
        s += 0.5f * pluck(inBeat, 14.0f) * std::sin(kTwoPi * kickHz * inBeat);
        const float n = noise.next();
        hatFiltered = 0.6f * (hatFiltered + n) - 0.6f * n; // a cheap high-pass
        const float offBeat = inBeat - 0.5f * kBeat;
        s += b.hat * 0.3f * pluck(offBeat, 40.0f) * hatFiltered;

        clip.samples[i] = s;
    }
    // The loop's last few milliseconds fade into its first, so it repeats without a click.
    const std::size_t seam = static_cast<std::size_t>(0.005f * kAudioSampleRate);
    for (std::size_t i = 0; i < seam && i < count; ++i)
        clip.samples[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(seam);
    float peak = 0.0f;
    for (float v : clip.samples)
        peak = std::max(peak, std::fabs(v));
    if (peak > 0.0f)
        for (float& v : clip.samples)
            v *= 0.8f / peak;
    return clip;
}
} // namespace deepshaft
