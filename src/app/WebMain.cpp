// deepshaft.js / deepshaft.wasm: the game in a browser page, made for a phone held sideways. The same
// scene, engine, save code and GL renderer as the windowed game; only the platform differs (see
// platform/web): a WebGL2 canvas sized to the screen's device pixels, touches (several fingers at once),
// the mouse and the keyboard through the same pointer mapping as the desktop, Web Audio fed by the same
// mixer, and the data folder kept in the browser's database so a reload keeps the record.
//
// The page going hidden (another tab, the phone's home button, the screen turning off) pauses the game,
// as losing focus does on desktop. House adverts load after a second of real time and cover the page
// until the next tap, as on desktop. Quit ends the game in the page, which then offers to start again.
// The screen is kept on while a run is played, and may dim in the menus and the pause. Where the browser
// offers to install the game, the page shows an Install button beside the main menu.
// The 3D pass's quality is the player's Graphics choice from the settings panel, as in the window; Auto follows
// the frame rate the browser manages, starting where it last settled (Medium the first time) and stepping down
// while frames come slower than the display's 60 a second.
// "Share run" beside the main menu (the page's) puts the best run in a link: the page's address, "#replay=" and the
// recording in base64url, or offers the file to download when it is too long for a link (see app/ReplayShare).
//
// The record screen's "Watch best run" plays the best run in the game view (app/WatchMode), as in the window;
// Module.watchReplay(bytes) hands the page's own replays (a shared link, a dropped file) to the same watch.
//
// Sections: the frame | events | page questions | start-up.
#include "platform/ads/ManualInterstitialAds.h"
#include "platform/audio/ClipBank.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/runtime/SceneFrameBuilder.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widget.h"
#include "platform/web/BrowserCanvas.h"
#include "platform/web/BrowserInput.h"
#include "platform/web/BrowserPage.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/WebAudioOutput.h"

#include "app/FrameTimeGrid.h"
#include "app/GameRuntime.h"
#include "app/GraphicsQuality.h"
#include "app/HouseAdvertOverlay.h"
#include "app/ReplayShare.h"
#include "app/StateSnapshot.h"
#include "app/WatchMode.h"
#include "app/WindowInputMapper.h"
#include "flow/GameManager.h"
#include "persistence/SaveSystem.h"
#include "replay/ReplayFormat.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace
{
using namespace deepshaft;

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;   // the frame time the quality is picked for
constexpr double kLongestCountedFrame = 0.5;         // a longer gap is the page coming back, not a slow frame
constexpr double kAdvertLoadSeconds = 1.0;           // real seconds a house advert takes to load
constexpr std::size_t kLargestSaveShown = 64 * 1024; // the "save" question's bound (the file is 370 bytes)

std::optional<StickKey> stickKeyOf(const std::string& code)
{
    if (code == "KeyA" || code == "ArrowLeft")
        return StickKey::Left;
    if (code == "KeyD" || code == "ArrowRight")
        return StickKey::Right;
    if (code == "KeyW" || code == "ArrowUp")
        return StickKey::Up;
    if (code == "KeyS" || code == "ArrowDown")
        return StickKey::Down;
    return std::nullopt;
}

class WebGame
{
  public:
    WebGame(std::unique_ptr<BrowserCanvas> canvas, std::unique_ptr<GlRenderer> renderer,
            std::unique_ptr<WebAudioOutput> audio, std::unique_ptr<GameRuntime> runtime)
        : canvas_(std::move(canvas)), renderer_(std::move(renderer)), audio_(std::move(audio)),
          runtime_(std::move(runtime))
    {
        if (ManualInterstitialAds* adverts = runtime_->manualAds())
            adverts->setPresenter([this](const std::string& unit) { advert_.present(unit); });
        renderer_->setQuality(quality_.quality());
        watch_ = std::make_unique<WatchMode>(*runtime_, "");
    }
    ~WebGame() { watch_.reset(); }

    void frame(double seconds);
    // Plays a replay's bytes in the game view; "" when it starts, else why they are refused.
    std::string watchReplay(const std::vector<std::uint8_t>& bytes);
    std::string answer(const std::string& what);

  private:
    void handle(const BrowserEvent& event);
    void handleKey(const BrowserEvent& event);
    void finishAdvertLoads(double seconds);
    void followQuality(double seconds);
    void followPhase();

    std::unique_ptr<BrowserCanvas> canvas_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<WebAudioOutput> audio_;
    std::unique_ptr<GameRuntime> runtime_; // after the audio: the scene goes before the sound it calls
    std::unique_ptr<WatchMode> watch_;     // a watched run, drawn in place of the game while it plays
    FrameTimeGrid frameTimes_;             // the page's frame times on the recordings' grid
    BrowserInput input_;
    WindowInputMapper mapper_;
    HouseAdvertOverlay advert_;
    SceneFrameBuilder builder_;
    RenderFrame frame_;
    RenderFrame advertFrame_;                                   // the scene's frame with the advert over it
    std::vector<PointerInput> screenPointers_;                  // touches and the mouse: the advert sees them first
    SettingsQualityMemory qualityMemory_{runtime_->settings()}; // the Graphics choice, where Auto settled
    GraphicsQuality quality_{qualityMemory_, kFrameBudgetSeconds};
    int advertRequestsSeen_ = 0;
    double advertWait_ = -1.0; // real seconds until the adverts asked for finish loading; -1 for none
    bool firstFrameShown_ = false;
    SceneObject mainMenu_;
    bool screenKeptOn_ = false;
    bool mainMenuShown_ = false;
};

// --- The frame

void WebGame::frame(double seconds)
{
    // 1. The canvas follows the page (a phone turned, the address bar gone), the input mapping with it.
    canvas_->fitToPage();
    const glm::vec2 drawable = glm::max(glm::vec2(canvas_->drawableSize()), glm::vec2(1.0f));
    mapper_.setWindow(canvas_->pageSize(), drawable);
    Scene& scene = runtime_->scene();
    scene.input().screenSize = drawable;
    watch_->setScreen(canvas_->drawableSize().x, canvas_->drawableSize().y);

    // 2. The page's events since the last frame become pointer changes.
    for (const BrowserEvent& event : input_.take())
        handle(event);
    advert_.filter(screenPointers_);
    if (watch_->active())
    {
        // 3. A watched run takes the pointers for its controls; the game waits meanwhile.
        watch_->frame(seconds, screenPointers_);
        screenPointers_.clear();
    }
    else
    {
        mapper_.steerByKeys();
        for (const PointerInput& p : screenPointers_)
            runtime_->queuePointer(p);
        screenPointers_.clear();

        // 3. The game's frame with the real time since the last one (the engine caps a long one); then the
        //    record screen may ask for a watch.
        runtime_->frame(frameTimes_.next(seconds));
        watch_->afterGameFrame();
    }
    finishAdvertLoads(seconds);
    // The game's Quit: a page cannot close itself, so the game stops and the page offers to start again.
    if (scene.quitRequested())
    {
        BrowserPage::keepScreenOn(false);
        BrowserPage::setMainMenuShown(false);
        BrowserPage::endGame();
        return;
    }
    followPhase();

    // 4. The picture: none while the GL context is lost; a fresh renderer once it is back.
    if (canvas_->takeRestored())
    {
        // The old renderer's objects belong to the lost context: deleting them only raises errors, which
        // must not count against the new one.
        renderer_.reset();
        GlRenderer::takeGlErrors();
        auto renderer = GlRenderer::create();
        if (!renderer)
        {
            std::cerr << "deepshaft: cannot start the renderer again: " << renderer.error() << std::endl;
            return;
        }
        renderer_ = std::move(renderer.value());
        renderer_->setQuality(quality_.quality());
        std::cout << "info: the GL context is back, drawing again" << std::endl;
    }
    if (canvas_->contextLost() || renderer_ == nullptr)
        return;
    followQuality(seconds);
    builder_.build(watch_->scene(), canvas_->drawableSize().x, canvas_->drawableSize().y, frame_);
    watch_->addOverlay(frame_);
    if (advert_.shown())
    {
        advertFrame_ = frame_;
        advert_.addTo(advertFrame_);
        renderer_->render(advertFrame_);
    }
    else
        renderer_->render(frame_);
    if (!firstFrameShown_)
    {
        firstFrameShown_ = true;
        BrowserPage::firstFrameShown();
    }
}

void WebGame::followQuality(double seconds)
{
    // The player's Graphics choice from the settings panel, else Auto following the frame rate. The time between
    // animation frames includes the GPU's work, which the page cannot time directly.
    const bool chosen = quality_.followChoice();
    const bool counted = seconds > 0.0 && seconds <= kLongestCountedFrame;
    if (!chosen && !(counted && quality_.addFrame(seconds, seconds)))
        return;
    const RenderQuality q = quality_.quality();
    renderer_->setQuality(q);
    std::cout << "info: quality " << qualityLevelName(q.level) << " scale " << q.renderScale << std::endl;
    std::cout << "info: render scale " << q.renderScale << ", " << q.msaaSamples << "x multisampling" << std::endl;
}

void WebGame::followPhase()
{
    // Playing: a run started, not over and not paused (the page going hidden pauses it).
    const GameManager* game = GameManager::instance;
    const bool playing = game != nullptr && game->GameStarted() && !game->GameOver() && !game->Pause();
    if (playing != screenKeptOn_)
    {
        screenKeptOn_ = playing;
        BrowserPage::keepScreenOn(playing);
    }
    // The menu's object is a new one after each scene load (Home, Play again).
    if (!mainMenu_.alive())
        mainMenu_ = runtime_->scene().find("MainMenu");
    const bool menu = mainMenu_.activeInHierarchy();
    if (menu != mainMenuShown_)
    {
        mainMenuShown_ = menu;
        BrowserPage::setMainMenuShown(menu);
    }
}

void WebGame::finishAdvertLoads(double seconds)
{
    ManualInterstitialAds* adverts = runtime_->manualAds();
    if (adverts == nullptr)
        return;
    if (adverts->loadRequests() != advertRequestsSeen_)
    {
        advertRequestsSeen_ = adverts->loadRequests();
        advertWait_ = kAdvertLoadSeconds;
        return;
    }
    if (advertWait_ < 0.0)
        return;
    advertWait_ -= seconds;
    if (advertWait_ <= 0.0)
    {
        adverts->completeLoading();
        advertWait_ = -1.0;
    }
}

// --- Events

void WebGame::handle(const BrowserEvent& event)
{
    using Kind = BrowserEvent::Kind;
    // Touch positions go to the mapper as fractions of the canvas, like SDL's fingers.
    const glm::vec2 fraction = event.at / canvas_->pageSize();
    PointerInput p;
    switch (event.kind)
    {
    case Kind::TouchDown:
        screenPointers_.push_back(mapper_.fingerDown(0, event.finger, fraction));
        break;
    case Kind::TouchMove:
        if (mapper_.fingerMotion(0, event.finger, fraction, p))
            screenPointers_.push_back(p);
        break;
    case Kind::TouchUp:
        if (mapper_.fingerUp(0, event.finger, fraction, p))
            screenPointers_.push_back(p);
        break;
    case Kind::MouseDown:
    case Kind::MouseUp:
        screenPointers_.push_back(mapper_.mouseButton(event.kind == Kind::MouseDown, event.at));
        break;
    case Kind::MouseMove:
        screenPointers_.push_back(mapper_.mouseMotion(event.at));
        break;
    case Kind::KeyDown:
    case Kind::KeyUp:
        handleKey(event);
        break;
    case Kind::PageHidden:
        // The pause saves, and the save reaches the browser's database; whatever was written before goes
        // to it now, as the page may not come back.
        runtime_->dataFolder().finishWrites();
        // A watched run is not the game: the game already waits, and the watch has no pause.
        if (!watch_->active())
            mapper_.loseFocus();
        break;
    case Kind::PageShown:
        break;
    }
}

void WebGame::handleKey(const BrowserEvent& event)
{
    const bool down = event.kind == BrowserEvent::Kind::KeyDown;
    if (const std::optional<StickKey> key = stickKeyOf(event.key))
        mapper_.setStickKey(*key, down);
    if (!down || event.repeat)
        return;
    // While a run is watched the keys are its controls: Escape is Back, End skips, 1, 2 and 4 the speeds.
    if (watch_->active())
    {
        if (event.key == "Escape")
            watch_->act(WatchAction::Back);
        else if (event.key == "End")
            watch_->act(WatchAction::SkipToEnd);
        else if (event.key == "Digit1")
            watch_->act(WatchAction::Speed1);
        else if (event.key == "Digit2")
            watch_->act(WatchAction::Speed2);
        else if (event.key == "Digit4")
            watch_->act(WatchAction::Speed4);
        return;
    }
    // A fresh press closes a showing advert and does nothing else.
    if (advert_.keyPressed())
        return;
    // Space jumps; Escape pauses during play and resumes on the pause panel.
    if (event.key == "Space")
        WindowInputMapper::pressControlKey(ControlKey::Jump);
    else if (event.key == "Escape")
        WindowInputMapper::pressControlKey(ControlKey::PauseOrResume);
}

std::string WebGame::watchReplay(const std::vector<std::uint8_t>& bytes)
{
    std::string error;
    if (!watch_->watch(bytes, error))
        return error.empty() ? std::string("the replay cannot be played") : error;
    return "";
}

// --- Page questions

std::string WebGame::answer(const std::string& what)
{
    // "state": the same JSON as the headless runner's `state` line.
    Scene& scene = runtime_->scene();
    if (what == "state")
        return stateSnapshot(scene);
    // "share": the best run to share, as {"kind": "link"|"download", "text": base64url of best.replay}, or
    // {"kind": "none"} before a run has been kept.
    if (what == "share")
    {
        const DataFolder& folder = runtime_->dataFolder();
        const auto bytes = folder.readWhole(folder.path() + "/" + kBestReplayFile, kReplayMaxFileBytes);
        if (!bytes || bytes.value().empty())
            return "{\"kind\":\"none\"}";
        const bool link = shareKindOf(bytes.value().size()) == ReplayShareKind::Link;
        return std::string("{\"kind\":\"") + (link ? "link" : "download") + "\",\"text\":\"" +
               base64UrlEncode(bytes.value()) + "\"}";
    }
    // "files": the data folder's files, "name size" each, one a line (what the browser's database keeps).
    if (what == "files")
    {
        const DataFolder& folder = runtime_->dataFolder();
        std::string list;
        for (const std::string& name : folder.entryNames())
        {
            const auto bytes = folder.readWhole(folder.path() + "/" + name, kReplayMaxFileBytes);
            list += name + " " + (bytes ? std::to_string(bytes.value().size()) : std::string("unreadable")) + "\n";
        }
        return list;
    }
    // "advert": the unit of the advert covering the page, empty when none shows.
    if (what == "advert")
        return advert_.shown() ? advert_.adUnitId() : std::string();
    // "save": the save file's bytes as hex, empty when there is none (the same file the desktop writes).
    if (what == "save")
    {
        const DataFolder& folder = runtime_->dataFolder();
        const auto bytes = folder.readWhole(SaveSystem::SavePath(folder), kLargestSaveShown);
        std::string hex;
        if (bytes)
            for (const std::uint8_t b : bytes.value())
            {
                static constexpr char kDigits[] = "0123456789abcdef";
                hex += kDigits[b >> 4];
                hex += kDigits[b & 15];
            }
        return hex;
    }
    // "quality": the renderer's level, render scale and multisampling, "medium,1.000,0".
    if (what == "quality")
    {
        const RenderQuality q = renderer_ != nullptr ? renderer_->quality() : quality_.quality();
        char text[64];
        std::snprintf(text, sizeof text, "%s,%.3f,%d", qualityLevelName(q.level), q.renderScale, q.msaaSamples);
        return text;
    }
    // "notice": the save notice the player sees ("Progress can't be saved: ..."), empty when none shows.
    if (what == "notice")
    {
        for (const char* name : {"SaveNotice", "PauseSaveNotice", "GameOverSaveNotice"})
        {
            const SceneObject notice = scene.find(name);
            const Text* text = notice.component<Text>();
            if (text != nullptr && text->enabled() && notice.activeInHierarchy())
                return text->text;
        }
        return "";
    }
    // "saves": writes of the data folder that reached the browser's database.
    if (what == "saves")
        return std::to_string(BrowserStorage::flushesDone());
    // "stored": "1" once every change of the data folder is in the browser's database, else "0".
    if (what == "stored")
        return BrowserStorage::allWritten() ? "1" : "0";
    // "stick": the on-screen stick's value, [horizontal, vertical], each -1..1.
    if (what == "stick")
    {
        const Joystick* stick = scene.find("Joystick").component<Joystick>();
        char text[64];
        std::snprintf(text, sizeof text, "[%.3f,%.3f]", stick != nullptr ? stick->horizontal() : 0.0f,
                      stick != nullptr ? stick->vertical() : 0.0f);
        return text;
    }
    // "rect NAME": where a shown widget is on the page, in CSS pixels from the top left: [x, y, w, h].
    if (what.rfind("rect ", 0) == 0)
    {
        const SceneObject target = scene.find(what.substr(5));
        const Widget* widget = target.component<Widget>();
        if (widget == nullptr || !target.activeInHierarchy())
            return "null";
        const UiRect r = widget->screenRect();
        const glm::vec2 scale = canvas_->pageSize() / glm::max(glm::vec2(canvas_->drawableSize()), glm::vec2(1.0f));
        const glm::vec2 topLeft{r.min.x * scale.x, (static_cast<float>(canvas_->drawableSize().y) - r.max.y) * scale.y};
        const glm::vec2 size = r.size() * scale;
        char text[128];
        std::snprintf(text, sizeof text, "[%.2f,%.2f,%.2f,%.2f]", topLeft.x, topLeft.y, size.x, size.y);
        return text;
    }
    return "";
}

std::unique_ptr<WebGame>& theGame()
{
    // Lives as long as the page: the browser calls back into it after main has returned.
    static std::unique_ptr<WebGame> game;
    return game;
}

// --- Start-up

void showStartError(const std::string& message)
{
    std::cerr << "deepshaft: " << message << std::endl;
}

void startGame(const std::string& storageError)
{
    BrowserPage::markStart("save folder read");
    const auto printLine = [](const LogLine& line) { std::cout << formatLogLine(line) << std::endl; };
    if (!storageError.empty())
        std::cout << "info: the browser keeps no save file for this page (" << storageError << ")" << std::endl;

    // 1. The canvas and its WebGL2 context: without them there is no game, only a clear reason.
    auto canvas = BrowserCanvas::create();
    if (!canvas)
        return showStartError("cannot show the game: " + canvas.error());
    std::cout << "info: " << canvas.value()->glDescription() << std::endl;
    auto renderer = GlRenderer::create();
    if (!renderer)
        return showStartError("cannot start the renderer: " + renderer.error());
    BrowserPage::markStart("renderer ready");

    // 2. Sound, silent until the first touch.
    auto audio = std::make_unique<WebAudioOutput>(ClipBank::withSynthesizedClips());
    if (!audio->isOpen())
        std::cout << "info: this browser has no Web Audio, sound is off" << std::endl;

    // 3. The game, its save file in the browser's database.
    RuntimeOptions options;
    options.dataDir = BrowserStorage::kDataFolder;
    options.screenSize = glm::max(glm::vec2(canvas.value()->drawableSize()), glm::vec2(1.0f));
    options.audio = audio.get();
    options.dataChanged = [] { BrowserStorage::flush(); };
    options.advertPace = AdvertPace::RealTime;
    options.recordRuns = true;
    options.motor = [](int milliseconds) { BrowserPage::vibrate(milliseconds); };
    auto runtime = std::make_unique<GameRuntime>(options);
    runtime->log().setSink(printLine);
    runtime->scene().setCulture(BrowserPage::culture());
    runtime->setCompleteAdvertsEachFrame(false);
    if (!runtime->start())
        return showStartError("the scene could not be loaded (see the error above)");
    BrowserPage::markStart("scene loaded");
    // The browser's database: a write that does not reach it shows the save notice until one does, and a save
    // another tab stored meanwhile is merged into ours before ours replaces it, as two desktop copies do.
    const DataFolder& folder = runtime->dataFolder();
    EngineLog& log = runtime->log();
    BrowserStorage::follow(folder, log,
                           [&folder, &log](const std::string& path, std::span<const std::uint8_t> theirs) {
                               return path == SaveSystem::SavePath(folder) &&
                                      SaveSystem::MergeOtherCopy(theirs, folder, log);
                           });

    theGame() = std::make_unique<WebGame>(std::move(canvas.value()), std::move(renderer.value()), std::move(audio),
                                          std::move(runtime));
    BrowserPage::setQueryHandler([](const std::string& what) { return theGame()->answer(what); });
    BrowserPage::setReplayHandler([](const std::vector<std::uint8_t>& bytes) { return theGame()->watchReplay(bytes); });
    BrowserPage::requestFullscreenOnFirstTap();
    BrowserPage::runFrames([](double seconds) { theGame()->frame(seconds); });
}
} // namespace

int main()
{
    // The save folder comes from the browser's database first; the game starts once it is there.
    BrowserPage::markStart("main");
    BrowserStorage::load(startGame);
    return 0;
}
