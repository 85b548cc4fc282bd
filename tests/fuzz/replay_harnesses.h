// The harnesses linked into the replay program, by name; the table is
// generated at configure time from the fuzz_<name>.cpp files.
#pragma once

#include <cstddef>
#include <cstdint>

struct ReplayHarness {
  const char* name;
  int (*run)(const std::uint8_t* data, std::size_t size);
};

// Ends with a row whose name is null.
extern const ReplayHarness kReplayHarnesses[];
