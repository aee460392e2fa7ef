#include "platform/web/WebAudioOutput.h"

#include <algorithm>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace deepshaft
{
namespace
{
constexpr int kNodeFrames = 1024;    // the script node's block: about 21 ms at 48 kHz
constexpr int kWorkletFrames = 4096; // the worklet's ring: about 85 ms, room for a slow frame of the page
static_assert((kWorkletFrames & (kWorkletFrames - 1)) == 0, "the worklet indexes its ring with a mask");
constexpr int kWorkletRefill = 2560;       // the worklet asks for more once it holds fewer samples than this
constexpr int kMixFrames = kWorkletFrames; // the most the mixer writes at one request

// Creates the context and the node that pulls the mixer's samples: an AudioWorklet where the browser has
// one, its ring in shared memory where the page may share memory (a cross-origin isolated page) and fed
// through its message port otherwise; the deprecated ScriptProcessorNode where there is no worklet or it
// fails to start. Either way the node asks and the mixer answers on the page's thread, so the mixer
// needs no lock. Module.gameAudioPath tells which ("worklet, shared memory", "worklet, message port",
// "script processor"), Module.gameAudioFed counts the samples handed over and Module.gameAudioPeak
// their loudest; 1 when sound can play.
// clang-format off
EM_JS(int, deepshaftStartWebAudio, (void* output, float* buffer, int nodeFrames, int ringFrames, int refill,
                                    int sampleRate), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context)
        return 0;
    let context;
    try {
        context = new Context({sampleRate: sampleRate, latencyHint: "interactive"});
    } catch (e) {
        return 0;
    }
    Module["gameAudioFed"] = 0;
    Module["gameAudioPeak"] = 0;
    // The next `frames` samples of the mixer, as a view of the wasm heap valid until the next call.
    const mix = (frames) => {
        Module["_deepshaft_web_audio_fill"](output, buffer, frames);
        const samples = HEAPF32.subarray(buffer >> 2, (buffer >> 2) + frames);
        Module["gameAudioFed"] += frames;
        for (let i = 0; i < frames; ++i)
            Module["gameAudioPeak"] = Math.max(Module["gameAudioPeak"], Math.abs(samples[i]));
        return samples;
    };
    const scriptProcessor = () => {
        const node = context.createScriptProcessor(nodeFrames, 0, 1);
        node.onaudioprocess = (event) => {
            const out = event.outputBuffer.getChannelData(0);
            out.set(mix(out.length));
        };
        node.connect(context.destination);
        Module["gameAudioPath"] = "script processor";
    };
    // The worklet side: plays what it holds, asks for more once it runs low, plays silence when empty. The
    // ends count samples from the start in 32 bits, wrapping (|0), and the ring's size is a power of two.
    const processor = `
        class GameOutput extends AudioWorkletProcessor {
            constructor(options) {
                super();
                const o = options.processorOptions;
                this.ring = o.ring ? new Float32Array(o.ring) : new Float32Array(o.frames);
                this.mask = this.ring.length - 1;
                this.ends = o.ends ? new Int32Array(o.ends) : null; // [read, write], counted from the start
                this.read = 0;
                this.write = 0;   // port: samples arrived; shared: the write end last seen
                this.asked = 0;   // asked for and not arrived
                this.refill = o.refill;
                this.starved = 0;
                this.port.onmessage = (event) => {
                    const samples = event.data;
                    for (let i = 0; i < samples.length; ++i)
                        this.ring[(this.write + i) & this.mask] = samples[i];
                    this.write = (this.write + samples.length) | 0;
                    this.asked -= samples.length;
                };
            }
            process(inputs, outputs) {
                const out = outputs[0][0];
                if (this.ends) {
                    const write = Atomics.load(this.ends, 1);
                    this.asked -= (write - this.write) | 0;
                    this.write = write;
                }
                const n = Math.min(out.length, (this.write - this.read) | 0);
                for (let i = 0; i < n; ++i)
                    out[i] = this.ring[(this.read + i) & this.mask];
                out.fill(0, n);
                if (n < out.length)
                    ++this.starved;
                this.read = (this.read + n) | 0;
                if (this.ends)
                    Atomics.store(this.ends, 0, this.read);
                const held = ((this.write - this.read) | 0) + this.asked;
                if (held < this.refill) {
                    const want = this.ring.length - held;
                    this.asked += want;
                    this.port.postMessage({want: want, starved: this.starved});
                }
                return true;
            }
        }
        registerProcessor("game-output", GameOutput);`;
    const worklet = () => {
        const shared = typeof SharedArrayBuffer !== "undefined" && self.crossOriginIsolated === true;
        const url = URL.createObjectURL(new Blob([processor], {type: "text/javascript"}));
        return context.audioWorklet.addModule(url).then(() => {
            URL.revokeObjectURL(url);
            const options = {frames: ringFrames, refill: refill};
            let ring = null;
            let ends = null;
            if (shared) {
                options.ring = new SharedArrayBuffer(ringFrames * 4);
                options.ends = new SharedArrayBuffer(8);
                ring = new Float32Array(options.ring);
                ends = new Int32Array(options.ends);
            }
            const node = new AudioWorkletNode(context, "game-output",
                                              {numberOfInputs: 0, outputChannelCount: [1], processorOptions: options});
            node.port.onmessage = (event) => {
                Module["gameAudioStarved"] = event.data.starved;
                for (let left = event.data.want; left > 0;) {
                    const frames = Math.min(left, ringFrames);
                    const samples = mix(frames);
                    if (shared) {
                        const write = Atomics.load(ends, 1);
                        for (let i = 0; i < frames; ++i)
                            ring[(write + i) & (ringFrames - 1)] = samples[i];
                        Atomics.store(ends, 1, (write + frames) | 0);
                    } else {
                        const copy = samples.slice();
                        node.port.postMessage(copy, [copy.buffer]);
                    }
                    left -= frames;
                }
            };
            node.connect(context.destination);
            Module["gameAudioPath"] = shared ? "worklet, shared memory" : "worklet, message port";
        });
    };
    Module["gameAudioPath"] = "starting";
    if (context.audioWorklet && typeof AudioWorkletNode !== "undefined") {
        worklet().catch((error) => {
            console.warn("the audio worklet did not start (" + error + "), sound goes through a script processor");
            scriptProcessor();
        });
    } else {
        scriptProcessor();
    }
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

WebAudioOutput::WebAudioOutput(ClipBank clips) : clips_(std::move(clips)), buffer_(kMixFrames, 0.0f)
{
    open_ = deepshaftStartWebAudio(this, buffer_.data(), kNodeFrames, kWorkletFrames, kWorkletRefill,
                                   kAudioSampleRate) != 0;
}

WebAudioOutput::~WebAudioOutput()
{
    if (open_)
        deepshaftStopWebAudio();
}

void WebAudioOutput::fill(float* out, int frames)
{
    // The node's requests never outgrow the buffer it was given; clamp all the same.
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
