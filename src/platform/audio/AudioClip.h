// The samples of one sound: mono, 32-bit float, -1..1.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace deepshaft
{
constexpr int kAudioSampleRate = 48000; // samples per second of every clip and of the mixer

struct AudioClip
{
    std::string name;
    int sampleRate = kAudioSampleRate; // samples per second
    std::vector<float> samples;        // mono, -1..1

    float durationSeconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};
} // namespace deepshaft
