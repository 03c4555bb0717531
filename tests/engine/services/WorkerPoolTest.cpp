#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/WorkerPool.h"

namespace engine::test {
namespace {

class RunAllTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RunAllTest, RunsEveryIndexExactlyOnceAndReturnsWhenAllHaveRun) {
    const std::size_t count = GetParam();
    std::vector<std::atomic<int>> runs(count);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    WorkerPool::shared().runAll(count, [&](std::size_t i) {
        ++runs[i];
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
    });
    for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(runs[i].load(), 1) << "index " << i;
    EXPECT_LE(threads.size(), static_cast<std::size_t>(WorkerPool::threadsToStart()) + 1);
}

INSTANTIATE_TEST_SUITE_P(Counts, RunAllTest, ::testing::Values(0u, 1u, 2u, 3u, 17u, 400u),
                         [](const auto& info) { return "Count" + std::to_string(info.param); });

TEST(WorkerPool, RunAllRethrowsTheLowestFailingIndexAfterEveryIndexHasRun) {
    std::atomic<int> runs{0};
    try {
        WorkerPool::shared().runAll(50, [&](std::size_t i) {
            ++runs;
            if (i == 31 || i == 7)
                throw std::runtime_error("index " + std::to_string(i));
        });
        FAIL() << "nothing was rethrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "index 7");
    }
    EXPECT_EQ(runs.load(), 50);
}

TEST(WorkerPool, RunAllFinishesWhenCalledFromTheWorkersThemselves) {
    std::atomic<int> inner{0};
    WorkerPool::shared().runAll(
        4, [&](std::size_t) { WorkerPool::shared().runAll(8, [&](std::size_t) { ++inner; }); });
    EXPECT_EQ(inner.load(), 32);
}

// A task that records when it ran and can hold its worker until released.
class Probe : public WorkerTask {
  public:
    Probe(std::vector<std::string>& order, std::mutex& mutex, std::string name)
        : order_(order), mutex_(mutex), name_(std::move(name)) {}
    void run() override {
        std::unique_lock lock(mutex_);
        order_.push_back(name_);
        ran_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        finished_ = true;
        changed_.notify_all();
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    void waitUntilRan() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ran_; });
    }
    // Until run() has returned all but its unlock: after this the task no longer touches the
    // test's order and mutex, so the test may let them go.
    void waitUntilFinished() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return finished_; });
    }

  private:
    std::vector<std::string>& order_;
    std::mutex& mutex_;
    std::string name_;
    std::condition_variable changed_;
    bool ran_ = false;
    bool released_ = false;
    bool finished_ = false;
};

TEST(WorkerPool, BackgroundTasksRunOnlyWhenNoOtherTaskIsWaiting) {
    std::vector<std::string> order;
    std::mutex mutex;
    // Hold every worker, then queue background work before a task that is waited for.
    // The first job starts the threads; hold as many as actually started (a busy machine may
    // refuse some), or the last holders would wait for a worker that never comes.
    std::vector<std::shared_ptr<Probe>> holders;
    holders.push_back(std::make_shared<Probe>(order, mutex, "hold"));
    WorkerPool::shared().submit(holders.back());
    while (static_cast<int>(holders.size()) < WorkerPool::shared().threadCount()) {
        holders.push_back(std::make_shared<Probe>(order, mutex, "hold"));
        WorkerPool::shared().submit(holders.back());
    }
    for (const auto& holder : holders)
        holder->waitUntilRan();
    auto background = std::make_shared<Probe>(order, mutex, "background");
    auto urgent = std::make_shared<Probe>(order, mutex, "urgent");
    background->release();
    urgent->release();
    WorkerPool::shared().submitInBackground(background);
    WorkerPool::shared().submit(urgent);
    holders.front()->release();
    urgent->waitUntilRan();
    background->waitUntilRan();
    // Every holder lets go of its worker and is done with `order` and `mutex` before they go.
    for (const auto& holder : holders)
        holder->release();
    for (const auto& holder : holders)
        holder->waitUntilFinished();
    background->waitUntilFinished();
    urgent->waitUntilFinished();
    std::lock_guard lock(mutex);
    ASSERT_EQ(order.size(), holders.size() + 2);
    EXPECT_EQ(order[holders.size()], "urgent");
    EXPECT_EQ(order[holders.size() + 1], "background");
}

}  // namespace
}  // namespace engine::test
