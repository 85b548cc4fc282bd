// Globally unique identifiers, the Linux replacement of the system's GUID
// service: random (version 4, RFC 4122 variant) identifiers from the
// kernel's random source.
#pragma once

#include <cstdint>

namespace plat {

// The field layout the system's GUID records use.
struct Guid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::uint8_t data4[8] = {};
};

// A new random identifier; false (and `out` zeroed) when the kernel gives no
// random bytes.
bool newGuid(Guid& out);

}  // namespace plat
