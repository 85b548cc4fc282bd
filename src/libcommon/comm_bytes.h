// Little-endian numbers in byte buffers, as the .cus files and the link
// blocks store them: appended to a buffer, or written at an offset of one
// that is already long enough. The 16-bit forms keep the low 16 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline void commAppendLe16(std::string& out, std::uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
inline void commAppendLe32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}
inline void commPutLe16(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value & 0xFF);
  at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}
inline void commPutLe16(std::string& buffer, std::size_t at, std::uint32_t value) {
  buffer[at] = static_cast<char>(value & 0xFF);
  buffer[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}
inline void commPutLe32(std::string& buffer, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) buffer[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
