// Small pieces the theme and view-definition builds share: the output
// folder of a build, a record's active attribute, a program-folder INI value,
// a file name's stem, a command line for the log and the texts taken into a
// generated source.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/core/xresbase.h"
#include "model/core/xresrecord.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace xsource {

inline std::wstring outFolder(const _VKT_BUILD_CONTEXT& context) {
  return plat::toNativeSeparators(plat::fromField(context.projectCusFolder, 512));
}

inline std::wstring attribute(const CXResRecord& record, const wchar_t* name) {
  std::wstring value;
  record.GetAttribute(Side::Active, name, value);
  return value;
}

inline std::wstring iniValue(const wchar_t* section, const wchar_t* key) {
  std::wstring value;
  CXResBase::ReadIniValue(nullptr, section, key, value);
  return value;
}

// The text before the last "."; false when there is none.
inline bool stemOf(const std::wstring& file, std::wstring& stem) {
  const std::size_t dot = file.rfind(L'.');
  if (dot == std::wstring::npos) return false;
  stem = file.substr(0, dot);
  return true;
}

// The arguments, each in double quotes, for log and error lines.
inline std::wstring joinCommand(const std::vector<std::wstring>& argv) {
  std::wstring text;
  for (const std::wstring& argument : argv) text += std::wstring(text.empty() ? L"" : L" ") + L"\"" + argument + L"\"";
  return text;
}

// Bytes a text taken into a generated source may need, its terminator included.
inline constexpr std::size_t kAnsiBytes = 512;

// The UTF-8 bytes of a text for a generated source in `out`; false when they
// need kAnsiBytes or more.
inline bool ansiText(const std::wstring& wide, std::string& out) {
  out = plat::toUtf8(wide);
  return out.size() < kAnsiBytes;
}

}  // namespace xsource
