#include "platform/lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fs.h"
#include "platform/text.h"

namespace plat {

ExclusiveLock::ExclusiveLock(std::wstring_view path) {
  const std::wstring found = resolvePath(path);
  fd_ = ::open(narrowPath(found).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) {
    failure_ = fromNarrow(std::strerror(errno));
    return;
  }
  int answer = 0;
  do {
    answer = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (answer != 0 && errno == EINTR);
  if (answer == 0) {
    state_ = State::kHeld;
    return;
  }
  const int error = errno;
  ::close(fd_);
  fd_ = -1;
  if (error == EWOULDBLOCK) {
    state_ = State::kBusy;
    return;
  }
  failure_ = fromNarrow(std::strerror(error));
}

ExclusiveLock::~ExclusiveLock() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

}  // namespace plat
