#include "platform/audio/ClipMaker.h"

namespace deepshaft
{
ClipMaker::~ClipMaker()
{
    stop();
    if (worker_.joinable())
        worker_.join();
}

void ClipMaker::stop()
{
    std::deque<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(jobs_);
    }
    wake_.notify_all();
    for (Job& job : dropped)
        job.made.set_value(nullptr);
}

ClipMaker::Made ClipMaker::queue(std::function<AudioClip()> make)
{
    Job job{std::move(make), {}};
    Made made = job.made.get_future().share();
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
        {
            job.made.set_value(nullptr);
            return made;
        }
        jobs_.push_back(std::move(job));
        if (!worker_.joinable())
            worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
    return made;
}

void ClipMaker::run()
{
    for (;;)
    {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job.made.set_value(std::make_shared<const AudioClip>(job.make()));
    }
}
} // namespace deepshaft
