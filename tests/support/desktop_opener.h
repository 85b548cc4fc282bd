// The desktop's opener as a test wants it: while a DesktopOpenerScope lives,
// PATH names one folder alone, which holds the stand-in opener (or none), so
// the program's "open in the default program" finds exactly that; the
// stand-in logs its calls and fails as told. The old environment comes back
// at the end. Only tests change the environment: the program never does.
#pragma once

#include <string>

#include "support/temp_dir.h"

namespace vkt_test {

class DesktopOpenerScope {
 public:
  // `program`: "xdg-open", "gio", or empty for a desktop without an opener.
  // `error`: what the stand-in says when it fails (empty: it succeeds).
  DesktopOpenerScope(const std::string& program, const std::string& error = {});
  ~DesktopOpenerScope();
  DesktopOpenerScope(const DesktopOpenerScope&) = delete;
  DesktopOpenerScope& operator=(const DesktopOpenerScope&) = delete;

  // The stand-in's calls, one argument a line, an empty line after each.
  std::string log() const;

 private:
  TempDir dir_;
  EnvScope path_{"PATH"}, stubLog_{"VKT_STUB_LOG"}, stubError_{"VKT_STUB_ERROR"};
};

}  // namespace vkt_test
