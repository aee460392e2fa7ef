#include "platform/audio/ClipMaker.h"

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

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

MadeClip ClipMaker::queue(MakeClip make)
{
    Job job{std::move(make), {}};
    MadeClip made = job.made.get_future().share();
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
#ifdef __linux__
    // Below the frame's threads: on two cores the music must not take turns with drawing the first frames.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
#endif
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
        AudioClip clip = job.make(stopping_);
        // Finished after the stop or given up part way: nobody is left to hear it.
        job.made.set_value(stopping_ ? nullptr : std::make_shared<const AudioClip>(std::move(clip)));
    }
}
} // namespace deepshaft
