// The worker thread that makes a clip bank's slow clips in the order they were asked for. Going away,
// it finishes the clip in hand and drops the rest, so quitting early never waits for music nobody hears.
#pragma once
#include "platform/audio/AudioClip.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

namespace deepshaft
{
class ClipMaker
{
  public:
    using Made = std::shared_future<std::shared_ptr<const AudioClip>>;

    ClipMaker() = default;
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // Queues `make`; the future gives its clip, or null for one dropped when the maker stopped.
    Made queue(std::function<AudioClip()> make);
    // Lets the clip in hand finish and drops the ones still queued (going away does it too).
    void stop();

  private:
    struct Job
    {
        std::function<AudioClip()> make;
        std::promise<std::shared_ptr<const AudioClip>> made;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};
} // namespace deepshaft
