// Small helpers shared by the user interface and the model: fixed node
// paths and path arithmetic, the command word of base commands, and the text
// forms of the string tables. None of them sends a command.
#include <string>

#include "client/client.h"
#include "libcommon/comm_files.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_text.h"
#include "platform/text.h"

namespace {

// A node path is taken as into a buffer of 260 characters.
constexpr std::size_t kNodePathChars = 260;
// Text_escapeXml works on a copy of at most 1,023 characters.
constexpr std::size_t kXmlTextChars = 1023;

}  // namespace

std::wstring Path_getSolution() { return L"\\Solution"; }
std::wstring Path_getSystem() { return L"\\Solution\\system"; }
std::wstring Path_getSystemGlobal() { return std::wstring(VKT_PATH_GLOBAL_PROJECT); }

std::wstring Path_getGlobalCategory(std::uint32_t categoryType) {
  const wchar_t* name = nullptr;
  switch (categoryType) {
    case 1: name = L"plmn"; break;
    case 2: name = L"lang"; break;
    case 3: name = L"image"; break;
    case 4: name = L"melody"; break;
    case 5: name = L"font"; break;
    case 9: name = L"ime"; break;
    case 10: name = L"handwriting"; break;
    case 13: name = L"3rd"; break;
    case 14: name = L"drufont"; break;
    default: return {};  // menu, VDD, setting, theme, boot: no global category
  }
  return Path_getSystemGlobal() + L"\\" + name;
}

VKT_RESULT Path_getParent(std::wstring_view path, std::wstring& parent) {
  commGetParentPathW(path, parent, kNodePathChars);
  return VKT_SUCCESS;
}

std::uint32_t Path_getLevel(std::wstring_view path) {
  std::uint32_t level = 0;
  for (wchar_t c : path) {
    if (c == L'\\') ++level;
  }
  return level;
}

std::uint32_t Cmd_makeWord(std::uint32_t code, std::uint32_t level) {
  return level << 24 | (code & 0xFFFFFFu);
}

bool Text_isEscaped(std::wstring_view text) { return commIsEscapeStringW(text); }

VKT_RESULT Text_decodeEscaped(std::wstring_view escaped, std::wstring& out) {
  commDecodeEscapeStringW(escaped, out);
  return VKT_SUCCESS;
}

VKT_RESULT Text_escapeXml(std::wstring_view text, std::wstring& out) {
  out += commEscapeMarkupW(plat::cutUtf16(text, kXmlTextChars), L"&apos;");
  return VKT_SUCCESS;
}
