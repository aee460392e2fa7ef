// Sound synthesis: each effect is a sum of short enveloped tones or filtered noise, normalised
// to the same peak so they sit at one loudness in the mix.
#include "platform/audio/ClipSynthesizer.h"

#include "platform/audio/SynthNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

std::vector<float> synthRecord(float duration)
{
    // C5 E5 G5 C6, each with a soft second harmonic; the last note rings out.
    const float notes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
    return render(duration,
                  [&](float t)
                  {
                      float s = 0.0f;
                      for (int n = 0; n < 4; ++n)
                      {
                          const float start = 0.11f * static_cast<float>(n);
                          const float env = noteEnvelope(t, start, 0.005f, n == 3 ? 3.0f : 9.0f);
                          const float phase = kTwoPi * notes[n] * (t - start);
                          s += env * (std::sin(phase) + 0.3f * std::sin(2.0f * phase));
                      }
                      return s;
                  });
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
    float phase = 0.0f;
    return render(duration,
                  [&](float t)
                  {
                      const float progress = t / duration;
                      const float frequency = 300.0f + 600.0f * progress * progress;
                      phase += kTwoPi * frequency / kAudioSampleRate;
                      const float tremolo = 0.8f + 0.2f * std::sin(kTwoPi * 18.0f * t);
                      const float env = std::min(t / 0.02f, 1.0f) * (1.0f - 0.5f * progress);
                      return env * tremolo * (std::sin(phase) + 0.25f * std::sin(3.0f * phase));
                  });
}

std::vector<float> synthFireballWarning(float duration)
{
    // Five beeps of 0.14 s, every 0.2 s, alternating 880 Hz and 660 Hz.
    return render(duration,
                  [&](float t)
                  {
                      const Pulse beep = pulseAt(t, 0.2f, 5, 0.14f, 0.005f);
                      if (!beep.sounding)
                          return 0.0f;
                      const float frequency = beep.index % 2 == 0 ? 880.0f : 660.0f;
                      const float phase = kTwoPi * frequency * beep.local;
                      // A rounded square: fundamental plus odd harmonics.
                      return beep.envelope *
                             (std::sin(phase) + 0.33f * std::sin(3.0f * phase) + 0.2f * std::sin(5.0f * phase));
                  });
}

std::vector<float> synthExplosion(float duration)
{
    // Low-passed noise whose cutoff falls as it decays, over a thump sliding from 90 Hz to 35 Hz.
    Noise noise;
    float filtered = 0.0f;
    float thumpPhase = 0.0f;
    return render(duration,
                  [&](float t)
                  {
                      const float cutoff = 4000.0f * std::exp(-3.0f * t) + 200.0f;
                      const float alpha = 1.0f - std::exp(-kTwoPi * cutoff / kAudioSampleRate);
                      filtered += alpha * (noise.next() - filtered);
                      const float thumpFrequency = 35.0f + 55.0f * std::exp(-4.0f * t);
                      thumpPhase += kTwoPi * thumpFrequency / kAudioSampleRate;
                      const float burst = noteEnvelope(t, 0.0f, 0.004f, 3.5f);
                      const float thump = noteEnvelope(t, 0.0f, 0.002f, 5.0f);
                      return burst * 1.6f * filtered + thump * 0.9f * std::sin(thumpPhase);
                  });
}
std::vector<float> synthJump(float duration)
{
    // A sine chirp from 320 Hz up to 880 Hz within 0.2 s, fast attack, ringing out.
    float phase = 0.0f;
    return render(duration,
                  [&](float t)
                  {
                      const float progress = std::min(t / 0.2f, 1.0f);
                      phase += kTwoPi * (320.0f + 560.0f * progress) / kAudioSampleRate;
                      return noteEnvelope(t, 0.0f, 0.004f, 7.0f) * (std::sin(phase) + 0.2f * std::sin(2.0f * phase));
                  });
}

std::vector<float> synthLand(float duration)
{
    // A thud at 80 Hz sliding down, with a short scuff of low-passed noise.
    Noise noise;
    float filtered = 0.0f;
    float phase = 0.0f;
    return render(duration,
                  [&](float t)
                  {
                      phase += kTwoPi * (50.0f + 40.0f * std::exp(-20.0f * t)) / kAudioSampleRate;
                      filtered += 0.08f * (noise.next() - filtered);
                      return noteEnvelope(t, 0.0f, 0.002f, 8.0f) * (std::sin(phase) + 1.5f * filtered);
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
    float phase = 0.0f;
    return render(duration,
                  [&](float t)
                  {
                      const float progress = t / duration;
                      phase += kTwoPi * (440.0f * std::pow(0.25f, progress)) / kAudioSampleRate;
                      const float tone = std::sin(phase) + 0.33f * std::sin(3.0f * phase);
                      const float env = std::min(t / 0.01f, 1.0f) * (1.0f - progress);
                      return env * ((1.0f - 0.5f * progress) * tone + 0.4f * progress * noise.next());
                  });
}

std::vector<float> synthLowMeter(float duration)
{
    // Three blips at 330 Hz, 0.09 s each, 0.16 s apart.
    return render(duration,
                  [&](float t)
                  {
                      const Pulse blip = pulseAt(t, 0.16f, 3, 0.09f, 0.004f);
                      if (!blip.sounding)
                          return 0.0f;
                      const float phase = kTwoPi * 330.0f * blip.local;
                      return blip.envelope * (std::sin(phase) + 0.3f * std::sin(2.0f * phase));
                  });
}
std::vector<float> synthBestPassed(float duration)
{
    // A quick rising run G5 B5 D6 G6 of soft bells under a bright shimmer that fades with it.
    const float notes[4] = {784.0f, 987.8f, 1174.7f, 1568.0f};
    return render(duration,
                  [&](float t)
                  {
                      float s = 0.0f;
                      for (int n = 0; n < 4; ++n)
                      {
                          const float start = 0.07f * static_cast<float>(n);
                          const float env = noteEnvelope(t, start, 0.004f, 5.0f);
                          const float phase = kTwoPi * notes[n] * (t - start);
                          s += env * (std::sin(phase) + 0.25f * std::sin(3.0f * phase));
                      }
                      const float shimmer = noteEnvelope(t, 0.2f, 0.05f, 3.0f);
                      return s + 0.3f * shimmer * std::sin(kTwoPi * 3136.0f * t) * std::sin(kTwoPi * 9.0f * t);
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
} // namespace

const char* synthSoundName(SynthSound sound)
{
    switch (sound)
    {
    case SynthSound::Record:
        return "Record";
    case SynthSound::Unlock:
        return "Unlock";
    case SynthSound::Charging:
        return "Charging";
    case SynthSound::FireballWarning:
        return "FireballWarning";
    case SynthSound::Explosion:
        return "Explosion";
    case SynthSound::Jump:
        return "Jump";
    case SynthSound::Land:
        return "Land";
    case SynthSound::Button:
        return "Button";
    case SynthSound::Death:
        return "Death";
    case SynthSound::LowMeter:
        return "LowMeter";
    case SynthSound::BestPassed:
        return "BestPassed";
    case SynthSound::LevelEnter:
        return "LevelEnter";
    }
    return "";
}

float synthSoundDuration(SynthSound sound)
{
    switch (sound)
    {
    case SynthSound::Record:
        return 1.2f;
    case SynthSound::Unlock:
        return 1.0f;
    case SynthSound::Charging:
        return 0.6f;
    case SynthSound::FireballWarning:
        return 1.0f;
    case SynthSound::Explosion:
        return 1.5f;
    case SynthSound::Jump:
    case SynthSound::Land:
    case SynthSound::Button:
        return 0.5f;
    case SynthSound::Death:
        return 0.9f;
    case SynthSound::LowMeter:
        return 0.6f;
    case SynthSound::BestPassed:
    case SynthSound::LevelEnter:
        return 0.9f;
    }
    return 0.0f;
}

AudioClip synthesizeClip(SynthSound sound)
{
    const float duration = synthSoundDuration(sound);
    AudioClip clip;
    clip.name = synthSoundName(sound);
    switch (sound)
    {
    case SynthSound::Record:
        clip.samples = synthRecord(duration);
        break;
    case SynthSound::Unlock:
        clip.samples = synthUnlock(duration);
        break;
    case SynthSound::Charging:
        clip.samples = synthCharging(duration);
        break;
    case SynthSound::FireballWarning:
        clip.samples = synthFireballWarning(duration);
        break;
    case SynthSound::Explosion:
        clip.samples = synthExplosion(duration);
        break;
    case SynthSound::Jump:
        clip.samples = synthJump(duration);
        break;
    case SynthSound::Land:
        clip.samples = synthLand(duration);
        break;
    case SynthSound::Button:
        clip.samples = synthButton(duration);
        break;
    case SynthSound::Death:
        clip.samples = synthDeath(duration);
        break;
    case SynthSound::LowMeter:
        clip.samples = synthLowMeter(duration);
        break;
    case SynthSound::BestPassed:
        clip.samples = synthBestPassed(duration);
        break;
    case SynthSound::LevelEnter:
        clip.samples = synthLevelEnter(duration);
        break;
    }
    normalise(clip.samples);
    return clip;
}
} // namespace deepshaft
