// The hardware address of the machine's network adapter, for the build
// stamp that the firmware reads from a linked resource file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace plat {

enum class AdapterQuery {
  kFound,      // `address` holds the six bytes
  kNoAdapter,  // no interface other than loopback has a hardware address
  kFailed,     // the interfaces could not be listed
};

// The hardware (MAC) address of the first interface, in the order the
// system lists them, that is not loopback and has a non-zero address.
AdapterQuery firstAdapterAddress(std::array<std::uint8_t, 6>& address);

}  // namespace plat
