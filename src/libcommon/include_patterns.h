// Recognises the #include lines of C sources that the theme and view-definition
// builds follow. A small table of GNU regular expressions, each with a type id
// that tells the caller what kind of line matched; the table is compiled
// before such a build and freed after it.
#pragma once

#include <cstddef>
#include <cstdint>

// A line "#include" + optional blanks + a quoted name of letters, digits, "_" and ".".
inline constexpr std::uint32_t COMM_INCLUDE_QUOTED = 1;

// Compiles every pattern of the table (again after a free); true.
bool commCompileIncludePatterns();
// The type id of the first pattern found in the `length` bytes of `text`; 0
// when none is found, for a null text, or when the table is not compiled.
std::uint32_t commMatchIncludePatterns(const char* text, std::size_t length);
// Releases every compiled pattern; true.
bool commFreeIncludePatterns();
