// commMD5Digest: the MD5 digest of RFC 1321 over a byte string.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

std::array<std::uint8_t, 16> commMD5Digest(std::string_view bytes);
// The digest as 32 lower-case hexadecimal digits.
std::string commMD5DigestHex(std::string_view bytes);
