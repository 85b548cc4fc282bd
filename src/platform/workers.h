// Work spread over the processors: a few helper threads, made when first
// needed and kept for the life of the program, so what each keeps for its
// next task (read buffers, the allocator's room) stays warm between tasks.
#pragma once

#include <cstddef>
#include <functional>

namespace plat {

// Runs task(0) … task(count - 1), each once, on the calling thread and at
// most `threads` - 1 helpers, and returns when all have ended. The calling
// thread takes its share too. A task must not throw (catch inside it) and
// must not call runOnWorkers itself. Calls from several threads take turns.
//
// With `meanwhile`, the calling thread first does that (other work of its
// own, while the helpers take the tasks), then takes what tasks are left.
// A runOnWorkers called from within `meanwhile` runs its tasks in turn on
// that thread.
void runOnWorkers(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task,
                  const std::function<void()>& meanwhile = nullptr);

// The processors this program may use (at least 1).
unsigned processorCount();

}  // namespace plat
