#include "platform/io/FileWriter.h"

#include <utility>

namespace deepshaft
{
FileWriter::FileWriter() = default;

FileWriter::~FileWriter()
{
    // Every job handed over is written; only what they leave for the game is dropped, since the game
    // is going away (it collects them itself before, when it still wants them).
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void FileWriter::queue(Job job)
{
    if constexpr (!kOwnThread)
    {
        Done done = job();
        std::lock_guard lock(mutex_);
        if (done)
            done_.push_back(std::move(done));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable())
            worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void FileWriter::finish()
{
    std::deque<Done> done;
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return jobs_.empty() && !running_; });
        done.swap(done_);
    }
    runDone(done);
}

void FileWriter::collect()
{
    std::deque<Done> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(done_);
    }
    runDone(done);
}

std::size_t FileWriter::waiting() const
{
    std::lock_guard lock(mutex_);
    return jobs_.size() + (running_ ? 1 : 0);
}

void FileWriter::run()
{
    std::unique_lock lock(mutex_);
    for (;;)
    {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty())
            return; // stopping, with every job written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        running_ = true;
        lock.unlock();
        Done done = job();
        lock.lock();
        running_ = false;
        if (done)
            done_.push_back(std::move(done));
        finished_.notify_all();
    }
}

void FileWriter::runDone(std::deque<Done>& done)
{
    for (Done& d : done)
        d();
}
} // namespace deepshaft
