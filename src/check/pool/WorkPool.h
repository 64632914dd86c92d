#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zarvelingtop {

// The threads of a run beside the caller's, shared by every kind of work that can be done ahead of
// the caller (pages scanned ahead, the parts of a big page, the search for its base element), so
// that one budget holds for all of them: never more threads in all than the processors the
// process may use. The only place in the core where threads are started.
//
// A job is queued for the next free worker; the workers are started as jobs come, up to the
// budget, and kept to the end. Adding waits while the queue is full: whoever adds work faster
// than the workers do it is held back. A thread that cannot be started leaves the work to fewer,
// and to none: Add then answers false, and the work is the caller's.
//
// A job must not wait for another job (the one it waits for may be queued behind it), and must
// tell its owner of its own failure: an exception it lets out is swallowed, as none may leave a
// thread.
class WorkPool {
  public:
    using Job = std::function<void()>;

    // Jobs queued and not yet taken by a worker, at most.
    static constexpr std::size_t kQueueSize = 64;

    // A pool of at most threads workers; none: every Add answers false.
    explicit WorkPool(std::size_t threads);
    // The pool of a run: a worker for every processor that the process may use but the caller's.
    static std::size_t ThreadsForRun();
    // Waits for the jobs queued and under way.
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // The workers it has or may still start: what work ahead of the caller may be spread over.
    std::size_t threads() const;

    // Queues the job for a worker, waiting while kQueueSize jobs wait already. Answers false,
    // queuing nothing, when there is no worker and none can be started.
    bool Add(Job job);
    // Queues copies of job as Add does each, and answers how many it queued: fewer, or none, when
    // no worker can be started.
    std::size_t Add(std::size_t copies, const Job& job);

  private:
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable jobAdded_;  // for the idle workers
    std::condition_variable jobTaken_;  // for whoever waits for room in the queue
    std::vector<Job> queue_;            // a ring of kQueueSize
    std::size_t first_ = 0;             // the job queued first
    std::size_t queued_ = 0;
    std::size_t idle_ = 0;  // workers waiting for a job
    std::size_t most_;      // workers it may have
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace zarvelingtop
