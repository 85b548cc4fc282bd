// Shared pieces of the solution tests: a temporary folder that is also the
// program folder (with a VKT.INI), command records, UI-message capture and
// file snapshots that tell which files a save rewrote.
#pragma once

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libcommon/client_state.h"
#include "model/core/vkt_records.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace sol_test {

// A solution folder that is also the program folder.
class SolutionDir {
 public:
  explicit SolutionDir(const std::string& vktIni = "[FEATURE]\r\nDEFAULT_L_RULE=0\r\nSORT_RESOURCE=0\r\n")
      : scope_(dir_.path()) {
    dir_.write(L"VKT.INI", vktIni);
  }
  const vkt_test::TempDir& dir() const { return dir_; }
  std::wstring file(const std::wstring& relative) const { return dir_.file(relative); }
  std::wstring write(const std::wstring& relative, const std::string& bytes) const {
    return dir_.write(relative, bytes);
  }
  std::string read(const std::wstring& relative) const { return dir_.read(relative); }

 private:
  vkt_test::TempDir dir_;
  vkt_test::ProgramDirScope scope_;
};

inline std::unique_ptr<_VKT_CMD_REQUEST> makeRequest(std::uint32_t word, const std::wstring& path = L"\\Solution") {
  auto r = std::make_unique<_VKT_CMD_REQUEST>();
  std::memset(r.get(), 0, sizeof(*r));
  r->command = word;
  plat::copyToField(r->nodePath, 260, path);
  return r;
}

inline void setArgText(_VKT_CMD_REQUEST& request, const std::wstring& text) {
  plat::copyToField(vktArgText(request), 1024, text);
}

inline std::wstring replyText(const std::vector<std::uint8_t>& reply, std::size_t index = 0,
                              std::size_t units = 1024) {
  std::vector<WCHAR> field(units);
  std::memcpy(field.data(), reply.data() + 32 + index * units * 2, units * 2);
  return plat::fromField(field.data(), units);
}

// Collects the texts the model sends to the user interface.
class MessageCapture {
 public:
  MessageCapture() { Client_setUICallback(&MessageCapture::callback, this); }
  ~MessageCapture() { Client_clearUICallback(); }
  const std::vector<std::wstring>& lines() const { return lines_; }
  bool contains(const std::wstring& text) const {
    for (const auto& line : lines_)
      if (line.find(text) != std::wstring::npos) return true;
    return false;
  }
  std::uint32_t answer = 1;

 private:
  static std::uint32_t callback(std::uint32_t, _VKT_UI_MESSAGE* message, void* context) {
    auto* self = static_cast<MessageCapture*>(context);
    self->lines_.push_back(plat::fromField(message->text, 16384));
    return self->answer;
  }
  std::vector<std::wstring> lines_;
};

// Identity of every file below a folder: a file written through a temporary
// file and a rename gets a new inode, so an unchanged identity means the file
// was not written.
struct FileStamp {
  ino_t inode = 0;
  std::int64_t mtimeNs = 0;
  bool operator==(const FileStamp&) const = default;
};

inline std::map<std::string, FileStamp> snapshot(const std::wstring& folder) {
  std::map<std::string, FileStamp> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(plat::toUtf8(folder))) {
    if (!entry.is_regular_file()) continue;
    struct stat st {};
    ::stat(entry.path().c_str(), &st);
    out[entry.path().string()] = {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
  }
  return out;
}

// The files whose identity changed (or that appeared or vanished).
inline std::vector<std::string> changedFiles(const std::map<std::string, FileStamp>& before,
                                             const std::map<std::string, FileStamp>& after) {
  std::vector<std::string> changed;
  for (const auto& [path, stamp] : after) {
    auto it = before.find(path);
    if (it == before.end() || !(it->second == stamp)) changed.push_back(path);
  }
  for (const auto& [path, stamp] : before)
    if (!after.count(path)) changed.push_back(path);
  return changed;
}

// Every folder and the bytes of every file below a folder, by relative path:
// two equal answers mean nothing below it changed, was added or removed.
inline std::map<std::string, std::string> treeContents(const std::wstring& folder) {
  std::map<std::string, std::string> out;
  const std::filesystem::path root(plat::toUtf8(folder));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string relative = entry.path().lexically_relative(root).string();
    if (!entry.is_regular_file()) {
      out[relative + "/"] = "";
      continue;
    }
    std::string bytes;
    plat::readFile(plat::widePath(entry.path().string()), bytes);
    out[relative] = bytes;
  }
  return out;
}

}  // namespace sol_test
