// Sound synthesis: each effect is a sum of short enveloped tones or filtered noise, normalised
// to the same peak so they sit at one loudness in the mix.
#include "platform/audio/ClipSynthesizer.h"

#include "platform/audio/SynthNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

namespace deepshaft
{
namespace
{
constexpr float kTwoPi = 6.28318530718f;
constexpr float kPeak = 0.8f;

// Attack-then-exponential-decay envelope of a note started at `start` seconds.
float noteEnvelope(float t, float start, float attack, float decay)
{
    const float local = t - start;
    if (local < 0.0f)
        return 0.0f;
    const float rise = std::min(local / attack, 1.0f);
    return rise * std::exp(-decay * local);
}

// Fade to zero over the last few milliseconds, so a clip never ends on a click.
float tailFade(float t, float duration)
{
    return std::clamp((duration - t) / 0.01f, 0.0f, 1.0f);
}

// Where `t` falls in a train of `count` pulses of `length` seconds, one every `period`, each ramped in and
// out over `ramp`: whether it is in a pulse, which one, the time into it and the pulse's envelope.
struct Pulse
{
    bool sounding;
    int index;
    float local;
    float envelope;
};

Pulse pulseAt(float t, float period, int count, float length, float ramp)
{
    const int index = static_cast<int>(t / period);
    const float local = t - period * static_cast<float>(index);
    if (index >= count || local > length)
        return {false, index, local, 0.0f};
    return {true, index, local, std::min({local / ramp, (length - local) / ramp, 1.0f})};
}

using Noise = SynthNoise;

// A tone's phase, advanced one sample at a time, so a gliding frequency stays smooth.
struct Phase
{
    float radians = 0.0f;
    float advance(float frequency)
    {
        radians += kTwoPi * frequency / kAudioSampleRate;
        return radians;
    }
};

// Noise through a one-pole low-pass: each sample moves `alpha` of the way toward the next raw one.
struct SoftNoise
{
    Noise noise;
    float filtered = 0.0f;
    float next(float alpha)
    {
        filtered += alpha * (noise.next() - filtered);
        return filtered;
    }
};

void normalise(std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    if (peak <= 0.0f)
        return;
    for (float& s : samples)
        s *= kPeak / peak;
}

template <class SampleFn> std::vector<float> render(float duration, SampleFn sampleAt)
{
    const auto count = static_cast<std::size_t>(std::lround(duration * kAudioSampleRate));
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const float t = static_cast<float>(i) / kAudioSampleRate;
        samples[i] = sampleAt(t) * tailFade(t, duration);
    }
    return samples;
}

// A train of pulses (see pulseAt), silent between them; `tone` gives a pulse's wave under its envelope.
template <class ToneFn>
std::vector<float> renderPulses(float duration, float period, int count, float length, float ramp, ToneFn tone)
{
    return render(duration,
                  [&](float t)
                  {
                      const Pulse pulse = pulseAt(t, period, count, length, ramp);
                      return pulse.sounding ? pulse.envelope * tone(pulse) : 0.0f;
                  });
}

// A run of notes, one every `spacing` seconds, each a sine with one overtone; the last note may ring
// longer than the others.
struct NoteRun
{
    std::span<const float> notes;
    float spacing;
    float attack;
    float decay;
    float lastDecay;
    float overtoneMultiple;
    float overtoneLevel;
};

float noteRunAt(float t, const NoteRun& run)
{
    float s = 0.0f;
    const std::size_t last = run.notes.size() - 1;
    for (std::size_t n = 0; n < run.notes.size(); ++n)
    {
        const float start = run.spacing * static_cast<float>(n);
        const float env = noteEnvelope(t, start, run.attack, n == last ? run.lastDecay : run.decay);
        const float phase = kTwoPi * run.notes[n] * (t - start);
        s += env * (std::sin(phase) + run.overtoneLevel * std::sin(run.overtoneMultiple * phase));
    }
    return s;
}

std::vector<float> synthRecord(float duration)
{
    // C5 E5 G5 C6, each with a soft second harmonic; the last note rings out.
    static constexpr float kNotes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
    const NoteRun fanfare{kNotes, 0.11f, 0.005f, 9.0f, 3.0f, 2.0f, 0.3f};
    return render(duration, [&](float t) { return noteRunAt(t, fanfare); });
}

std::vector<float> synthUnlock(float duration)
{
    // Two bell strikes (E6 then B6) with the inharmonic partials of a small bell.
    const float notes[2] = {1318.5f, 1975.5f};
    const float partials[3][2] = {{1.0f, 1.0f}, {2.76f, 0.45f}, {5.4f, 0.2f}};
    return render(duration,
                  [&](float t)
                  {
                      float s = 0.0f;
                      for (int n = 0; n < 2; ++n)
                      {
                          const float start = 0.16f * static_cast<float>(n);
                          for (const auto& partial : partials)
                          {
                              const float env = noteEnvelope(t, start, 0.003f, 4.0f * partial[0]);
                              s += env * partial[1] * std::sin(kTwoPi * notes[n] * partial[0] * (t - start));
                          }
                      }
                      return s;
                  });
}

std::vector<float> synthCharging(float duration)
{
    // A hum gliding from 300 Hz to 900 Hz with a light tremolo; the phase is integrated so the
    // glide stays smooth.
    Phase glide;
    return render(duration,
                  [&](float t)
                  {
                      const float progress = t / duration;
                      const float phase = glide.advance(300.0f + 600.0f * progress * progress);
                      const float tremolo = 0.8f + 0.2f * std::sin(kTwoPi * 18.0f * t);
                      const float env = std::min(t / 0.02f, 1.0f) * (1.0f - 0.5f * progress);
                      return env * tremolo * (std::sin(phase) + 0.25f * std::sin(3.0f * phase));
                  });
}

std::vector<float> synthFireballWarning(float duration)
{
    // Five beeps of 0.14 s, every 0.2 s, alternating 880 Hz and 660 Hz.
    return renderPulses(duration, 0.2f, 5, 0.14f, 0.005f,
                        [](const Pulse& beep)
                        {
                            const float frequency = beep.index % 2 == 0 ? 880.0f : 660.0f;
                            const float phase = kTwoPi * frequency * beep.local;
                            // A rounded square: fundamental plus odd harmonics.
                            return std::sin(phase) + 0.33f * std::sin(3.0f * phase) + 0.2f * std::sin(5.0f * phase);
                        });
}

std::vector<float> synthExplosion(float duration)
{
    // Low-passed noise whose cutoff falls as it decays, over a thump sliding from 90 Hz to 35 Hz.
    SoftNoise rumble;
    Phase thumpPhase;
    return render(duration,
                  [&](float t)
                  {
                      const float cutoff = 4000.0f * std::exp(-3.0f * t) + 200.0f;
                      const float filtered = rumble.next(1.0f - std::exp(-kTwoPi * cutoff / kAudioSampleRate));
                      const float thumpAt = thumpPhase.advance(35.0f + 55.0f * std::exp(-4.0f * t));
                      const float burst = noteEnvelope(t, 0.0f, 0.004f, 3.5f);
                      const float thump = noteEnvelope(t, 0.0f, 0.002f, 5.0f);
                      return burst * 1.6f * filtered + thump * 0.9f * std::sin(thumpAt);
                  });
}
std::vector<float> synthJump(float duration)
{
    // A sine chirp from 320 Hz up to 880 Hz within 0.2 s, fast attack, ringing out.
    Phase chirp;
    return render(duration,
                  [&](float t)
                  {
                      const float progress = std::min(t / 0.2f, 1.0f);
                      const float phase = chirp.advance(320.0f + 560.0f * progress);
                      return noteEnvelope(t, 0.0f, 0.004f, 7.0f) * (std::sin(phase) + 0.2f * std::sin(2.0f * phase));
                  });
}

std::vector<float> synthLand(float duration)
{
    // A thud at 80 Hz sliding down, with a short scuff of low-passed noise.
    SoftNoise scuff;
    Phase thud;
    return render(duration,
                  [&](float t)
                  {
                      const float phase = thud.advance(50.0f + 40.0f * std::exp(-20.0f * t));
                      return noteEnvelope(t, 0.0f, 0.002f, 8.0f) * (std::sin(phase) + 1.5f * scuff.next(0.08f));
                  });
}

std::vector<float> synthButton(float duration)
{
    // A wooden click (two damped high partials) over a soft tone that rings a moment.
    return render(duration,
                  [&](float t)
                  {
                      const float click = noteEnvelope(t, 0.0f, 0.001f, 60.0f);
                      const float tone = noteEnvelope(t, 0.0f, 0.003f, 8.0f);
                      return click * (std::sin(kTwoPi * 1800.0f * t) + 0.6f * std::sin(kTwoPi * 2900.0f * t)) +
                             0.5f * tone * std::sin(kTwoPi * 660.0f * t);
                  });
}

std::vector<float> synthDeath(float duration)
{
    // A square-ish tone falling from 440 Hz to 110 Hz, with noise rising as it sinks.
    Noise noise;
    Phase fall;
    return render(duration,
                  [&](float t)
                  {
                      const float progress = t / duration;
                      const float phase = fall.advance(440.0f * std::pow(0.25f, progress));
                      const float tone = std::sin(phase) + 0.33f * std::sin(3.0f * phase);
                      const float env = std::min(t / 0.01f, 1.0f) * (1.0f - progress);
                      return env * ((1.0f - 0.5f * progress) * tone + 0.4f * progress * noise.next());
                  });
}

std::vector<float> synthLowMeter(float duration)
{
    // Three blips at 330 Hz, 0.09 s each, 0.16 s apart.
    return renderPulses(duration, 0.16f, 3, 0.09f, 0.004f,
                        [](const Pulse& blip)
                        {
                            const float phase = kTwoPi * 330.0f * blip.local;
                            return std::sin(phase) + 0.3f * std::sin(2.0f * phase);
                        });
}

std::vector<float> synthBestPassed(float duration)
{
    // A quick rising run G5 B5 D6 G6 of soft bells under a bright shimmer that fades with it.
    static constexpr float kNotes[4] = {784.0f, 987.8f, 1174.7f, 1568.0f};
    const NoteRun bells{kNotes, 0.07f, 0.004f, 5.0f, 5.0f, 3.0f, 0.25f};
    return render(duration,
                  [&](float t)
                  {
                      const float shimmer = noteEnvelope(t, 0.2f, 0.05f, 3.0f);
                      return noteRunAt(t, bells) +
                             0.3f * shimmer * std::sin(kTwoPi * 3136.0f * t) * std::sin(kTwoPi * 9.0f * t);
                  });
}

std::vector<float> synthLevelEnter(float duration)
{
    // A low gong at 196 Hz with a fifth above, under three quick rising notes.
    return render(duration,
                  [&](float t)
                  {
                      const float gong = noteEnvelope(t, 0.0f, 0.01f, 2.5f);
                      float v = gong * (std::sin(kTwoPi * 196.0f * t) + 0.5f * std::sin(kTwoPi * 294.0f * t));
                      const float notes[] = {587.0f, 740.0f, 880.0f};
                      for (int k = 0; k < 3; ++k)
                          v += 0.35f * noteEnvelope(t, 0.08f * static_cast<float>(k), 0.005f, 9.0f) *
                               std::sin(kTwoPi * notes[k] * t);
                      return v;
                  });
}

// Each sound's scene-data name, length in seconds and synthesis, in the order of the enum.
struct Recipe
{
    SynthSound sound;
    const char* name;
    float duration;
    std::vector<float> (*make)(float duration);
};

constexpr std::array<Recipe, kAllSynthSounds.size()> kRecipes{{
    {SynthSound::Record, "Record", 1.2f, synthRecord},
    {SynthSound::Unlock, "Unlock", 1.0f, synthUnlock},
    {SynthSound::Charging, "Charging", 0.6f, synthCharging},
    {SynthSound::FireballWarning, "FireballWarning", 1.0f, synthFireballWarning},
    {SynthSound::Explosion, "Explosion", 1.5f, synthExplosion},
    {SynthSound::Jump, "Jump", 0.5f, synthJump},
    {SynthSound::Land, "Land", 0.5f, synthLand},
    {SynthSound::Button, "Button", 0.5f, synthButton},
    {SynthSound::Death, "Death", 0.9f, synthDeath},
    {SynthSound::LowMeter, "LowMeter", 0.6f, synthLowMeter},
    {SynthSound::BestPassed, "BestPassed", 0.9f, synthBestPassed},
    {SynthSound::LevelEnter, "LevelEnter", 0.9f, synthLevelEnter},
}};

constexpr bool recipesInEnumOrder()
{
    for (std::size_t i = 0; i < kRecipes.size(); ++i)
        if (kRecipes[i].sound != kAllSynthSounds[i] || static_cast<std::size_t>(kAllSynthSounds[i]) != i)
            return false;
    return true;
}
static_assert(recipesInEnumOrder(), "one recipe per sound, in the enum's order");

const Recipe& recipeOf(SynthSound sound)
{
    return kRecipes[static_cast<std::size_t>(sound)];
}
} // namespace

const char* synthSoundName(SynthSound sound)
{
    return recipeOf(sound).name;
}

float synthSoundDuration(SynthSound sound)
{
    return recipeOf(sound).duration;
}

AudioClip synthesizeClip(SynthSound sound)
{
    const Recipe& recipe = recipeOf(sound);
    AudioClip clip;
    clip.name = recipe.name;
    clip.samples = recipe.make(recipe.duration);
    normalise(clip.samples);
    return clip;
}
} // namespace deepshaft
