// The one solution-folder fixture: a temporary folder that is also the
// program folder (VKT.INI, Template/ and stand-in tools are looked up there)
// for the fixture's life, and file stamps that tell which files a step wrote.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace vkt_test {

class SolutionDir {
 public:
  static constexpr const char* kDefaultIni = "[FEATURE]\r\nDEFAULT_L_RULE=0\r\nSORT_RESOURCE=0\r\n";
  // Writes `vktIni` as VKT.INI unless it is empty.
  explicit SolutionDir(const std::string& vktIni = kDefaultIni);
  // Rewrites VKT.INI (nothing for an empty text).
  void SetIni(const std::string& vktIni) const;

  const TempDir& dir() const { return dir_; }
  const std::wstring& path() const { return dir_.path(); }
  std::wstring file(const std::wstring& relative) const { return dir_.file(relative); }
  std::wstring write(const std::wstring& relative, const std::string& bytes) const {
    return dir_.write(relative, bytes);
  }
  std::string read(const std::wstring& relative) const { return dir_.read(relative); }

 private:
  TempDir dir_;
  ProgramDirScope scope_;
};

// Identity of a file: a file written through a temporary file and a rename
// gets a new inode, so an unchanged identity means the file was not written.
struct FileStamp {
  ino_t inode = 0;
  std::int64_t mtimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};
// Every regular file below the folder with its identity.
std::map<std::string, FileStamp> snapshot(const std::wstring& folder);
// The files whose identity changed (or that appeared or vanished).
std::vector<std::string> changedFiles(const std::map<std::string, FileStamp>& before,
                                      const std::map<std::string, FileStamp>& after);
// Every folder and the bytes of every file below a folder, by relative path:
// two equal answers mean nothing below it changed, was added or removed.
std::map<std::string, std::string> treeContents(const std::wstring& folder);
// The paths of two treeContents answers whose bytes differ, or that only
// one of them has (a short failure text where the whole maps would not be).
std::vector<std::string> changedContents(const std::map<std::string, std::string>& before,
                                         const std::map<std::string, std::string>& after);
// The lines (without their line ends) that `after` holds between the lines
// of `before`, in order; a line of `before` that `after` lacks is answered as
// "(missing) " and the line.
std::vector<std::string> addedLines(const std::string& before, const std::string& after);

}  // namespace vkt_test
