// Work spread over the processors: a few helper threads, made when first
// needed and kept for the life of the program, so what each keeps for its
// next task (read buffers, the allocator's room) stays warm between tasks.
#pragma once

#include <cstddef>
#include <functional>

namespace plat {

// Runs task(0) … task(count - 1), each once, on the calling thread and at
// most `threads` - 1 helpers, and returns when all have ended. The calling
// thread takes its share too. A task must not throw (catch inside it); a
// runOnWorkers it calls runs those tasks itself, in order. Calls from
// several threads take turns.
void runOnWorkers(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& task);

// The processors this program may use (at least 1).
unsigned processorCount();

}  // namespace plat
