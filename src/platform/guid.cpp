// Random identifiers from getrandom(2), with /dev/urandom for kernels that
// lack the call.
#include "platform/guid.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace plat {

namespace {

// Fills the whole buffer or answers false. `done` carries over from the first loop to the second,
// so the device supplies only the bytes still missing.
bool randomBytes(std::uint8_t* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::getrandom(buffer + done, size - done, 0);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // An error other than an interrupting signal, such as ENOSYS, goes on to the device instead of
    // looping.
    break;
  }
  if (done == size) return true;

  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  while (done < size) {
    const ssize_t n = ::read(fd, buffer + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    break;
  }
  ::close(fd);
  return done == size;
}

}  // namespace

bool newGuid(Guid& out) {
  // Zeroed before the bytes are drawn, so a failure leaves no earlier identifier in `out`.
  out = Guid{};
  std::uint8_t bytes[16];
  if (!randomBytes(bytes, sizeof(bytes))) return false;
  // The low four bits stay random: 0xAB becomes 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // The top two bits become binary 10: 0xFF becomes 0xBF.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  out.data1 = static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
              static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
  out.data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  // Joined high byte first on any machine, so the version is the top hex digit of data3.
  out.data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
  std::memcpy(out.data4, bytes + 8, 8);
  return true;
}

}  // namespace plat
