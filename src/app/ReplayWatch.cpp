#include "app/ReplayWatch.h"

#include "platform/core/Scene.h"

#include "app/GameRuntime.h"

#include <chrono>

namespace deepshaft
{
namespace
{
constexpr float kEndingFrameSeconds = 1.0f / 60.0f;
// Wall time a skip may take per view frame, so the view keeps drawing while a long run plays through.
constexpr std::chrono::milliseconds kSkipSlice{25};
} // namespace

std::unique_ptr<ReplayWatch> ReplayWatch::open(const std::vector<std::uint8_t>& bytes, const std::string& scenePath,
                                               glm::vec2 screenSize, std::vector<std::uint8_t> settingsFile,
                                               std::string& error)
{
    Result<ReplayFile> file = decodeReplay(bytes);
    if (!file)
    {
        error = file.error();
        return nullptr;
    }
    std::unique_ptr<ReplayWatch> watch(new ReplayWatch(std::move(file.value()), scenePath, screenSize));
    watch->playback_->setSettingsFile(std::move(settingsFile));
    if (!watch->playback_->start(error))
        return nullptr;
    // The menu before the run, at once: the watch opens on the start floor.
    const std::uint32_t firstInput = watch->file_.replay.header.firstInputFrame;
    while (watch->playback_->player().framesPlayed() < firstInput && watch->playback_->step())
    {
    }
    return watch;
}

ReplayWatch::ReplayWatch(ReplayFile file, const std::string& scenePath, glm::vec2 screenSize)
    : game_(InstanceRegistrations::setAside()), file_(std::move(file)),
      playback_(std::make_unique<ReplayPlayback>(file_, scenePath, screenSize))
{
}

ReplayWatch::~ReplayWatch()
{
    playback_.reset();
    game_.putBack();
}

void ReplayWatch::setSpeed(int timesRealTime)
{
    for (const int s : kSpeeds)
        if (s == timesRealTime)
            speed_ = s;
}

bool ReplayWatch::ended() const
{
    if (!playback_->done())
        return false;
    return file_.replay.header.end == ReplayEnd::Quit || endingPlayed_ >= kEndingSeconds;
}

Scene& ReplayWatch::scene()
{
    return playback_->runtime().scene();
}

bool ReplayWatch::playOne()
{
    // The recording's frames, then the ending after a death; the frame's own real time is what it owed.
    if (!playback_->done())
    {
        playback_->step();
        owed_ -= static_cast<double>(scene().time().realDelta());
        return true;
    }
    if (ended())
        return false;
    playback_->playOn(kEndingFrameSeconds);
    owed_ -= static_cast<double>(kEndingFrameSeconds);
    endingPlayed_ += static_cast<double>(kEndingFrameSeconds);
    return true;
}

void ReplayWatch::advance(double realSeconds)
{
    if (skipping_)
    {
        const auto until = std::chrono::steady_clock::now() + kSkipSlice;
        while (playOne() && std::chrono::steady_clock::now() < until)
        {
        }
        owed_ = 0.0;
        return;
    }
    owed_ += realSeconds * speed_;
    while (owed_ > 0.0 && playOne())
    {
    }
    // Nothing is owed once the watch has ended, so a speed change after it starts nothing.
    if (ended())
        owed_ = 0.0;
}
} // namespace deepshaft
