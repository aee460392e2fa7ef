/*
 * Plays a recorded run beside the game's own runtime and lets the caller draw whichever of the two
 * is showing. The pointer watch_ is the switch: while it is set, scene(), frame() and addOverlay()
 * work on the watch; while it is null, scene() gives the game's and the other two do nothing. A
 * watch starts in watch(), with bytes from the caller or from watchBest(), and ends in back(),
 * which frame() calls once Back was asked for.
 */
#include "app/WatchMode.h"

#include "platform/core/Scene.h"

#include "app/GameRuntime.h"
#include "replay/WatchBestRun.h"

namespace deepshaft
{
namespace
{
// Looked up afresh on each call instead of being kept, so no pointer is left over when the scene's
// objects are replaced.
WatchBestRun* recordScreenButton(Scene& scene)
{
    return scene.find("WatchBestRun").component<WatchBestRun>();
}
} // namespace

WatchMode::WatchMode(GameRuntime& game, std::string scenePath) : game_(game), scenePath_(std::move(scenePath)) {}

WatchMode::~WatchMode() = default;

void WatchMode::afterGameFrame()
{
    WatchBestRun* button = recordScreenButton(game_.scene());
    if (button == nullptr)
        return;
    button->setAvailable(game_.keepsBestRun());
    if (!button->takeRequest())
        return;
    // A failure is only logged; no watch is active then and the game goes on.
    if (std::string error; !watchBest(error))
        game_.log().error("The best run cannot be watched: " + error);
}

bool WatchMode::watch(const std::vector<std::uint8_t>& bytes, std::string& error)
{
    // One watch at a time: a new one replaces the one showing (its game is put back first).
    watch_.reset();
    // The watch gets the bytes of the player's settings file. If they can't be read, an empty
    // vector goes in their place and opening is still tried.
    const DataFolder& folder = game_.dataFolder();
    Result<std::vector<std::uint8_t>> settings =
        folder.readWhole(folder.path() + "/" + Settings::kFileName, Settings::kMaxFileBytes);
    watch_ = ReplayWatch::open(bytes, scenePath_, screen_,
                               settings ? std::move(settings.value()) : std::vector<std::uint8_t>{}, error);
    // A Back left over from the watch just replaced would otherwise end the new one on its first
    // frame.
    backAsked_ = false;
    return watch_ != nullptr;
}

bool WatchMode::watchBest(std::string& error)
{
    const DataFolder& folder = game_.dataFolder();
    const Result<std::vector<std::uint8_t>> bytes =
        folder.readWhole(folder.path() + "/" + kBestReplayFile, kReplayMaxFileBytes);
    if (!bytes)
    {
        error = bytes.error();
        return false;
    }
    return watch(bytes.value(), error);
}

void WatchMode::frame(double realSeconds, const std::vector<PointerInput>& pointers)
{
    if (!watch_)
        return;
    for (const WatchAction action : overlay_.take(pointers))
        act(action);
    // Tested before the watch is used again, since back() destroys it. Back therefore wins over a
    // speed tap in the same frame.
    if (backAsked_)
    {
        back();
        return;
    }
    watch_->scene().input().screenSize = screen_;
    watch_->advance(realSeconds);
}

void WatchMode::act(WatchAction action)
{
    if (!watch_)
        return;
    switch (action)
    {
    case WatchAction::Speed1:
        watch_->setSpeed(1);
        break;
    case WatchAction::Speed2:
        watch_->setSpeed(2);
        break;
    case WatchAction::Speed4:
        watch_->setSpeed(4);
        break;
    case WatchAction::SkipToEnd:
        watch_->skipToEnd();
        break;
    case WatchAction::Back:
        // Taken at the next frame, so a tap never ends the watch while its scene is being drawn.
        backAsked_ = true;
        break;
    }
}

void WatchMode::back()
{
    watch_.reset();
    backAsked_ = false;
}

void WatchMode::setScreen(int width, int height)
{
    // At least 1 x 1, so a window of size 0 never gives a zero screen size.
    screen_ = glm::max(glm::vec2(static_cast<float>(width), static_cast<float>(height)), glm::vec2(1.0f));
    overlay_.setScreen(width, height);
    if (watch_)
        watch_->scene().input().screenSize = screen_;
}

// Ask again each frame: the answer changes when a watch starts or ends, and a watched scene goes
// with its watch.
Scene& WatchMode::scene()
{
    return watch_ ? watch_->scene() : game_.scene();
}

void WatchMode::addOverlay(RenderFrame& frame) const
{
    if (!watch_)
        return;
    WatchShown shown;
    shown.speed = watch_->speed();
    shown.skipping = watch_->skipping();
    shown.ended = watch_->ended();
    shown.depthKm = watch_->depthKm();
    shown.recordedDepthKm = watch_->recordedDepthKm();
    shown.playedSeconds = watch_->playedSeconds();
    shown.recordedSeconds = watch_->recordedSeconds();
    overlay_.addTo(frame, shown);
}
} // namespace deepshaft
