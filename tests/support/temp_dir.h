// A temporary folder for a test, removed with everything in it at the end.
// ProgramDirScope also makes it the program folder (VKT.INI, Template/ and
// stand-in tools are then looked up there) for the life of the scope.
#pragma once

#include <string>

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

// The folder of stand-in programs (tests/tools) and of fixtures.
std::wstring toolsDir();
std::wstring fixturesDir();

}  // namespace vkt_test
