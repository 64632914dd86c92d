#include "pool/WorkPool.h"

#include <exception>
#include <utility>

#include "pool/Processors.h"

namespace zarvelingtop {

WorkPool::WorkPool(std::size_t threads) : queue_(kQueueSize), most_(threads) {
    workers_.reserve(threads);
}

std::size_t WorkPool::ThreadsForRun() {
    return UsableProcessors() - 1;
}

WorkPool::~WorkPool() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    jobAdded_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

std::size_t WorkPool::threads() const {
    const std::lock_guard lock(mutex_);
    return most_;
}

std::size_t WorkPool::Add(std::size_t copies, const Job& job) {
    std::size_t added = 0;
    while (added < copies && Add(Job(job))) {
        ++added;
    }
    return added;
}

bool WorkPool::Add(Job job) {
    std::unique_lock lock(mutex_);
    if (most_ == 0) {
        return false;
    }
    jobTaken_.wait(lock, [&] { return queued_ < kQueueSize; });
    queue_[(first_ + queued_) % kQueueSize] = std::move(job);
    ++queued_;
    // A job beyond the idle workers starts another, while the budget allows. A worker woken
    // keeps counting as idle until it has taken a job, and the job as queued.
    if (queued_ > idle_ && workers_.size() < most_) {
        try {
            workers_.emplace_back(&WorkPool::Work, this);
            return true;
        } catch (const std::exception&) {
            // No thread to be had (no memory, or the system's limit): the workers there are do
            // the work, and where there are none, the caller.
            most_ = workers_.size();
            if (most_ == 0) {
                queue_[first_] = nullptr;
                queued_ = 0;
                return false;
            }
        }
    }
    const bool wake = idle_ > 0;
    lock.unlock();
    if (wake) {
        jobAdded_.notify_one();
    }
    return true;
}

void WorkPool::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (queued_ == 0) {
            if (stop_) {
                return;
            }
            ++idle_;
            jobAdded_.wait(lock, [&] { return queued_ > 0 || stop_; });
            --idle_;
            continue;
        }
        Job job = std::exchange(queue_[first_], nullptr);
        first_ = (first_ + 1) % kQueueSize;
        --queued_;
        lock.unlock();
        jobTaken_.notify_one();
        try {
            job();
        } catch (...) {
            // Nothing may leave a thread as an exception: it would end the process. Each job
            // tells its owner what it could not do.
        }
        job = nullptr;  // what it holds goes with it, outside the lock
        lock.lock();
    }
}

}  // namespace zarvelingtop
