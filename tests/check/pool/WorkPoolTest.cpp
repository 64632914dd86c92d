#include "pool/WorkPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "pool/Processors.h"

#ifdef __linux__
#include <sched.h>
#endif

namespace zarvelingtop {
namespace {

// What a test's jobs wait for: they may not wait for each other, but a test holds them back.
class Gate {
  public:
    void Open() {
        {
            const std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }
    void Pass() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [&] { return open_; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// Every job runs once, on no more threads than the pool was given, none of them the caller's.
TEST(WorkPool, RunsEveryJobOnItsThreadsAlone) {
    for (const std::size_t threads : {1U, 2U, 5U}) {
        std::mutex mutex;
        std::set<std::thread::id> seen;
        std::atomic<std::size_t> running{0};
        std::atomic<std::size_t> mostRunning{0};
        std::atomic<std::size_t> done{0};
        {
            WorkPool pool(threads);
            EXPECT_EQ(pool.threads(), threads);
            for (int job = 0; job < 300; ++job) {
                ASSERT_TRUE(pool.Add([&] {
                    const std::size_t now = ++running;
                    for (std::size_t most = mostRunning; now > most;) {
                        mostRunning.compare_exchange_weak(most, now);
                    }
                    {
                        const std::lock_guard lock(mutex);
                        seen.insert(std::this_thread::get_id());
                    }
                    std::this_thread::yield();
                    --running;
                    ++done;
                }));
            }
        }  // waits for the jobs queued
        EXPECT_EQ(done, 300U);
        EXPECT_LE(seen.size(), threads);
        EXPECT_LE(mostRunning, threads);
        EXPECT_EQ(seen.count(std::this_thread::get_id()), 0U);
    }
}

// A pool without threads takes no work: the caller does it.
TEST(WorkPool, WithoutThreadsLeavesTheWorkToTheCaller) {
    WorkPool pool(0);
    EXPECT_EQ(pool.threads(), 0U);
    bool ran = false;
    EXPECT_FALSE(pool.Add([&] { ran = true; }));
    EXPECT_EQ(pool.Add(3, [&] { ran = true; }), 0U);
    EXPECT_FALSE(ran);
}

// Copies of a job are queued as many jobs, and each runs.
TEST(WorkPool, RunsEveryCopyOfAJob) {
    std::atomic<std::size_t> done{0};
    {
        WorkPool pool(2);
        EXPECT_EQ(pool.Add(100, [&] { ++done; }), 100U);
        EXPECT_EQ(pool.Add(0, [&] { ++done; }), 0U);
    }
    EXPECT_EQ(done, 100U);
}

// Whoever adds work while the queue is full waits until a worker takes a job.
TEST(WorkPool, HoldsBackWhoeverAddsToAFullQueue) {
    Gate gate;
    std::atomic<std::size_t> done{0};
    std::atomic<bool> added{false};
    {
        WorkPool pool(1);
        const auto job = [&] {
            gate.Pass();
            ++done;
        };
        // One under way, the queue full behind it.
        for (std::size_t i = 0; i < WorkPool::kQueueSize + 1; ++i) {
            ASSERT_TRUE(pool.Add(job));
        }
        std::thread adder([&] {
            pool.Add(job);
            added = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(added);
        gate.Open();
        adder.join();
        EXPECT_TRUE(added);
    }
    EXPECT_EQ(done, WorkPool::kQueueSize + 2);
}

// An exception that a job lets out ends neither the worker nor the process.
TEST(WorkPool, AJobThatThrowsLeavesTheWorkerAtWork) {
    std::atomic<std::size_t> done{0};
    {
        WorkPool pool(1);
        ASSERT_TRUE(pool.Add([] { throw std::runtime_error("lost"); }));
        ASSERT_TRUE(pool.Add([&] { ++done; }));
    }
    EXPECT_EQ(done, 1U);
}

#ifdef __linux__
// The processors are those the process may use, as taskset sets them, not all the machine has;
// a run takes one of them for the caller.
TEST(Processors, AreThoseOfTheAffinity) {
    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(UsableProcessors(), static_cast<std::size_t>(CPU_COUNT(&before)));
    std::size_t first = 0;
    while (!CPU_ISSET(first, &before)) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(UsableProcessors(), 1U);
    EXPECT_EQ(WorkPool::ThreadsForRun(), 0U);
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
}
#endif

}  // namespace
}  // namespace zarvelingtop
