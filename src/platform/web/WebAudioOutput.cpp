#include "platform/web/WebAudioOutput.h"

#include <algorithm>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace deepshaft
{
namespace
{
constexpr int kNodeFrames = 1024; // about 21 ms a block at 48 kHz: short, and no gaps on a busy phone

// Creates the context and a script node that asks the mixer for each block; 1 when sound can play.
// clang-format off
EM_JS(int, deepshaftStartWebAudio, (void* output, float* buffer, int frames, int sampleRate), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    let context;
    try {
        context = new Context({sampleRate: sampleRate, latencyHint: "interactive"});
    } catch (e) {
        return 0;
    }
    const node = context.createScriptProcessor(frames, 0, 1);
    node.onaudioprocess = (event) => {
        const out = event.outputBuffer.getChannelData(0);
        Module["_deepshaft_web_audio_fill"](output, buffer, out.length);
        out.set(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + out.length));
    };
    node.connect(context.destination);
    // Browsers keep a page silent until the player acts on it: resume on the first touch, click or key.
    const resume = () => {
        if (context.state !== "running")
            context.resume();
    };
    for (const type of ["touchend", "mouseup", "keydown", "pointerup"])
        document.addEventListener(type, resume, {capture: true});
    Module["gameAudio"] = context;
    return 1;
});

EM_JS(void, deepshaftStopWebAudio, (), {
    if (Module["gameAudio"])
        Module["gameAudio"].close();
    Module["gameAudio"] = null;
});
// clang-format on
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void deepshaft_web_audio_fill(WebAudioOutput* output, float* out, int frames)
{
    output->fill(out, frames);
}

WebAudioOutput::WebAudioOutput(ClipBank clips) : clips_(std::move(clips)), buffer_(kNodeFrames * 2, 0.0f)
{
    open_ = deepshaftStartWebAudio(this, buffer_.data(), kNodeFrames, kAudioSampleRate) != 0;
}

WebAudioOutput::~WebAudioOutput()
{
    if (open_)
        deepshaftStopWebAudio();
}

void WebAudioOutput::fill(float* out, int frames)
{
    // The node"s block never outgrows the buffer it was given; clamp all the same.
    const int n = frames < 0 ? 0 : std::min(frames, static_cast<int>(buffer_.size()));
    mixer_.mix(out, static_cast<std::size_t>(n));
}

void WebAudioOutput::playOnce(const std::string& clip, float volume)
{
    if (!open_)
        return;
    if (std::shared_ptr<const AudioClip> samples = clips_.find(clip))
        mixer_.playOnce(std::move(samples), volume);
}

void WebAudioOutput::playMusic(const std::string& clip, float volume)
{
    if (!open_)
        return;
    mixer_.playMusic(clip.empty() ? MadeClip{} : clips_.findLater(clip), volume);
}

void WebAudioOutput::setPaused(bool paused)
{
    // The node keeps running and the mixer writes silence, so resuming continues each sound.
    paused_ = paused;
    mixer_.setPaused(paused);
}
} // namespace deepshaft
