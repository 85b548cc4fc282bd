// A temporary folder for a test, removed with everything in it at the end.
// ProgramDirScope also makes it the program folder (VKT.INI, Template/ and
// stand-in tools are then looked up there) for the life of the scope.
#pragma once

#include <filesystem>
#include <optional>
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

// One environment variable for the life of the scope: what it held before
// (or that it was unset) comes back at the end. Only tests change the
// environment: the program never does.
class EnvScope {
 public:
  explicit EnvScope(const char* name);
  EnvScope(const char* name, const std::string& value);
  ~EnvScope();
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

  void set(const std::string& value) const;
  void unset() const;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

// $TMPDIR is a folder of `dir` for the life of the scope, so that what the
// program makes in the temporary folder (and a failed step keeps there) goes
// with `dir`, and a test can look at it.
class TempDirScope {
 public:
  explicit TempDirScope(const TempDir& dir, const std::wstring& relative = L"tmp");
  const std::wstring& path() const { return path_; }

 private:
  std::wstring path_;
  EnvScope tmpdir_;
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
  EnvScope dataHome_;
};

// Copies the example solution (examples/demo) to `to`, so tests never write
// the repository's copy.
void copyExampleSolution(const std::filesystem::path& to);
// Copies what ships beside the program (VKT.INI, the other INI files and
// Template/) into `to`, so a test's program folder is the real one.
void copyProgramFiles(const std::filesystem::path& to);
// Copies what a view-definition build needs beside the program (VddGen.c,
// the DTD, id.txt) and the parser's stand-in as Quornel into `to`.
void copyViewDefinitionTools(const std::filesystem::path& to);

// The folder of stand-in programs (tests/tools) and of fixtures.
std::wstring toolsDir();
std::wstring fixturesDir();

}  // namespace vkt_test
