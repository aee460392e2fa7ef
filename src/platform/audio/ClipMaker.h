// The worker thread that makes a clip bank's slow clips in the order they were asked for. Going away,
// it asks the clip in hand to stop and drops it and the rest, so quitting early never waits for music
// nobody hears.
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
    ClipMaker() = default;
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // Queues `make`; the future gives its clip, or null for one dropped when the maker stopped.
    MadeClip queue(MakeClip make);
    // Asks the clip in hand to stop and drops it and the ones still queued (going away does it too).
    void stop();

  private:
    static constexpr int kWorkerNiceness = 10; // a tenth of a frame thread's share of a busy core

    struct Job
    {
        MakeClip make;
        std::promise<std::shared_ptr<const AudioClip>> made;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false}; // set under the mutex; the clip in hand reads it as it goes
    std::thread worker_;
};
} // namespace deepshaft
