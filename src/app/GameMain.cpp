// deepshaft: the game in a window. Draws the live scene each frame through the GL renderer, plays its
// sounds on the audio device, and feeds it the mouse (pointer -1), touch fingers (pointers 0 and up)
// and, on desktop, the keyboard: WASD or the arrows hold the on-screen stick, space jumps, Escape
// pauses and resumes. Losing focus or being minimised during play pauses the game as the pause
// control does. House adverts cover the screen until the next tap.
//
// The 3D pass's quality (a level of Low, Medium and High, and a render scale) follows the Graphics choice:
// Auto picks it from the measured frame time, so frames keep to 1/144 s where the machine allows, never below
// a render scale of 0.75, starting at the level it last settled on; --quality holds one for the run;
// --render-scale sets the scale by hand, and a --screenshot run draws High at 1 unless told otherwise, so
// pictures compare pixel for pixel. "info: quality LEVEL scale S" is printed at start and at every change,
// and "info: render scale S" at start and whenever the scale changes.
//
// --replay FILE watches a recorded run first (app/WatchMode: 1x, 2x, 4x, skip to end; Escape or Back leads into
// the game); the record screen's "Watch best run" watches the best run the same way, and Back returns there.
//
// A --script (the headless runner's language) or a --screenshot makes the run a recording at a fixed
// 1/60 s per frame with adverts that load at once but show no overlay, so a command gives the same
// picture every time. Without --frames or --screenshot the player takes over after the script.
//
// Sections: start-up | frames | events | drawing.
#include "platform/ads/LocalInterstitialAds.h"
#include "platform/audio/ClipBank.h"
#include "platform/io/DefaultDataFolder.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/GlScreenshot.h"
#include "platform/runtime/SceneFrameBuilder.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"

#include "app/FrameTimeGrid.h"
#include "app/GameOptions.h"
#include "app/GameRuntime.h"
#include "app/GraphicsQuality.h"
#include "app/HouseAdvertOverlay.h"
#include "app/ScriptRunner.h"
#include "app/StartMarks.h"
#include "app/WatchMode.h"
#include "app/WindowInputMapper.h"

#include <SDL.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

namespace
{
using namespace deepshaft;

constexpr float kAdvertLoadSeconds = 1.0f;          // real seconds a house advert takes to load
constexpr Uint32 kMinimisedWaitMs = 30;             // rest between frames while the window is minimised
constexpr double kFrameBudgetSeconds = 1.0 / 144.0; // the frame time the quality is picked for
const StartMarks kStartMarks;                       // the start-up's stages, for the cold start benchmark

class GameApp
{
  public:
    GameApp(const GameOptions& options, SdlWindow& window, GlRenderer& renderer, GameRuntime& runtime,
            HouseAdvertOverlay& advert, WatchMode& watch)
        : options_(options), window_(window), renderer_(renderer), runtime_(runtime), advert_(advert), watch_(watch)
    {
    }

    // Runs the recording (if any), then live frames; returns the exit code.
    int run();

  private:
    // --- Frames
    int runRecording();
    int runWatchRecording();
    int runLive(long long frameLimit);
    bool recordedFrameDone();
    void setScreenSize();
    // --- Events
    void pumpEvents(bool live);
    void handleKey(const SDL_KeyboardEvent& key);
    // --- Drawing
    void buildFrame();
    void present(bool swap);
    int finish();
    // --- Quality
    void startQuality();
    void qualityAfterFrame(double busySeconds, double wallSeconds);
    void applyQuality();
    void printQuality(bool scaleChanged) const;

    const GameOptions& options_;
    SdlWindow& window_;
    GlRenderer& renderer_;
    GameRuntime& runtime_;
    FrameTimeGrid frameTimes_;
    HouseAdvertOverlay& advert_;
    WatchMode& watch_;
    WindowInputMapper mapper_;
    SceneFrameBuilder builder_;
    RenderFrame frame_;
    RenderFrame shown_; // the frame with the advert over it; kept so its buffers are reused
    bool frameBuilt_ = false;
    std::vector<PointerInput> screenPointers_; // mouse and fingers: the advert sees them first
    bool closed_ = false;
    bool minimised_ = false;
    SettingsQualityMemory memory_{runtime_.settings()}; // the Graphics choice and the level Auto settled on
    std::optional<GraphicsQuality> quality_;            // from the start of run()
    Uint64 lastPresent_ = 0;                            // performance counter at the end of the last present
};

// --- Frames

int GameApp::run()
{
    startQuality();
    setScreenSize();
    if (options_.recorded() && watch_.active())
        return runWatchRecording();
    if (options_.recorded())
        return runRecording();
    return runLive(options_.frames);
}

void GameApp::setScreenSize()
{
    const glm::ivec2 drawable = window_.drawableSize();
    mapper_.setWindow(glm::vec2(window_.windowSize()), glm::vec2(drawable));
    runtime_.scene().input().screenSize = glm::max(glm::vec2(drawable), glm::vec2(1.0f));
    watch_.setScreen(drawable.x, drawable.y);
}

int GameApp::runRecording()
{
    ScriptRunner runner(runtime_, kRecordedFrameSeconds, std::cout, std::cerr);
    runner.setFrameHook([this] { return recordedFrameDone(); });

    // 1. The script, line by line; a bad line stops the run as it does headless.
    if (!options_.scriptPath.empty() && !runner.runFile(options_.scriptPath, "deepshaft"))
        return 2;

    // 2. The frames after it.
    long long after = options_.frames;
    if (after < 0)
        after = options_.scriptPath.empty() && !options_.screenshot.empty() ? kDefaultScreenshotFrames : 0;
    runner.frames(after);
    if (closed_ || runtime_.scene().quitRequested())
        return 0;

    // 3. The picture, or the player takes over.
    if (!options_.screenshot.empty() || options_.frames >= 0)
        return finish();
    return runLive(-1);
}

int GameApp::runWatchRecording()
{
    // The watch at the fixed frame time, then its picture.
    const long long frames = options_.frames >= 0 ? options_.frames : kDefaultScreenshotFrames;
    for (long long frame = 0; frame < frames && watch_.active(); ++frame)
    {
        watch_.frame(kRecordedFrameSeconds, {});
        if (!recordedFrameDone())
            return 0;
    }
    return finish();
}

bool GameApp::recordedFrameDone()
{
    // Recorded frames take no player input; the window can still be closed. A script may open the best run.
    if (!watch_.active())
        watch_.afterGameFrame();
    pumpEvents(false);
    setScreenSize();
    buildFrame();
    // Watching a script: show every frame. A screenshot run only draws its last.
    if (options_.screenshot.empty())
        present(true);
    return !closed_;
}

int GameApp::runLive(long long frameLimit)
{
    // A player's frames never wait on the disk; the data folder's writer keeps up beside them.
    runtime_.setWaitForWritesEachFrame(false);
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    for (long long frame = 0; frameLimit < 0 || frame < frameLimit; ++frame)
    {
        // 1. Input: the window's events become this frame's pointer changes.
        pumpEvents(true);
        if (closed_)
            return 0;
        advert_.filter(screenPointers_);
        setScreenSize();
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - last) / ticksPerSecond;
        last = now;
        if (watch_.active())
        {
            // 2. A watched run takes the pointers for its controls; the game waits meanwhile.
            watch_.frame(seconds, screenPointers_);
            screenPointers_.clear();
        }
        else
        {
            // 2. The frame, with the real time since the last one on the recordings' grid (the engine caps a long
            //    one); then the record screen may ask for a watch.
            mapper_.steerByKeys();
            for (const PointerInput& p : screenPointers_)
                runtime_.queuePointer(p);
            screenPointers_.clear();
            runtime_.frame(frameTimes_.next(seconds));
            watch_.afterGameFrame();
        }
        if (runtime_.scene().quitRequested())
            return 0;

        // 3. The picture.
        buildFrame();
        if (frameLimit >= 0 && frame == frameLimit - 1)
            break;
        present(true);
        if (minimised_)
            SDL_Delay(kMinimisedWaitMs);
    }
    return finish();
}

// --- Events

void GameApp::pumpEvents(bool live)
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        switch (event.type)
        {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                minimised_ = true;
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN)
                minimised_ = false;
            // A watched run is not paused: the pause is a control of the game, which waits meanwhile.
            if (live && !watch_.active() &&
                (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED))
                mapper_.loseFocus();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as fingers; the mouse's copies of them are not a second pointer.
            if (live && event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
                screenPointers_.push_back(
                    mapper_.mouseButton(event.type == SDL_MOUSEBUTTONDOWN,
                                        {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            if (live && event.motion.which != SDL_TOUCH_MOUSEID)
                screenPointers_.push_back(
                    mapper_.mouseMotion({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        {
            if (!live)
                break;
            const SDL_TouchFingerEvent& f = event.tfinger;
            const glm::vec2 at{f.x, f.y};
            PointerInput p;
            if (event.type == SDL_FINGERDOWN)
                screenPointers_.push_back(mapper_.fingerDown(f.touchId, f.fingerId, at));
            else if (event.type == SDL_FINGERMOTION ? mapper_.fingerMotion(f.touchId, f.fingerId, at, p)
                                                    : mapper_.fingerUp(f.touchId, f.fingerId, at, p))
                screenPointers_.push_back(p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (live)
                handleKey(event.key);
            break;
        default:
            break;
        }
    }
}

void GameApp::handleKey(const SDL_KeyboardEvent& key)
{
    const bool down = key.type == SDL_KEYDOWN;
    // 1. The stick keys (WASD and the arrows) hold their direction while down.
    struct StickKeyCode
    {
        SDL_Keycode code;
        StickKey key;
    };
    static constexpr StickKeyCode kStickKeys[] = {
        {SDLK_a, StickKey::Left}, {SDLK_LEFT, StickKey::Left}, {SDLK_d, StickKey::Right}, {SDLK_RIGHT, StickKey::Right},
        {SDLK_w, StickKey::Up},   {SDLK_UP, StickKey::Up},     {SDLK_s, StickKey::Down},  {SDLK_DOWN, StickKey::Down},
    };
    for (const StickKeyCode& stick : kStickKeys)
        if (key.keysym.sym == stick.code)
            mapper_.setStickKey(stick.key, down);
    if (!down || key.repeat != 0)
        return;

    // 2. While a run is watched the keys are its controls: 1, 2 and 4 the speeds, End skips, Escape is Back.
    if (watch_.active())
    {
        switch (key.keysym.sym)
        {
        case SDLK_1:
            watch_.act(WatchAction::Speed1);
            break;
        case SDLK_2:
            watch_.act(WatchAction::Speed2);
            break;
        case SDLK_4:
            watch_.act(WatchAction::Speed4);
            break;
        case SDLK_END:
            watch_.act(WatchAction::SkipToEnd);
            break;
        case SDLK_ESCAPE:
            watch_.act(WatchAction::Back);
            break;
        default:
            break;
        }
        return;
    }

    // 3. A fresh press closes a showing advert and does nothing else.
    if (advert_.keyPressed())
        return;

    // 4. Space jumps; Escape pauses during play and resumes on the pause panel.
    if (key.keysym.sym == SDLK_SPACE)
        WindowInputMapper::pressControlKey(ControlKey::Jump);
    else if (key.keysym.sym == SDLK_ESCAPE)
        WindowInputMapper::pressControlKey(ControlKey::PauseOrResume);
}

// --- Drawing

void GameApp::buildFrame()
{
    const glm::ivec2 size = window_.drawableSize();
    builder_.build(watch_.scene(), size.x, size.y, frame_);
    watch_.addOverlay(frame_);
    frameBuilt_ = true;
}

void GameApp::present(bool swap)
{
    if (!frameBuilt_)
        buildFrame();
    if (quality_->followChoice()) // the settings panel's Graphics button
        applyQuality();
    shown_ = frame_;
    advert_.addTo(shown_);
    renderer_.render(shown_);
    if (!swap)
        return;
    // The frame's own cost: everything since the last one, less the wait for the display when it paces us.
    const Uint64 beforeSwap = SDL_GetPerformanceCounter();
    window_.swap();
    if (lastPresent_ == 0)
        kStartMarks.mark("first frame shown");
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 paced = SDL_GL_GetSwapInterval() != 0 ? now - beforeSwap : 0;
    if (lastPresent_ != 0 && !minimised_)
    {
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        qualityAfterFrame(static_cast<double>(now - lastPresent_ - paced) / ticksPerSecond,
                          static_cast<double>(now - lastPresent_) / ticksPerSecond);
    }
    lastPresent_ = now;
}

int GameApp::finish()
{
    if (options_.screenshot.empty())
    {
        present(true);
        return 0;
    }
    // The picture is read before the swap, while the back buffer still holds it.
    present(false);
    const glm::ivec2 size = window_.drawableSize();
    if (auto written = writePng(captureFramebuffer(size.x, size.y), options_.screenshot); !written)
    {
        std::cerr << "deepshaft: " << written.error() << "\n";
        return 1;
    }
    const RenderStats& stats = renderer_.lastStats();
    std::cout << "info: wrote " << options_.screenshot << " (" << size.x << "x" << size.y << ", " << stats.drawCalls
              << " draw calls, " << stats.meshesDrawn << " meshes drawn)" << std::endl;
    window_.swap();
    if (const std::string errors = GlRenderer::takeGlErrors(); !errors.empty())
    {
        std::cerr << "deepshaft: GL error " << errors << "\n";
        return 1;
    }
    return 0;
}
// --- Quality

void GameApp::startQuality()
{
    // A picture is High unless told otherwise, so pictures compare pixel for pixel, and Auto never steps in one; a
    // fixed choice holds its level; Auto starts where it last settled (Medium the first time), and the renderer has
    // exactly that level from the first frame.
    std::optional<GraphicsChoice> runChoice = options_.quality;
    if (!runChoice && !options_.screenshot.empty())
        runChoice = GraphicsChoice::High;
    quality_.emplace(memory_, kFrameBudgetSeconds, runChoice, options_.renderScale);
    renderer_.setQuality(quality_->quality());
    printQuality(true);
}

void GameApp::qualityAfterFrame(double busySeconds, double wallSeconds)
{
    if (options_.screenshot.empty() && quality_->addFrame(busySeconds, wallSeconds))
        applyQuality();
}

void GameApp::applyQuality()
{
    const float before = renderer_.quality().renderScale;
    renderer_.setQuality(quality_->quality());
    printQuality(renderer_.quality().renderScale != before);
}

void GameApp::printQuality(bool scaleChanged) const
{
    const RenderQuality& q = renderer_.quality();
    std::ostringstream line;
    line << "info: quality " << qualityLevelName(q.level) << " scale " << q.renderScale;
    if (scaleChanged)
        line << "\ninfo: render scale " << q.renderScale;
    std::cout << line.str() << std::endl;
}
} // namespace

// --- Start-up

int main(int argc, char** argv)
{
    kStartMarks.mark("main");
    GameOptions options;
    if (std::string error; !parseGameOptions(argc, argv, options, error))
    {
        std::cerr << "deepshaft: " << printableText(error) << "\n" << gameUsage() << "\n";
        return 2;
    }
    if (options.help)
    {
        std::cout << gameUsage() << "\n";
        return 0;
    }
    // A scene file given on the command line is checked before anything opens: one too large, a folder
    // or a file that cannot be read is bad input.
    // The text is kept for every load of the scene, so the file is read this once.
    std::optional<std::string> sceneText;
    if (!options.scenePath.empty())
    {
        Result<std::string> scene = SceneLoader::readSceneFile(options.scenePath);
        if (!scene)
        {
            std::cerr << "deepshaft: " << printableText(scene.error()) << "\n";
            return 2;
        }
        sceneText = std::move(scene.value());
    }
    const auto printLine = [](const LogLine& line) { std::cout << formatLogLine(line) << std::endl; };

    // 1. The window and its GL context: without them there is no game, only a clear reason.
    //    A touch is only a finger (not also the mouse), and the mouse only the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    WindowSettings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.msaaSamples = 0; // the renderer multisamples the 3D pass itself, as the quality allows
    auto window = SdlWindow::create(settings);
    if (!window)
    {
        std::cerr << "deepshaft: cannot open the game window: " << window.error() << "\n";
        return 1;
    }
    std::cout << "info: " << window.value()->glDescription() << std::endl;
    kStartMarks.mark("window and GL context");
    auto renderer = GlRenderer::create();
    if (!renderer)
    {
        std::cerr << "deepshaft: cannot start the renderer: " << renderer.error() << "\n";
        return 1;
    }
    kStartMarks.mark("renderer and its programs");

    // 2. Sound (silent without a device) and the house adverts; both outlive the scene that calls them.
    SdlAudioDevice audio(ClipBank::withSynthesizedClips());
    if (!audio.isOpen())
        std::cout << "info: " << audio.openError() << std::endl;
    HouseAdvertOverlay advert;
    EngineLog advertLog;
    advertLog.setSink(printLine);
    LocalInterstitialAds houseAdverts(advertLog, kAdvertLoadSeconds);
    houseAdverts.setPresenter([&advert](const std::string& unit) { advert.present(unit); });
    kStartMarks.mark("sound and adverts");

    // 3. The game.
    RuntimeOptions runtimeOptions;
    runtimeOptions.dataDir = options.dataDir.empty() ? defaultDataFolderPath() : options.dataDir;
    runtimeOptions.scenePath = options.scenePath;
    runtimeOptions.sceneText = std::move(sceneText);
    runtimeOptions.screenSize = glm::max(glm::vec2(window.value()->drawableSize()), glm::vec2(1.0f));
    runtimeOptions.audio = &audio;
    runtimeOptions.ads = options.recorded() ? nullptr : &houseAdverts;
    runtimeOptions.advertPace = options.recorded() ? AdvertPace::None : AdvertPace::RealTime;
    runtimeOptions.recordRuns = true;
    GameRuntime runtime(runtimeOptions);
    runtime.log().setSink(printLine);
    if (!runtime.start())
    {
        std::cerr << "deepshaft: the scene could not be loaded (see the error above)\n";
        return 1;
    }
    kStartMarks.mark("scene loaded and started");

    // 4. A recording to watch first, when one is given; one that is no replay is bad input.
    WatchMode watch(runtime, options.scenePath);
    if (!options.replayPath.empty())
    {
        std::string error;
        const Result<std::vector<std::uint8_t>> bytes =
            DataFolder(".").readWhole(options.replayPath, kReplayMaxFileBytes);
        if (!bytes || !watch.watch(bytes.value(), error))
        {
            std::cerr << "deepshaft: cannot play '" << printableText(options.replayPath)
                      << "': " << printableText(bytes ? error : bytes.error()) << "\n";
            return 2;
        }
    }

    GameApp app(options, *window.value(), *renderer.value(), runtime, advert, watch);
    return app.run();
}
