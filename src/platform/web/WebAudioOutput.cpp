#include "platform/web/WebAudioOutput.h"

#include <algorithm>
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

namespace deepshaft
{
namespace
{
constexpr int kNodeFrames = 1024; // the script node's block: about 21 ms at 48 kHz
// The worklet's ring: about 1.4 s at 48 kHz, room for the slowest page frame the game still plays at. How much of it
// is filled ahead follows the page's frame time (see deepshaftStartWebAudio), so a fast page keeps the sound as
// close to the picture as before and a slow one keeps it whole.
constexpr int kWorkletFrames = 65536;
static_assert((kWorkletFrames & (kWorkletFrames - 1)) == 0, "the worklet indexes its ring with a mask");
constexpr int kWorkletAhead = 4096; // the fewest samples held ahead (about 85 ms), on a page at full speed
constexpr int kMixFrames = 8192;    // the most the mixer writes at one request

// Creates the context and the node that pulls the mixer's samples: an AudioWorklet where the browser has
// one, its ring in shared memory where the page may share memory (a cross-origin isolated page) and fed
// through its message port otherwise; the deprecated ScriptProcessorNode where there is no worklet or it
// fails to start. Either way the node asks and the mixer answers on the page's thread, so the mixer
// needs no lock. Module.gameAudioPath tells which ("worklet, shared memory", "worklet, message port",
// "script processor"), Module.gameAudioFed counts the samples handed over and Module.gameAudioPeak
// their loudest; 1 when sound can play.
// The worklet plays on its own thread, but the samples come from the page's, which is free only between its
// frames: a page busy for half a second a frame must have handed over more than half a second ahead. So each of
// the page's frames tops the worklet up to twice its slowest recent frame (at least `fewestAhead`), without
// waiting to be asked. Sound played from a frame is as late as the samples held ahead, so a page at full speed
// keeps that small.
// clang-format off
EM_JS(int, deepshaftStartWebAudio, (void* output, float* buffer, int nodeFrames, int ringFrames, int fewestAhead,
                                    int mixFrames, int sampleRate), {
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
    // The worklet side: plays what it holds and plays silence when empty, counting the blocks played short; every 8
    // blocks it tells the page how far it has read and at what audio time. The ends count samples from the start
    // in 32 bits, wrapping (|0), and the ring's size is a power of two.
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
                this.blocks = 0;
                this.starved = 0;
                this.port.onmessage = (event) => {
                    const samples = event.data;
                    for (let i = 0; i < samples.length; ++i)
                        this.ring[(this.write + i) & this.mask] = samples[i];
                    this.write = (this.write + samples.length) | 0;
                };
            }
            process(inputs, outputs) {
                const out = outputs[0][0];
                if (this.ends)
                    this.write = Atomics.load(this.ends, 1);
                const n = Math.min(out.length, (this.write - this.read) | 0);
                for (let i = 0; i < n; ++i)
                    out[i] = this.ring[(this.read + i) & this.mask];
                out.fill(0, n);
                if (n < out.length)
                    ++this.starved;
                this.read = (this.read + n) | 0;
                if (this.ends)
                    Atomics.store(this.ends, 0, this.read);
                if (++this.blocks % 8 === 0)
                    this.port.postMessage({read: this.read, at: currentTime, starved: this.starved});
                return true;
            }
        }
        registerProcessor("game-output", GameOutput);`;
    const worklet = () => {
        const shared = typeof SharedArrayBuffer !== "undefined" && self.crossOriginIsolated === true;
        const url = URL.createObjectURL(new Blob([processor], {type: "text/javascript"}));
        return context.audioWorklet.addModule(url).then(() => {
            URL.revokeObjectURL(url);
            const options = {frames: ringFrames};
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
            let sent = 0;                       // samples handed over, counted from the start (|0)
            let heard = {read: 0, at: 0};       // the worklet's last word on how far it has read
            node.port.onmessage = (event) => {
                heard = event.data;
                Module["gameAudioStarved"] = event.data.starved;
            };
            // Samples the worklet holds: exactly in shared memory; through the port, what was sent less what it
            // has read by its last word and has played since at the audio clock's rate.
            const held = () => {
                if (shared)
                    return (Atomics.load(ends, 1) - Atomics.load(ends, 0)) | 0;
                const since = Math.max(0, Math.round((context.currentTime - heard.at) * context.sampleRate));
                return Math.max(0, ((sent - heard.read) | 0) - since);
            };
            const feed = (frames) => {
                for (let left = frames; left > 0;) {
                    const n = Math.min(left, mixFrames);
                    const samples = mix(n);
                    if (shared) {
                        const write = Atomics.load(ends, 1);
                        for (let i = 0; i < n; ++i)
                            ring[(write + i) & (ringFrames - 1)] = samples[i];
                        Atomics.store(ends, 1, (write + n) | 0);
                    } else {
                        const copy = samples.slice();
                        node.port.postMessage(copy, [copy.buffer]);
                    }
                    sent = (sent + n) | 0;
                    left -= n;
                }
            };
            node.connect(context.destination);
            Module["gameAudioPath"] = shared ? "worklet, shared memory" : "worklet, message port";
            // Each frame of the page tops the worklet up to the target: twice the page's slowest recent frame
            // (fading by a hundredth a frame; a gap over a second is the page coming back from hiding, not a
            // frame), at least `fewestAhead`. Nothing is mixed while the browser keeps the page silent.
            let last = performance.now();
            let slowest = 0;
            Module["gameAudioAhead"] = fewestAhead;
            const followFrames = (now) => {
                const gap = now - last;
                slowest = Math.max(gap <= 1000 ? gap : 0, slowest * 0.99);
                last = now;
                const target = Math.min(ringFrames - mixFrames,
                                        Math.max(fewestAhead, Math.ceil(2 * slowest / 1000 * context.sampleRate)));
                Module["gameAudioAhead"] = target;
                if (context.state === "running") {
                    const holding = held();
                    if (holding < target)
                        feed(target - holding);
                }
                requestAnimationFrame(followFrames);
            };
            requestAnimationFrame(followFrames);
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
    open_ = deepshaftStartWebAudio(this, buffer_.data(), kNodeFrames, kWorkletFrames, kWorkletAhead, kMixFrames,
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
