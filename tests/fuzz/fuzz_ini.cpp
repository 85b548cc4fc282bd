// The INI layer on any file: every section and key read, then one key
// written and the file read again. The write must land and must leave every
// other value as it read before.
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <map>
#include <string>
#include <utility>

#include "fuzz_support.h"
#include "platform/ini.h"

namespace {

// Key names compare without regard to case.
bool isFuzzKey(std::wstring key) {
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(c));
  return key == L"fuzz_key";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vkt_fuzz::Workspace workspace;
  const std::wstring file = workspace.file(L"input.ini");
  if (!plat::writeFileAtomic(file, vkt_fuzz::bytesOf(data, size))) return 0;

  using Values = std::map<std::pair<std::wstring, std::wstring>, std::wstring>;
  // Each read parses the whole file again, so 64 reads at most are made:
  // enough to see a write disturb its neighbours.
  auto readAll = [&](Values& values) {
    int reads = 0;
    for (const std::wstring& section : plat::profileSections(file)) {
      if (++reads > 64) return;
      for (const std::wstring& key : plat::profileKeys(file, section)) {
        if (++reads > 64) return;
        values.emplace(std::make_pair(section, key), plat::getProfileString(file, section, key));
      }
    }
  };
  Values before;
  readAll(before);

  const std::wstring section = before.empty() ? std::wstring(L"fuzz") : before.begin()->first.first;
  if (plat::setProfileString(file, section, L"fuzz_key", L"fuzz value")) {
    if (plat::getProfileString(file, section, L"fuzz_key") != L"fuzz value") std::abort();
    for (const auto& [where, value] : before)
      if (!isFuzzKey(where.second) && plat::getProfileString(file, where.first, where.second) != value)
        std::abort();
  }
  plat::removeFile(file);
  return 0;
}
