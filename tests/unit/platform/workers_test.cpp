// Work spread over helper threads that live on between calls: every task runs
// exactly once, the call returns only when all have ended, and calls with
// other sizes and thread counts follow each other (and come from several
// threads) without a task of one call running in another; a task may spread
// work of its own.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/workers.h"

namespace {

TEST(Workers, EveryTaskRunsOnceAndAllHaveEndedWhenTheCallReturns) {
  struct Case {
    std::size_t count;
    unsigned threads;
  };
  const Case cases[] = {{0, 4}, {1, 4}, {2, 1}, {3, 8}, {100, 4}, {7, 2}, {1000, 8}, {5, 3}};
  for (int round = 0; round < 20; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.count << " tasks on " << c.threads << " threads");
      std::vector<std::atomic<int>> runs(c.count);
      std::atomic<std::size_t> ended{0};
      plat::runOnWorkers(c.count, c.threads, [&](std::size_t k) {
        runs[k].fetch_add(1);
        ended.fetch_add(1);
      });
      EXPECT_EQ(ended.load(), c.count);
      for (std::size_t k = 0; k < c.count; ++k) ASSERT_EQ(runs[k].load(), 1) << "task " << k;
    }
  }
}

TEST(Workers, TheWorkIsSharedWithHelperThreads) {
  if (plat::processorCount() < 2) GTEST_SKIP() << "one processor";
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::atomic<int> waiting{0};
  plat::runOnWorkers(2, 2, [&](std::size_t) {
    {
      std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    }
    // Both tasks are under way at once: two threads took them.
    waiting.fetch_add(1);
    while (waiting.load() < 2) std::this_thread::yield();
  });
  EXPECT_EQ(threads.size(), 2u);
}

TEST(Workers, CallsFromSeveralThreadsTakeTurns) {
  std::vector<std::thread> callers;
  std::atomic<std::size_t> total{0};
  for (int t = 0; t < 4; ++t) {
    callers.emplace_back([&] {
      for (int i = 0; i < 50; ++i) plat::runOnWorkers(10, 4, [&](std::size_t) { total.fetch_add(1); });
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(total.load(), 4u * 50u * 10u);
}

// A task that spreads work of its own runs it itself, in order: the helpers
// are all in the round it is part of, which would never end if it waited
// for them.
TEST(Workers, ATaskThatCallsForWorkersRunsThoseTasksItself) {
  for (const unsigned threads : {2u, 4u}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    std::vector<std::atomic<int>> runs(40);
    std::mutex mutex;
    std::vector<std::vector<std::size_t>> nested(runs.size());
    plat::runOnWorkers(runs.size(), threads, [&](std::size_t k) {
      runs[k].fetch_add(1);
      const std::thread::id self = std::this_thread::get_id();
      plat::runOnWorkers(3, 4, [&](std::size_t j) {
        EXPECT_EQ(std::this_thread::get_id(), self);
        std::lock_guard lock(mutex);
        nested[k].push_back(j);
      });
    });
    for (std::size_t k = 0; k < runs.size(); ++k) {
      ASSERT_EQ(runs[k].load(), 1) << "task " << k;
      EXPECT_EQ(nested[k], (std::vector<std::size_t>{0, 1, 2})) << "task " << k;
    }
  }
}

// Tasks begun beside the caller: each runs once, wait(k) returns when task
// k has ended, and what no thread took (none could be made, or none was
// asked for) runs on the caller when waited for, in order.
TEST(TasksApart, EveryTaskRunsOnceAndHasEndedWhenWaitedFor) {
  struct Case {
    std::size_t count;
    unsigned threads;
  };
  const Case cases[] = {{0, 2}, {1, 1}, {3, 0}, {5, 2}, {8, 4}, {20, 3}};
  for (int round = 0; round < 10; ++round) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.count << " tasks on " << c.threads << " threads");
      std::vector<std::atomic<int>> runs(c.count);
      std::mutex mutex;
      std::vector<std::size_t> onCaller;
      const std::thread::id caller = std::this_thread::get_id();
      std::vector<std::function<void()>> tasks;
      for (std::size_t k = 0; k < c.count; ++k) {
        tasks.push_back([&, k] {
          runs[k].fetch_add(1);
          if (std::this_thread::get_id() != caller) return;
          std::lock_guard lock(mutex);
          onCaller.push_back(k);
        });
      }
      plat::TasksApart apart(std::move(tasks), c.threads);
      // Waited for from the last: what no thread took runs here, in order.
      for (std::size_t k = c.count; k-- > 0;) {
        apart.wait(k);
        ASSERT_EQ(runs[k].load(), 1) << "task " << k;
        apart.wait(k);
      }
      for (std::size_t k = 0; k < c.count; ++k) ASSERT_EQ(runs[k].load(), 1) << "task " << k;
      if (c.threads == 0) {
        std::vector<std::size_t> inOrder(c.count);
        for (std::size_t k = 0; k < c.count; ++k) inOrder[k] = k;
        EXPECT_EQ(onCaller, inOrder);
      }
    }
  }
}

TEST(TasksApart, TheTasksRunBesideTheCallerAndTheEndWaitsForThoseRunning) {
  std::atomic<bool> began{false}, go{false}, ended{false};
  std::atomic<int> nested{0};
  std::thread::id ranOn;
  {
    std::vector<std::function<void()>> tasks;
    tasks.push_back([&] {
      ranOn = std::this_thread::get_id();
      began = true;
      // Runs on until the caller, which has not waited, lets it end.
      while (!go.load()) std::this_thread::yield();
      // What it spreads runs on its own thread.
      plat::runOnWorkers(3, 4, [&](std::size_t) {
        if (std::this_thread::get_id() == ranOn) nested.fetch_add(1);
      });
      ended = true;
    });
    plat::TasksApart apart(std::move(tasks), 1);
    while (!began.load()) std::this_thread::yield();
    go = true;
  }
  EXPECT_TRUE(ended.load()) << "the end waits for the running task";
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(nested.load(), 3);

  // Nothing begins once the object has gone: with no thread, no task ran.
  std::atomic<int> runs{0};
  {
    plat::TasksApart apart({[&] { ++runs; }, [&] { ++runs; }}, 0);
  }
  EXPECT_EQ(runs.load(), 0);
}

}  // namespace
