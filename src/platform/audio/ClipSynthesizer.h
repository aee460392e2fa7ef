// The game's sound effects, synthesized in code at 48 kHz mono so no audio files ship with it.
#pragma once
#include "platform/audio/AudioClip.h"

#include <array>

namespace deepshaft
{
enum class SynthSound
{
    Record,          // a new depth record: a rising four-note fanfare
    Unlock,          // a character unlocked: a two-note bell chime
    Charging,        // a meter starts charging on a pad: a rising hum
    FireballWarning, // fireballs are coming: five alternating alarm beeps
    Explosion        // a fireball explodes: a noise burst over a falling thump
};

constexpr std::array<SynthSound, 5> kAllSynthSounds = {SynthSound::Record, SynthSound::Unlock, SynthSound::Charging,
                                                       SynthSound::FireballWarning, SynthSound::Explosion};

// The name scene data uses for the sound ("Record", "Unlock", "Charging", "FireballWarning", "Explosion").
const char* synthSoundName(SynthSound sound);
// Length of the synthesized clip in seconds.
float synthSoundDuration(SynthSound sound);
// Builds the clip; the same sound always gives the same samples, peaking at 0.8.
AudioClip synthesizeClip(SynthSound sound);
} // namespace deepshaft
