// The first non-loopback adapter's hardware address: the interfaces come
// from getifaddrs (in the kernel's order) and each address from the
// SIOCGIFHWADDR request on a datagram socket.
#include "platform/netif.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace plat {

AdapterQuery firstAdapterAddress(std::array<std::uint8_t, 6>& address) {
  address.fill(0);
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return AdapterQuery::kFailed;
  // getifaddrs lists an interface once per address family; keep the first
  // appearance of each name.
  std::vector<std::string> names;
  for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name || (entry->ifa_flags & IFF_LOOPBACK)) continue;
    if (std::find(names.begin(), names.end(), entry->ifa_name) == names.end()) names.emplace_back(entry->ifa_name);
  }
  ::freeifaddrs(list);

  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return AdapterQuery::kFailed;
  AdapterQuery answer = AdapterQuery::kNoAdapter;
  for (const std::string& name : names) {
    if (name.size() >= IFNAMSIZ) continue;
    ifreq request{};
    std::memcpy(request.ifr_name, name.c_str(), name.size());
    if (::ioctl(fd, SIOCGIFHWADDR, &request) != 0) continue;
    if (request.ifr_hwaddr.sa_family == ARPHRD_LOOPBACK) continue;
    std::array<std::uint8_t, 6> bytes{};
    std::memcpy(bytes.data(), request.ifr_hwaddr.sa_data, bytes.size());
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; })) continue;
    address = bytes;
    answer = AdapterQuery::kFound;
    break;
  }
  ::close(fd);
  return answer;
}

}  // namespace plat
