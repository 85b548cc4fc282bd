// A temporary folder for a test, removed with everything in it at the end.
// ProgramDirScope also makes it the program folder (VKT.INI, Template/ and
// stand-in tools are then looked up there) for the life of the scope.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/ui_messages.h"

namespace vkt_test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::wstring& path() const { return path_; }
  // path() + "/" + relative
  std::wstring file(const std::wstring& relative) const;
  // Writes bytes to path() + "/" + relative, creating folders; answers the full path.
  std::wstring write(const std::wstring& relative, const std::string& bytes) const;
  std::string read(const std::wstring& relative) const;

 private:
  std::wstring path_;
};

class ProgramDirScope {
 public:
  explicit ProgramDirScope(const std::wstring& folder);
  ~ProgramDirScope();
};

// While it lives, the program folder of the moment counts as read-only, as
// an installed one is (the injected write fault refuses every write inside
// it: the tests run as root, where chmod would not), and $XDG_DATA_HOME is
// `dataHome`, so what the program keeps beside itself goes to
// `dataHome`/vkt.
class ReadOnlyProgramDir {
 public:
  explicit ReadOnlyProgramDir(const std::wstring& dataHome);
  ~ReadOnlyProgramDir();
  ReadOnlyProgramDir(const ReadOnlyProgramDir&) = delete;
  ReadOnlyProgramDir& operator=(const ReadOnlyProgramDir&) = delete;

 private:
  bool hadDataHome_ = false;
  std::string savedDataHome_;
};

// Copies the example solution (examples/demo) to `to`, so tests never write
// the repository's copy.
void copyExampleSolution(const std::filesystem::path& to);
// Copies what ships beside the program (VKT.INI, the other INI files and
// Template/) into `to`, so a test's program folder is the real one.
void copyProgramFiles(const std::filesystem::path& to);

// The folder of stand-in programs (tests/tools) and of fixtures.
std::wstring toolsDir();
std::wstring fixturesDir();

}  // namespace vkt_test
