// The game's music: one loop for each depth band, synthesized in code like the effects. Each loop is
// four bars at 120 beats a minute (8 s) and ends where it began, so it repeats without a seam.
#pragma once
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <string>

namespace deepshaft
{
// Loops for the surface and three deeper bands, darker and busier the deeper they are.
constexpr int kMusicBands = 4;

// "Music1" to "Music4"; band is 0 based.
std::string musicLoopName(int band);
// The band's loop at 48 kHz mono, peaking at 0.8; the same band always gives the same samples. Gives up
// with no samples once `stopping` is set.
AudioClip synthesizeMusicLoop(int band, const std::atomic<bool>* stopping = nullptr);
} // namespace deepshaft
