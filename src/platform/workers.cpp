#include "platform/workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/child_activity.h"

namespace plat {
namespace {

// Set while the thread runs a task of a round: what it calls there runs on
// it, in turn (the round holds the helpers).
thread_local bool t_inTask = false;

class Workers {
 public:
  ~Workers() {
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& helper : m_helpers) helper.join();
  }

  void run(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task) {
    std::lock_guard turn(m_turn);
    grow(threads > 0 ? threads - 1 : 0);
    std::unique_lock lock(m_mutex);
    m_task = &task;
    m_count = count;
    m_next = 0;
    m_ended = 0;
    m_left = 0;
    m_allowed = std::min<std::size_t>(m_helpers.size(), threads > 0 ? threads - 1 : 0);
    ++m_round;
    lock.unlock();
    m_wake.notify_all();
    drain();
    lock.lock();
    // Every task has been taken; wait for those still running on helpers,
    // and for every helper called to the round to have come and left, so
    // none can take part in it late (the task is the caller's).
    m_done.wait(lock, [&] { return m_ended == m_count.load() && m_left == m_allowed; });
    m_task = nullptr;
  }

 private:
  void grow(unsigned wanted) {
    while (m_helpers.size() < wanted) {
      try {
        m_helpers.emplace_back([this, index = m_helpers.size()] { helper(index); });
      } catch (const std::system_error&) {
        return;  // fewer helpers: the calling thread does more
      }
    }
  }

  // Takes tasks until none is left.
  void drain() {
    for (;;) {
      const std::size_t k = m_next.fetch_add(1);
      if (k >= m_count.load()) return;
      t_inTask = true;
      (*m_task.load())(k);
      t_inTask = false;
      std::lock_guard lock(m_mutex);
      if (++m_ended == m_count.load()) m_done.notify_all();
    }
  }

  void helper(std::size_t index) {
    std::uint64_t seen = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [&] { return m_stop || (m_round != seen && index < m_allowed); });
      if (m_stop) return;
      seen = m_round;
      lock.unlock();
      drain();
      lock.lock();
      if (++m_left == m_allowed) m_done.notify_all();
    }
  }

  std::mutex m_turn;  // one run at a time
  std::mutex m_mutex;
  std::condition_variable m_wake, m_done;
  std::vector<std::thread> m_helpers;
  // Set under the lock before a round's helpers wake, read by them after.
  std::atomic<const std::function<void(std::size_t)>*> m_task{nullptr};
  std::atomic<std::size_t> m_count{0}, m_next{0};
  std::size_t m_ended = 0, m_allowed = 0, m_left = 0;
  std::uint64_t m_round = 0;
  bool m_stop = false;
};

Workers& workers() {
  static Workers instance;
  return instance;
}

}  // namespace

void runOnWorkers(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task) {
  if (count == 0) return;
  if (threads < 2 || count < 2 || t_inTask) {
    for (std::size_t k = 0; k < count; ++k) task(k);
    return;
  }
  // The helpers start children for the caller: they inherit what the
  // caller's children would.
  const std::shared_ptr<detail::ChildInheritance> inheritance = detail::childInheritanceOfThisThread();
  if (!inheritance) {
    workers().run(count, threads, task);
    return;
  }
  workers().run(count, threads, [&](std::size_t k) {
    const detail::CarryChildInheritance carried(inheritance);
    task(k);
  });
}

struct TasksApart::State {
  std::vector<std::function<void()>> tasks;
  std::mutex mutex;
  std::condition_variable ended;
  std::size_t next = 0;    // the first task not taken yet (under the mutex)
  std::vector<char> done;  // under the mutex

  // Takes the next task and runs it; false when none is left.
  bool runNext() {
    std::unique_lock lock(mutex);
    if (next >= tasks.size()) return false;
    const std::size_t k = next++;
    lock.unlock();
    const bool outer = t_inTask;
    t_inTask = true;
    tasks[k]();
    t_inTask = outer;
    lock.lock();
    done[k] = 1;
    ended.notify_all();
    return true;
  }
};

TasksApart::TasksApart(std::vector<std::function<void()>> tasks, unsigned threads) : m_state(new State) {
  m_state->tasks = std::move(tasks);
  if (auto inheritance = detail::childInheritanceOfThisThread())
    for (std::function<void()>& task : m_state->tasks)
      task = [inheritance, inner = std::move(task)] {
        const detail::CarryChildInheritance carried(inheritance);
        inner();
      };
  m_state->done.assign(m_state->tasks.size(), 0);
  const std::size_t wanted = std::min<std::size_t>(threads, m_state->tasks.size());
  for (std::size_t i = 0; i < wanted; ++i) {
    try {
      m_threads.emplace_back([state = m_state.get()] {
        while (state->runNext()) {
        }
      });
    } catch (const std::system_error&) {
      break;  // fewer threads: wait() runs what none took
    }
  }
}

TasksApart::~TasksApart() {
  {
    std::lock_guard lock(m_state->mutex);
    m_state->next = m_state->tasks.size();  // nothing more begins
  }
  for (std::thread& thread : m_threads) thread.join();
}

void TasksApart::wait(std::size_t k) {
  State& state = *m_state;
  for (;;) {
    {
      std::unique_lock lock(state.mutex);
      if (k >= state.done.size() || state.done[k]) return;
      if (state.next > k) {
        // Taken: it ends on the thread that took it.
        state.ended.wait(lock, [&] { return state.done[k] != 0; });
        return;
      }
    }
    state.runNext();
  }
}

unsigned processorCount() { return std::max(std::thread::hardware_concurrency(), 1u); }

}  // namespace plat
