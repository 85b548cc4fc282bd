// A step that must end: while a Deadline lives, a watcher waits for it, and
// when the step has not ended within the limit the test program ends at
// once (exit status 1) with a line naming the step. A step that would wait
// for ever (the open of a fifo waits for a writer that never comes) or
// read without end (a device) then fails the run instead of hanging it.
// The limit is far above what the step takes on a loaded machine: it tells
// a step that never ends, not a slow one.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace vkt_test {

class Deadline {
 public:
  explicit Deadline(std::string step, std::chrono::seconds limit = std::chrono::seconds(120))
      : step_(std::move(step)), watcher_([this, limit] {
          std::unique_lock lock(mutex_);
          if (ended_.wait_for(lock, limit, [this] { return done_; })) return;
          std::fprintf(stderr, "%s did not end within %lld s: the test program stops\n", step_.c_str(),
                       static_cast<long long>(limit.count()));
          std::fflush(stderr);
          std::_Exit(1);
        }) {}
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    watcher_.join();
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  std::string step_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread watcher_;  // last: started once the rest is ready
};

}  // namespace vkt_test
