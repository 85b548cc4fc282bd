// Bytes as upper-case hexadecimal pairs separated by blanks ("02 00 41"), the
// form the binary-layout tests state their expected bytes in.
#pragma once

#include <cstdio>
#include <string>

namespace vkt_test {

inline std::string hexBytes(const std::string& bytes) {
  std::string out;
  char buf[4];
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02X ", c);
    out += buf;
  }
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace vkt_test
