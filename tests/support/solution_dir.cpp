/*
 * Builds a solution folder that doubles as the program folder, and compares folders or texts from
 * before and after a step. A test takes snapshot or treeContents, runs the step, takes the same
 * again and hands both maps to the matching compare function. Stamps can show a rewrite that left
 * the bytes equal; contents show only a difference in paths or bytes.
 */
#include "support/solution_dir.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/fs.h"
#include "platform/text.h"
#include "support/changed_keys.h"

namespace vkt_test {

// dir_ is declared before scope_, so the folder exists when the scope takes its path, and the
// scope ends before the folder is removed.
SolutionDir::SolutionDir(const std::string& vktIni) : scope_(dir_.path()) { SetIni(vktIni); }

void SolutionDir::SetIni(const std::string& vktIni) const {
  if (!vktIni.empty()) dir_.write(L"VKT.INI", vktIni);
}

std::map<std::string, FileStamp> snapshot(const std::wstring& folder) {
  std::map<std::string, FileStamp> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(plat::toUtf8(folder))) {
    if (!entry.is_regular_file()) continue;
    struct stat st {};
    ::stat(entry.path().c_str(), &st);
    // Seconds and nanoseconds join into one count: 2 s and 5 ns give 2000000005.
    out[entry.path().string()] = {st.st_ino, st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
  }
  return out;
}

std::vector<std::string> changedFiles(const std::map<std::string, FileStamp>& before,
                                      const std::map<std::string, FileStamp>& after) {
  return changedKeys(before, after);
}

std::map<std::string, std::string> treeContents(const std::wstring& folder) {
  std::map<std::string, std::string> out;
  const std::filesystem::path root(plat::toUtf8(folder));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string relative = entry.path().lexically_relative(root).string();
    if (!entry.is_regular_file()) {
      // The slash keeps a folder apart from a file and lets an empty folder show up.
      out[relative + "/"] = "";
      continue;
    }
    std::string bytes;
    plat::readFile(plat::widePath(entry.path().string()), bytes);
    out[relative] = bytes;
  }
  return out;
}

std::vector<std::string> changedContents(const std::map<std::string, std::string>& before,
                                         const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [path, bytes] : before) {
    auto it = after.find(path);
    if (it == after.end() || it->second != bytes) changed.push_back(path);
  }
  for (const auto& [path, bytes] : after)
    if (!before.count(path)) changed.push_back(path);
  return changed;
}

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // Steps past the line break, so text that ends in one yields no empty last line.
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::string> addedLines(const std::string& before, const std::string& after) {
  const std::vector<std::string> old = linesOf(before);
  std::vector<std::string> added;
  std::size_t next = 0;
  for (const std::string& line : linesOf(after)) {
    // next moves only on a match: before a, b and after a, x, b answer x alone.
    if (next < old.size() && line == old[next]) {
      ++next;
    } else {
      added.push_back(line);
    }
  }
  for (; next < old.size(); ++next) added.push_back("(missing) " + old[next]);
  return added;
}

}  // namespace vkt_test
