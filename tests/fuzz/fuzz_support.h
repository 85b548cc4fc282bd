// Shared pieces of the model harnesses: a temporary folder that is also the
// program folder (so nothing is read from or written beside the real
// program), the user-interface messages swallowed, and a copy of the example
// solution to damage one file of.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/client_state.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace vkt_fuzz {

class Workspace {
 public:
  Workspace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vkt-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = plat::fromUtf8(pattern);
    plat::writeFileAtomic(path_ + L"/VKT.INI", "[FEATURE]\r\nDEFAULT_L_RULE=0\r\nSORT_RESOURCE=0\r\n");
    plat::setProgramDirOverride(path_);
    Client_setUICallback(&Workspace::swallow, nullptr);
  }
  ~Workspace() {
    Client_clearUICallback();
    plat::setProgramDirOverride(L"");
    plat::removeTree(path_);
  }
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::wstring& path() const { return path_; }
  std::wstring file(std::wstring_view relative) const { return path_ + L"/" + std::wstring(relative); }

  // A fresh copy of the example solution at path()/<name>; answers its folder.
  std::wstring copyExample(std::wstring_view name = L"demo") const {
    const std::wstring to = file(name);
    plat::removeTree(to);
    std::filesystem::copy(std::filesystem::path(VKT_SOURCE_DIR) / "examples" / "demo", plat::toUtf8(to),
                          std::filesystem::copy_options::recursive);
    return to;
  }

 private:
  // Every message is answered as the first button would be.
  static std::uint32_t swallow(std::uint32_t, _VKT_UI_MESSAGE*, void*) { return 1; }
  std::wstring path_;
};

// Every regular file below `folder`: relative path -> bytes.
inline std::map<std::string, std::string> treeContents(const std::wstring& folder) {
  std::map<std::string, std::string> files;
  const std::filesystem::path base(plat::toUtf8(folder));
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(base, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file()) continue;
    std::string bytes;
    plat::readFile(plat::fromUtf8(it->path().string()), bytes);
    files[it->path().lexically_relative(base).string()] = std::move(bytes);
  }
  return files;
}

// Opens the solution file through the client as the studio does and closes
// it again; the folder below `folder` must hold the same files, byte for
// byte, afterwards: a load never writes, whatever it read.
inline void openAndCloseWithoutWriting(const std::wstring& folder, const std::wstring& solutionFile) {
  const auto before = treeContents(folder);
  CXSolutionRoot* solution = Solution_create();
  Solution_open(solution, solutionFile);
  Solution_close(&solution);
  const auto after = treeContents(folder);
  if (after == before) return;
  // Name what changed, so a finding says which write happened.
  for (const auto& [name, bytes] : before) {
    const auto it = after.find(name);
    if (it == after.end()) std::fprintf(stderr, "open removed %s\n", name.c_str());
    else if (it->second != bytes) std::fprintf(stderr, "open changed %s\n", name.c_str());
  }
  for (const auto& entry : after) {
    if (!before.count(entry.first)) std::fprintf(stderr, "open created %s\n", entry.first.c_str());
  }
  std::abort();
}

// The example solution (copied on the first call; an open never writes, so
// the copy stays as it was) with each of the files named relative to its
// folder replaced by `bytes`, then opened and closed without writing.
inline void openExampleWith(const Workspace& workspace, std::initializer_list<std::wstring_view> relatives,
                            std::string_view bytes) {
  static const std::wstring root = workspace.copyExample();
  for (std::wstring_view relative : relatives) plat::writeFileAtomic(root + L"/" + std::wstring(relative), bytes);
  openAndCloseWithoutWriting(root, root + L"/demo.xml");
}
// One file. The list is spelled out: a braced `{relative}` of a std::wstring
// parameter would pick this overload again (endless recursion, which clang
// compiles away, so the harness aborted on its first input).
inline void openExampleWith(const Workspace& workspace, std::wstring_view relative, std::string_view bytes) {
  openExampleWith(workspace, std::initializer_list<std::wstring_view>{relative}, bytes);
}

// The example solution (a fresh copy) with one file replaced by `bytes`,
// opened and saved (Save All), then reopened and saved again: the second
// save must write what the first wrote, byte for byte, so a save keeps what
// the load kept and nothing drifts from save to save.
inline void openSaveAndSaveAgain(const Workspace& workspace, std::wstring_view relative, std::string_view bytes) {
  const std::wstring root = workspace.copyExample(L"saved");
  plat::writeFileAtomic(root + L"/" + std::wstring(relative), bytes);
  auto openAndSave = [&]() {
    CXSolutionRoot* solution = Solution_create();
    if (Solution_open(solution, root + L"/demo.xml") == VKT_SUCCESS) Solution_saveAll(solution);
    Solution_close(&solution);
    return treeContents(root);
  };
  const auto first = openAndSave();
  const auto second = openAndSave();
  if (first == second) return;
  for (const auto& [name, content] : first) {
    const auto it = second.find(name);
    if (it == second.end() || it->second != content) std::fprintf(stderr, "second save changed %s\n", name.c_str());
  }
  for (const auto& entry : second)
    if (!first.count(entry.first)) std::fprintf(stderr, "second save created %s\n", entry.first.c_str());
  std::abort();
}

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vkt_fuzz
