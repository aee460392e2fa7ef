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
    Explosion,       // a fireball explodes: a noise burst over a falling thump
    Jump,            // the character jumps: a quick upward chirp
    Land,            // it lands from a fall: a soft low thud with a scuff
    Button,          // a menu button is pressed: a short wooden click
    Death,           // it dies: a falling tone sinking into noise
    LowMeter,        // a meter runs below a quarter: three low warning blips
    BestPassed,      // the character falls past the band at its record depth: a rising sparkle
    LevelEnter       // a new level begins: a low gong under a rising shimmer
};

constexpr std::array<SynthSound, 12> kAllSynthSounds = {
    SynthSound::Record,    SynthSound::Unlock,   SynthSound::Charging,   SynthSound::FireballWarning,
    SynthSound::Explosion, SynthSound::Jump,     SynthSound::Land,       SynthSound::Button,
    SynthSound::Death,     SynthSound::LowMeter, SynthSound::BestPassed, SynthSound::LevelEnter};

// The name scene data uses for the sound ("Record", "Unlock", "Charging", "FireballWarning", "Explosion",
// "Jump", "Land", "Button", "Death", "LowMeter", "BestPassed", "LevelEnter").
const char* synthSoundName(SynthSound sound);
// Length of the synthesized clip in seconds.
float synthSoundDuration(SynthSound sound);
// Builds the clip; the same sound always gives the same samples, peaking at 0.8.
AudioClip synthesizeClip(SynthSound sound);
} // namespace deepshaft
