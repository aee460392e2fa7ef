// The samples of one sound: mono, 32-bit float, -1..1.
#pragma once
#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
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
};

// A clip that may still be being made: null once made means there is none.
using MadeClip = std::shared_future<std::shared_ptr<const AudioClip>>;
// Makes a slow clip; one that looks at `stopping` may give up early once it is set (nobody will hear it).
using MakeClip = std::function<AudioClip(const std::atomic<bool>& stopping)>;
} // namespace deepshaft
