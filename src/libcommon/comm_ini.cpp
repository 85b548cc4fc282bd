// Program folder and INI access of the common library.
#include "libcommon/comm_ini.h"

#include <optional>

#include "libcommon/client_state.h"
#include "platform/fs.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace {

constexpr std::uint32_t kNameChars = 260;

// Shared by both forms of commSetIniStringW; nullopt passes on a missing value, which is distinct
// from an empty text.
bool writeIni(const std::wstring& file, const std::wstring& section, const std::wstring& key,
              std::optional<std::wstring_view> text) {
  if (section.empty() || key.empty()) return false;
  bool ok = plat::writeProfileString(file, section, key, text);
  // Flush the profile cache of the file (a write with section, key and
  // value all missing).
  if (ok) plat::writeProfileString(file, std::nullopt, std::nullopt, std::nullopt);
  // The answer is that of the write itself; the result of the flush is not looked at.
  return ok;
}

}  // namespace

bool commGetModuleDirW(std::wstring& out) {
  out = plat::programDir();
  return !out.empty();
}

bool commGetIniStringW(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                       std::wstring& out, std::uint32_t* size) {
  if (section.empty() || key.empty() || size == nullptr || *size == 0) return false;
  // With *size at 260 the value is cut to 259 UTF-16 units, and *size then becomes the length
  // read, without the terminator. The test for 0 above keeps the subtraction from wrapping. A
  // caller that reuses the variable has to set it again before the next read.
  out = plat::cutUtf16(plat::getProfileString(file, section, key), *size - 1);
  *size = static_cast<std::uint32_t>(plat::utf16Length(out));
  return !out.empty();
}

bool commSetIniStringW(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                       const std::wstring& text) {
  return writeIni(file, section, key, std::wstring_view(text));
}

// Without this overload a nullptr argument would select the std::wstring form and build a string
// from a null pointer.
bool commSetIniStringW(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                       std::nullptr_t) {
  return writeIni(file, section, key, std::nullopt);
}

bool commGetLangDisplayStringW(const std::wstring& key, std::wstring& out) {
  std::wstring dir;
  if (!commGetModuleDirW(dir)) return false;
  // A local copy is needed because commGetIniStringW overwrites the size it is given.
  std::uint32_t size = kNameChars;
  return commGetIniStringW(dir + L"/LangDisplayString.ini", L"Display", key, out, &size);
}

int Ini_getString(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                  std::wstring& out, std::uint32_t* size) {
  return commGetIniStringW(file, section, key, out, size) ? 1 : 0;
}

int Ini_setString(const std::wstring& file, const std::wstring& section, const std::wstring& key,
                  const std::wstring& value) {
  return commSetIniStringW(file, section, key, value) ? 1 : 0;
}
