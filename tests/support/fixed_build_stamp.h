// Fixes what differs between two builds of one solution (the build
// information's adapter address and time, the group identifier) for the
// life of the scope, so two roads of a build can be compared byte for byte.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"

namespace vkt_test {

class FixedBuildStamp {
 public:
  FixedBuildStamp() {
    CXProject::SetBuildInfoSourcesForTesting(
        [](std::array<std::uint8_t, 6>& address, std::wstring&) {
          address = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
          return true;
        },
        [] {
          std::tm t{};
          t.tm_hour = 12;
          t.tm_min = 34;
          t.tm_sec = 56;
          return t;
        });
    CXResGroup::SetGroupIdSource([] { return 0x11223344u; });
  }
  ~FixedBuildStamp() {
    CXProject::SetBuildInfoSourcesForTesting({}, {});
    CXResGroup::SetGroupIdSource({});
  }
  FixedBuildStamp(const FixedBuildStamp&) = delete;
  FixedBuildStamp& operator=(const FixedBuildStamp&) = delete;
};

}  // namespace vkt_test
