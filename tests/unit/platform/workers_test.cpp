// Work spread over helper threads that live on between calls: every task runs
// exactly once, the call returns only when all have ended, and calls with
// other sizes and thread counts follow each other (and come from several
// threads) without a task of one call running in another. The calling thread
// can do work of its own meanwhile, and what it calls there runs in turn.
#include <gtest/gtest.h>

#include <atomic>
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

// The caller's own work runs on the caller while helpers take the tasks;
// a runOnWorkers called from it runs its tasks there, in order, instead of
// waiting for the round it is part of (which would never end).
TEST(Workers, TheCallerDoesItsOwnWorkMeanwhileAndWhatItCallsThereRunsInTurn) {
  for (const unsigned threads : {1u, 2u, 4u}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::atomic<int>> runs(50);
    std::vector<std::size_t> nested;
    bool meanwhileOnCaller = false;
    plat::runOnWorkers(
        runs.size(), threads, [&](std::size_t k) { runs[k].fetch_add(1); },
        [&] {
          meanwhileOnCaller = std::this_thread::get_id() == caller;
          plat::runOnWorkers(5, 4, [&](std::size_t k) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            nested.push_back(k);
          });
        });
    EXPECT_TRUE(meanwhileOnCaller);
    EXPECT_EQ(nested, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    for (std::size_t k = 0; k < runs.size(); ++k) ASSERT_EQ(runs[k].load(), 1) << "task " << k;
  }
  // Outside it, calls share the work again.
  std::atomic<std::size_t> total{0};
  plat::runOnWorkers(10, 4, [&](std::size_t) { total.fetch_add(1); });
  EXPECT_EQ(total.load(), 10u);
}

}  // namespace
