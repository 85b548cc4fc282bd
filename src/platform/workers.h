// Work spread over the processors: a few helper threads, made when first
// needed and kept for the life of the program, so what each keeps for its
// next task (read buffers, the allocator's room) stays warm between tasks.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace plat {

// Runs task(0) … task(count - 1), each once, on the calling thread and at
// most `threads` - 1 helpers, and returns when all have ended. The calling
// thread takes its share too. A task must not throw (catch inside it); a
// runOnWorkers it calls runs those tasks itself, in order. Calls from
// several threads take turns.
void runOnWorkers(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

// Tasks begun at once on up to `threads` threads of their own, beside what
// the calling thread does next, taken in order. wait(k) returns when task k
// has ended; a task no thread has taken yet runs on the caller then (tasks
// before it first), so nothing waits on a thread that could not be made.
// Tasks not begun when the object goes are not run; those running are
// waited for. A task must not throw; a runOnWorkers it calls runs those
// tasks itself, in order.
class TasksApart {
 public:
  TasksApart(std::vector<std::function<void()>> tasks, unsigned threads);
  ~TasksApart();
  TasksApart(const TasksApart&) = delete;
  TasksApart& operator=(const TasksApart&) = delete;

  void wait(std::size_t k);

 private:
  struct State;
  std::unique_ptr<State> m_state;
  std::vector<std::thread> m_threads;
};

// The processors this program may use (at least 1).
unsigned processorCount();

}  // namespace plat
