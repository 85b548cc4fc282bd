/*
 * Forks a child that drops root, runs the callback and reports one byte through a pipe, on which
 * the constructor waits. The child then idles until the destructor kills it, which keeps its
 * sockets open.
 */
#include "support/other_user.h"

#include <grp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace vkt_test {

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

OtherUsersProgram::OtherUsersProgram(const std::function<bool()>& setup) {
  if (::geteuid() != 0) return;
  int ready[2];
  if (::pipe(ready) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(ready[0]);
    // Groups and gid go first, since after setuid the right to change them is gone; a failed step
    // skips `setup`.
    const bool ok = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && setup();
    const char answer = ok ? 'y' : 'n';
    (void)!::write(ready[1], &answer, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char answer = 'n';
  if (pid_ > 0) {
    ssize_t got;
    do {
      got = ::read(ready[0], &answer, 1);
    } while (got < 0 && errno == EINTR);
    started_ = got == 1 && answer == 'y';
  }
  ::close(ready[0]);
}

OtherUsersProgram::~OtherUsersProgram() {
  // Without a child `pid_` is -1, and kill(-1) would signal every process within reach.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

bool bindAbstractName(const std::string& name, bool listen) {
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  if (name.size() + 1 > sizeof where.sun_path) return false;
  // The zero left at sun_path[0] makes the name abstract; the length passed to bind counts it, so
  // "ab" takes 3 bytes.
  std::memcpy(where.sun_path + 1, name.data(), name.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  return fd >= 0 &&
         ::bind(fd, reinterpret_cast<const sockaddr*>(&where),
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size())) == 0 &&
         (!listen || ::listen(fd, 4) == 0);
}

}  // namespace vkt_test
