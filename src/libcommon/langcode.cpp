/*
 * Keeps a process-wide map from language code to name, filled from numbered INI entries and then
 * searched in either direction. Loading goes through readEntry, whose false answer ends the
 * numbering. Nothing here takes a lock, so loading and clearing must not overlap with lookups on
 * other threads.
 */
#include "libcommon/langcode.h"

#include <cstdint>
#include <map>

#include "libcommon/comm_ini.h"
#include "libcommon/wformat.h"

namespace {

std::map<std::wstring, std::wstring>& table() {
  static std::map<std::wstring, std::wstring> codes;
  return codes;
}

// Values are read as into a buffer of 260 characters.
constexpr std::uint32_t kValueChars = 260;

bool readEntry(const std::wstring& file, const std::wstring& key) {
  std::wstring value;
  std::uint32_t size = kValueChars;
  if (!commGetIniStringW(file, L"ISO639", key, value, &size)) return false;
  std::size_t colon = value.find(L':');
  if (colon == std::wstring::npos) {
    table()[value] = value;
  } else {
    // Only the first colon splits: "de:German:x" gives code "de" and name "German:x".
    table()[value.substr(0, colon)] = value.substr(colon + 1);
  }
  return true;
}

}  // namespace

// Adds to whatever the table already holds; codes from an earlier load stay unless LangCode_clear
// ran first.
VKT_RESULT LangCode_load() {
  std::wstring dir;
  commGetModuleDirW(dir);
  const std::wstring file = dir + L"/VKT_Language_Code.INI";
  for (unsigned n = 0;; ++n) {
    if (!readEntry(file, vkt::wformat(L"%s%03X", L"LANG_", n))) break;
  }
  return VKT_SUCCESS;
}

VKT_RESULT LangCode_clear() {
  table().clear();
  return VKT_SUCCESS;
}

VKT_RESULT LangCode_getList(std::vector<std::wstring>& codes) {
  for (const auto& entry : table()) codes.push_back(entry.first);
  return VKT_SUCCESS;
}

VKT_RESULT LangCode_getCodeByName(const std::wstring& name, std::wstring& code) {
  // The map is ordered by code, so a search by name has to walk the entries.
  for (const auto& entry : table()) {
    if (entry.second == name) {
      code = entry.first;
      return VKT_SUCCESS;
    }
  }
  return VKT_ERR_LOAD_FILE;
}

VKT_RESULT LangCode_getNameByCode(const std::wstring& code, std::wstring& name) {
  auto it = table().find(code);
  if (it == table().end()) return VKT_ERR_LOAD_FILE;
  name = it->second;
  return VKT_SUCCESS;
}
