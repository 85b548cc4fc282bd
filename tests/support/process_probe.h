// Test helpers around child processes.
#pragma once

#include <string>

namespace vkt_test {

// The stand-in program `name` under tests/tools.
std::wstring toolPath(const std::wstring& name);

// True when the process is gone or only a zombie waiting for its reaper
// (PID 1 of a container may never reap orphans).
bool processGone(int pid);

}  // namespace vkt_test
