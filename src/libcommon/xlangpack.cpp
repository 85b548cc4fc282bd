// CXLangPack: reading and writing a language-pack INI file.
#include "libcommon/xlangpack.h"

#include <algorithm>
#include <cwctype>

#include "libcommon/comm_ini.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::uint32_t kPackValueChars = 260;  // a value keeps at most 259 units

const wchar_t* const kStringTablePrefix = L"String_Table_";
const wchar_t* const kFontPrefix = L"Font_";
const wchar_t* const kImePrefix = L"IME_";
const wchar_t* const kHandwritingPrefix = L"Handwriting_";

// A failed read gives an empty text, so callers cannot tell a missing key from an empty one;
// readList ends on either.
std::wstring readValue(const std::wstring& file, const wchar_t* section, const std::wstring& key) {
  std::wstring value;
  std::uint32_t size = kPackValueChars;
  if (!commGetIniStringW(file, section, key, value, &size)) value.clear();
  return value;
}

// ASCII letters are converted by hand and so do not depend on the C locale; towupper, used for the
// characters above 127, does.
std::wstring toUpper(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'a' && c <= L'z')
      c = static_cast<wchar_t>(c - L'a' + L'A');
    else if (c > 127)
      c = static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
  }
  return text;
}

// Reads prefix00, prefix01, ... until the first missing or empty key.
void readList(const std::wstring& file, const wchar_t* section, const wchar_t* prefix, bool upper,
              std::vector<std::wstring>& list) {
  list.clear();
  for (std::size_t i = 0;; ++i) {
    // Keys are built by the same NumberedKey that appendList writes with, so both sides agree on
    // the numbering. With entries 00, 01 and 03 in the file, the list gets two.
    std::wstring value = readValue(file, section, CXLangPack::NumberedKey(prefix, i));
    if (value.empty()) break;
    list.push_back(upper ? toUpper(std::move(value)) : std::move(value));
  }
}

// Values are written without any escaping, so a line break would end the value early and its rest
// would stand as a line of its own.
bool holdsLineBreak(const std::wstring& text) { return text.find_first_of(L"\r\n") != std::wstring::npos; }

void appendKey(std::wstring& text, const std::wstring& key, const std::wstring& value) {
  text += key;
  text += L'=';
  text += value;
  text += L"\r\n";
}

// `sectionOpen` says that Save has already written the section's header because a single key
// stands in it. Otherwise the header is written here, and just for a list with entries.
void appendList(std::wstring& text, const wchar_t* section, const wchar_t* prefix,
                const std::vector<std::wstring>& list, bool sectionOpen) {
  if (list.empty()) return;
  if (!sectionOpen) text += std::wstring(L"[") + section + L"]\r\n";
  for (std::size_t i = 0; i < list.size(); ++i) appendKey(text, CXLangPack::NumberedKey(prefix, i), list[i]);
}

// `out` is not cleared first: with two entries in it and three in the list, the answer is 5.
std::size_t appendTo(const std::vector<std::wstring>& list, std::vector<std::wstring>& out) {
  out.insert(out.end(), list.begin(), list.end());
  return out.size();
}

// The comparison is case-sensitive. Load turns string table names into upper case, so "en_us" does
// not remove a loaded "EN_US".
bool removeFirst(std::vector<std::wstring>& list, const std::wstring& name) {
  auto it = std::find(list.begin(), list.end(), name);
  if (it != list.end()) list.erase(it);
  return true;
}

}  // namespace

std::wstring CXLangPack::NumberedKey(const std::wstring& prefix, std::size_t index) {
  return vkt::wformat(L"%s%02d", prefix, static_cast<int>(index));
}

bool CXLangPack::Load(const std::wstring& file) {
  // The name is kept even when the file is missing, so a later Save without a name writes to this
  // path.
  m_fileName = file;
  if (!plat::isRegularFile(file)) {
    m_cusFile.clear();
    m_defaultStringTable.clear();
    m_stringTables.clear();
    m_fonts.clear();
    m_imes.clear();
    m_handwritings.clear();
    return false;
  }
  m_cusFile = readValue(file, L"Build", L"CUS_File");
  // Upper-cased like the table names below, because the search that follows compares exactly.
  m_defaultStringTable = toUpper(readValue(file, L"String_Table", L"Default_String_Table"));
  readList(file, L"String_Table", kStringTablePrefix, true, m_stringTables);
  // The default must be one of the tables: with EN_US and DE_DE listed and FR_FR as default, EN_US
  // takes its place. With no tables, the default stays as read.
  if (!m_stringTables.empty() &&
      (m_defaultStringTable.empty() ||
       std::find(m_stringTables.begin(), m_stringTables.end(), m_defaultStringTable) == m_stringTables.end()))
    m_defaultStringTable = m_stringTables.front();
  readList(file, L"Font", kFontPrefix, false, m_fonts);
  readList(file, L"IME", kImePrefix, false, m_imes);
  m_defaultWritingLanguage = toUpper(readValue(file, L"IME", L"Default_Writing_Language"));
  readList(file, L"Handwriting", kHandwritingPrefix, false, m_handwritings);
  return true;
}

// Saving under another name leaves m_fileName alone, so a later Save without a name still goes to
// the loaded file. Without either name the answer is false.
bool CXLangPack::Save(const wchar_t* file) {
  const std::wstring target = file ? std::wstring(file) : m_fileName;
  if (target.empty()) return false;
  auto anyBreak = [](const std::vector<std::wstring>& list) {
    return std::any_of(list.begin(), list.end(), holdsLineBreak);
  };
  // The setters and Add accept any text, so the check is made here, before anything is written; a
  // refused pack leaves the file on disk untouched.
  if (holdsLineBreak(m_cusFile) || holdsLineBreak(m_defaultStringTable) ||
      holdsLineBreak(m_defaultWritingLanguage) || anyBreak(m_stringTables) || anyBreak(m_fonts) ||
      anyBreak(m_imes) || anyBreak(m_handwritings))
    return false;
  // The whole file in the order the keys were always written: a section
  // whose list is empty and that has no single key does not appear.
  std::wstring text;
  // [Build], [String_Table] and [IME] each carry a single key and so are written even when its
  // value is empty.
  text += L"[Build]\r\n";
  appendKey(text, L"CUS_File", m_cusFile);
  text += L"[String_Table]\r\n";
  appendKey(text, L"Default_String_Table", m_defaultStringTable);
  appendList(text, L"String_Table", kStringTablePrefix, m_stringTables, true);
  appendList(text, L"Font", kFontPrefix, m_fonts, false);
  text += L"[IME]\r\n";
  appendKey(text, L"Default_Writing_Language", m_defaultWritingLanguage);
  appendList(text, L"IME", kImePrefix, m_imes, true);
  appendList(text, L"Handwriting", kHandwritingPrefix, m_handwritings, false);
  // The text is built completely in memory and handed over in one call, as UTF-8.
  return plat::writeFileAtomic(plat::resolvePath(target), plat::toUtf8(text));
}

// The four calls of one list, alike for every list.
#define VKT_LANGPACK_LIST(NAME, MEMBER)                                                                           \
  std::size_t CXLangPack::Get##NAME##List(std::vector<std::wstring>& out) const { return appendTo(MEMBER, out); } \
  std::size_t CXLangPack::Set##NAME##List(const std::vector<std::wstring>& list) {                                \
    MEMBER = list;                                                                                                \
    return MEMBER.size();                                                                                         \
  }                                                                                                               \
  bool CXLangPack::Add##NAME(const std::wstring& name) {                                                          \
    MEMBER.push_back(name);                                                                                       \
    return true;                                                                                                  \
  }                                                                                                               \
  bool CXLangPack::Remove##NAME(const std::wstring& name) { return removeFirst(MEMBER, name); }

// These calls store names as given: upper-casing happens just in Load. Changing the string tables
// does not adjust the default table either; Load makes the two agree.
VKT_LANGPACK_LIST(StringTable, m_stringTables)
VKT_LANGPACK_LIST(Font, m_fonts)
VKT_LANGPACK_LIST(IME, m_imes)
VKT_LANGPACK_LIST(Handwriting, m_handwritings)
#undef VKT_LANGPACK_LIST
