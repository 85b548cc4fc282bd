// File stamps for tests that compare them. A build tells a changed input by
// comparing its stamp with its outputs' (to the second), so a stamp moved a
// fixed time from the file's own stamp or from the clock makes the test
// depend on how long the steps before took: on a loaded machine a build can
// outlast the shift. These set a stamp relative to what it is compared with,
// or to a fixed time long past, and never wait for time to pass.
#pragma once

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "platform/text.h"

namespace vkt_test {

// 2001-01-01 00:00:00 UTC: older than anything a test writes.
inline std::filesystem::file_time_type longAgo() {
  using namespace std::chrono;
  return file_clock::from_sys(sys_seconds{seconds{978307200}});
}

// Gives the file, or every regular file below the folder, the stamp
// longAgo() + `after` and answers it: older than anything written since, so a
// later write shows and a file compared with it is newer. Files made old with
// different `after` compare the same way on every machine.
inline std::filesystem::file_time_type makeOld(const std::wstring& path, std::chrono::seconds after = {}) {
  namespace fs = std::filesystem;
  const fs::file_time_type stamp = longAgo() + after;
  const fs::path p = plat::toUtf8(path);
  if (!fs::is_directory(p)) {
    fs::last_write_time(p, stamp);
    return stamp;
  }
  for (const auto& entry : fs::recursive_directory_iterator(p)) {
    if (entry.is_regular_file()) fs::last_write_time(entry.path(), stamp);
  }
  return stamp;
}

// The newest stamp among `paths`: a file counts with its own stamp, a folder
// with those of the regular files below it.
inline std::filesystem::file_time_type newestOf(std::initializer_list<std::wstring> paths) {
  namespace fs = std::filesystem;
  fs::file_time_type newest = fs::file_time_type::min();
  for (const std::wstring& p : paths) {
    const fs::path path = plat::toUtf8(p);
    if (!fs::is_directory(path)) {
      newest = std::max(newest, fs::last_write_time(path));
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
      if (entry.is_regular_file()) newest = std::max(newest, entry.last_write_time());
    }
  }
  return newest;
}

// Gives `file` a stamp a minute past the newest of `others` (files, or
// folders whose files count; see newestOf), so a build that compares it with
// them sees it changed however long the steps before took.
inline void makeNewerThan(const std::wstring& file, std::initializer_list<std::wstring> others) {
  std::filesystem::last_write_time(std::filesystem::path(plat::toUtf8(file)),
                                   newestOf(others) + std::chrono::minutes(1));
}

}  // namespace vkt_test
