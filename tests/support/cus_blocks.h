// The data of the first block of a kind in a linked project .CUS file (an
// 8-byte file header, then blocks of a 16-byte header with the kind at +6 and
// the padded length at +12, followed by the data); none when there is no such
// block.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace vkt_test {

inline std::optional<std::string> linkedBlock(const std::string& cus, std::uint8_t kind) {
  std::size_t at = 8;
  while (at + 16 <= cus.size()) {
    std::uint32_t length = 0;
    std::memcpy(&length, cus.data() + at + 12, 4);
    if (static_cast<std::uint8_t>(cus[at + 6]) == kind) return cus.substr(at + 16, length);
    at += 16 + length;
  }
  return std::nullopt;
}

}  // namespace vkt_test
