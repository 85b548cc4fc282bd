// A whole solution folder opened through the client: the input is a small
// text archive of files, each introduced by a line "@@ <relative path>" and
// followed by its bytes up to the next such line. The harness writes the
// files into a fresh folder of its temporary folder and opens the first one
// as the solution file, so solution, group, project, category and item files
// are fuzzed together with the real loaders. The open must not crash and
// must not write. Paths that would leave the folder are skipped.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"

namespace {

// A relative path of plain names: no root, no "..", no empty part.
bool isSafeRelative(std::string_view path) {
  if (path.empty() || path.size() > 200 || path.front() == '/') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\\' || c == '\0' || c == '\r' || c == '\n') return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vkt_fuzz::Workspace workspace;
  const std::wstring root = workspace.file(L"solution");
  plat::removeTree(root);
  plat::createDirectories(root);

  const std::string_view input = vkt_fuzz::bytesOf(data, size);
  std::wstring first;
  vkt_fuzz::forEachArchiveEntry(input, 64, [&](std::string_view name, std::string_view body) {
    if (!isSafeRelative(name)) return false;
    const std::wstring file = root + L"/" + plat::fromUtf8(name);
    const std::wstring folder = file.substr(0, file.rfind(L'/'));
    if (!plat::createDirectories(folder) || !plat::writeFileAtomic(file, body)) return false;
    if (first.empty()) first = file;
    return true;
  });
  if (!first.empty()) vkt_fuzz::openAndCloseWithoutWriting(root, first);
  plat::removeTree(root);
  return 0;
}
