// The data folder's writer: file work handed over by the frame runs here, in the order it was handed
// over, one job at a time, so no frame waits on the disk. A job runs on the writer's own thread and
// returns what is to happen next on the game's thread (a log line, a notice), which runs when the game
// collects finished jobs. Nothing is ever merged with another job or dropped: going away, the writer
// first finishes every job it was given.
//
// A platform without threads (the page) runs each job as it is handed over; what it returns still
// waits to be collected, so the game sees the same order everywhere.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace deepshaft
{
class FileWriter
{
  public:
    // What a finished job leaves for the game's thread; may be empty.
    using Done = std::function<void()>;
    // The disk work, run on the writer's thread.
    using Job = std::function<Done()>;

    FileWriter();
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // Hands a job over; it runs after every job handed over before it.
    void queue(Job job);
    // Waits until every job handed over so far has run, then runs what they left, in order.
    void finish();
    // Runs what the jobs finished so far left, in order, without waiting for the others.
    void collect();
    // Jobs handed over and not yet run.
    std::size_t waiting() const;

    // Whether jobs run on a thread of their own on this platform.
    static constexpr bool kOwnThread =
#ifdef __EMSCRIPTEN__
        false;
#else
        true;
#endif

  private:
    void run();
    void runDone(std::deque<Done>& done);

    mutable std::mutex mutex_;
    std::condition_variable wake_;     // a job arrived, or the writer is going away
    std::condition_variable finished_; // a job finished
    std::deque<Job> jobs_;
    std::deque<Done> done_;
    bool running_ = false; // a job is out of the queue and under way
    bool stopping_ = false;
    std::thread worker_; // started with the first job
};
} // namespace deepshaft
