#include "platform/web/BrowserPage.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <utility>

namespace deepshaft
{
namespace
{
struct PageState
{
    std::function<void(double)> frame;
    double lastMs = -1.0;
    std::function<std::string(const std::string&)> answer;
    std::string lastAnswer; // kept until the next question, while the page reads it
    std::function<std::string(const std::vector<std::uint8_t>&)> watch;
    std::string lastRefusal; // kept until the next replay, while the page reads it
};

PageState& page()
{
    static PageState state;
    return state;
}

void onAnimationFrame(void* /*unused*/)
{
    PageState& p = page();
    const double now = emscripten_get_now();
    const double seconds = p.lastMs < 0.0 ? 0.0 : (now - p.lastMs) / 1000.0;
    p.lastMs = now;
    if (p.frame)
        p.frame(seconds);
}

// clang-format off
EM_JS(void, deepshaftMarkStart, (const char* stage), {
    if (Module["startMarks"])
        Module["startMarks"][UTF8ToString(stage)] = Math.round(performance.now());
});

EM_JS(void, deepshaftFirstFrameShown, (), {
    Module["firstFrameMs"] = performance.now();
    if (Module["startMarks"])
        Module["startMarks"]["first frame"] = Math.round(Module["firstFrameMs"]);
    if (Module["onGameShown"])
        Module["onGameShown"]();
});

EM_JS(void, deepshaftGameEnded, (), {
    if (document.fullscreenElement && document.exitFullscreen)
        document.exitFullscreen().catch(() => {});
    if (Module["onGameEnded"])
        Module["onGameEnded"]();
});

EM_JS(void, deepshaftFullscreenOnFirstTap, (), {
    // What came of it, for the page's own checks: "full screen" or the refusal. The game lays out both
    // ways up, so the phone's orientation is left free.
    const outcome = (text) => { Module["screenRequest"] = text; };
    const ask = () => {
        document.removeEventListener("touchend", ask, true);
        const root = document.documentElement;
        if (!document.fullscreenEnabled || document.fullscreenElement || !root.requestFullscreen)
            return outcome("full screen not offered");
        root.requestFullscreen({navigationUI: "hide"})
            .then(() => outcome("full screen"))
            .catch((error) => outcome((document.fullscreenElement ? "full screen, " : "") + "refused: " + error.name));
    };
    document.addEventListener("touchend", ask, true);
});

EM_JS(void, deepshaftMainMenuShown, (int shown), {
    if (Module["onMainMenu"])
        Module["onMainMenu"](shown !== 0);
});

// The screen's wake lock, held while `wanted` and the page shows. The browser drops it by itself when
// the page hides; it is asked for again when the page shows and the game still wants it. What happened,
// for the page's own checks: Module.wakeLock.state is "held", "released", "asking", "not offered" or the
// refusal, and its requests and releases count the calls.
EM_JS(void, deepshaftKeepScreenOn, (int wanted), {
    let lock = Module["wakeLock"];
    if (!lock) {
        lock = Module["wakeLock"] = {wanted: false, state: "released", requests: 0, releases: 0, sentinel: null,
                                     asking: false};
        lock.apply = () => {
            const want = lock.wanted && document.visibilityState === "visible";
            if (want && !lock.sentinel && !lock.asking) {
                if (!navigator.wakeLock) {
                    lock.state = "not offered";
                    return;
                }
                lock.asking = true;
                lock.state = "asking";
                ++lock.requests;
                navigator.wakeLock.request("screen").then((sentinel) => {
                    lock.asking = false;
                    lock.sentinel = sentinel;
                    lock.state = "held";
                    sentinel.addEventListener("release", () => {
                        if (lock.sentinel !== sentinel)
                            return;
                        lock.sentinel = null;
                        lock.state = "released";
                    });
                    lock.apply(); // the game may have stopped wanting it meanwhile
                }, (error) => {
                    lock.asking = false;
                    lock.state = "refused: " + error.name;
                });
            } else if (!want && lock.sentinel) {
                const sentinel = lock.sentinel;
                lock.sentinel = null;
                lock.state = "released";
                ++lock.releases;
                sentinel.release().catch(() => {});
            }
        };
        document.addEventListener("visibilitychange", lock.apply);
    }
    lock.wanted = wanted !== 0;
    lock.apply();
});

// Writes the decimal and the group separator of the browser's language, each up to 7 bytes, into `out`
// (16 bytes); 0 when the browser has no number formats.
EM_JS(int, deepshaftNumberSeparators, (char* out), {
    if (typeof Intl === "undefined" || !Intl.NumberFormat)
        return 0;
    let decimal = ".";
    let group = "";
    try {
        for (const part of new Intl.NumberFormat(navigator.language).formatToParts(1234567.5)) {
            if (part.type === "decimal")
                decimal = part.value;
            else if (part.type === "group")
                group = part.value;
        }
    } catch (e) {
        return 0;
    }
    stringToUTF8(decimal, out, 8);
    stringToUTF8(group, out + 8, 8);
    return 1;
});

EM_JS(void, deepshaftInstallQuery, (), {
    Module["gameQuery"] = (what) => {
        const size = lengthBytesUTF8(what) + 1;
        const bytes = _malloc(size);
        stringToUTF8(what, bytes, size);
        const answer = UTF8ToString(Module["_deepshaft_page_query"](bytes));
        _free(bytes);
        return answer;
    };
});

EM_JS(void, deepshaftInstallReplay, (), {
    Module["watchReplay"] = (bytes) => {
        const data = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
        const at = _malloc(Math.max(data.length, 1));
        HEAPU8.set(data, at);
        const refusal = UTF8ToString(Module["_deepshaft_page_watch_replay"](at, data.length));
        _free(at);
        return refusal;
    };
});
// clang-format on
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* deepshaft_page_watch_replay(const std::uint8_t* bytes, int length)
{
    PageState& p = page();
    const std::vector<std::uint8_t> file(bytes, bytes + (length > 0 ? length : 0));
    p.lastRefusal = p.watch ? p.watch(file) : std::string("the game has not started");
    return p.lastRefusal.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* deepshaft_page_query(const char* what)
{
    PageState& p = page();
    p.lastAnswer = p.answer && what != nullptr ? p.answer(what) : std::string();
    return p.lastAnswer.c_str();
}

void BrowserPage::runFrames(std::function<void(double seconds)> frame)
{
    page().frame = std::move(frame);
    // Frames at the display"s rate (requestAnimationFrame); the browser stops them while the page is hidden.
    emscripten_set_main_loop_arg(onAnimationFrame, nullptr, 0, EM_FALSE);
}

void BrowserPage::endGame()
{
    // Called from inside a frame: the frame function stays alive, it is only never called again.
    emscripten_cancel_main_loop();
    deepshaftGameEnded();
}

void BrowserPage::firstFrameShown()
{
    deepshaftFirstFrameShown();
}

void BrowserPage::markStart(const char* stage)
{
    deepshaftMarkStart(stage);
}

void BrowserPage::setMainMenuShown(bool shown)
{
    deepshaftMainMenuShown(shown ? 1 : 0);
}

void BrowserPage::keepScreenOn(bool wanted)
{
    deepshaftKeepScreenOn(wanted ? 1 : 0);
}

void BrowserPage::requestFullscreenOnFirstTap()
{
    deepshaftFullscreenOnFirstTap();
}

// Browsers without a motor (desktops, iPhones) have no navigator.vibrate, or refuse it until a tap.
// clang-format off
EM_JS(void, deepshaftVibrate, (int milliseconds), {
    if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function")
        return;
    try {
        navigator.vibrate(milliseconds);
    } catch (e) {
    }
});
// clang-format on

void BrowserPage::vibrate(int milliseconds)
{
    deepshaftVibrate(milliseconds);
}

Culture BrowserPage::culture()
{
    char separators[16] = {};
    if (deepshaftNumberSeparators(separators) == 0)
        return Culture::invariant();
    Culture culture;
    culture.decimalSeparator = separators[0] != '\0' ? separators : ".";
    culture.groupSeparator = separators + 8;
    return culture;
}

void BrowserPage::setQueryHandler(std::function<std::string(const std::string& what)> answer)
{
    page().answer = std::move(answer);
    deepshaftInstallQuery();
}

void BrowserPage::setReplayHandler(std::function<std::string(const std::vector<std::uint8_t>& bytes)> watch)
{
    page().watch = std::move(watch);
    deepshaftInstallReplay();
}
} // namespace deepshaft
