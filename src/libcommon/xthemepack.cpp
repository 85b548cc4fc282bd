// CXThemePack: reading and writing a theme-pack INI file.
#include "libcommon/xthemepack.h"

#include <algorithm>

#include "libcommon/comm_ini.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"

namespace {

constexpr std::uint32_t kValueChars = 1024;  // a value keeps at most 1,023 units

// A failed read and an empty value both come back as the empty string, so callers cannot tell a
// missing key from an empty one; Load relies on this to end its list.
std::wstring readThemePackValue(const std::wstring& file, const wchar_t* section, const std::wstring& key) {
  std::wstring value;
  std::uint32_t size = kValueChars;
  if (!commGetIniStringW(file, section, key, value, &size)) value.clear();
  return value;
}

// Pads to at least two digits: index 7 gives THM_07, index 100 gives THM_100. Load and Save both
// build their keys here, so what one writes the other finds.
std::wstring themeKey(std::size_t index) { return vkt::wformat(L"%s%02d", L"THM_", static_cast<int>(index)); }

}  // namespace

bool CXThemePack::Load(const std::wstring& file) {
  // Tested before any member is assigned, so a failed Load leaves the pack as it was.
  if (!plat::isRegularFile(file)) return false;
  m_active = readThemePackValue(file, L"ATTRI", L"ACTIVE");
  if (m_active.empty()) m_active = L"default";
  m_themes.clear();
  for (std::size_t i = 0;; ++i) {
    std::wstring value = readThemePackValue(file, L"THM_LIST", themeKey(i));
    // A gap ends the list too: with THM_00 and THM_02 present but no THM_01, only the first is
    // loaded.
    if (value.empty()) break;
    m_themes.push_back(std::move(value));
  }
  m_fileName = file;
  return true;
}

bool CXThemePack::Save(const wchar_t* file) {
  const std::wstring target = file ? std::wstring(file) : m_fileName;
  if (target.empty()) return false;
  // A line break inside a name would end its INI line early and turn the rest into a line of its
  // own, so such a pack is refused before anything is written.
  auto breaks = [](const std::wstring& t) { return t.find_first_of(L"\r\n") != std::wstring::npos; };
  if (breaks(m_active) || std::any_of(m_themes.begin(), m_themes.end(), breaks)) return false;
  std::wstring text = L"[ATTRI]\r\nACTIVE=" + m_active + L"\r\n";
  if (!m_themes.empty()) {
    text += L"[THM_LIST]\r\n";
    for (std::size_t i = 0; i < m_themes.size(); ++i) text += themeKey(i) + L"=" + m_themes[i] + L"\r\n";
  }
  return plat::writeFileAtomic(plat::resolvePath(target), plat::toUtf8(text));
}

std::wstring CXThemePack::GetName() const {
  if (m_fileName.empty()) return {};
  const std::size_t sep = m_fileName.find_last_of(L"\\/");
  std::wstring name = sep == std::wstring::npos ? m_fileName : m_fileName.substr(sep + 1);
  // Cuts at the first dot, not the last: "a.b.ini" gives "a".
  const std::size_t dot = name.find(L'.');
  if (dot != std::wstring::npos) name.resize(dot);
  return name;
}

void CXThemePack::RemoveTheme(const std::wstring& name) {
  auto it = std::find(m_themes.begin(), m_themes.end(), name);
  if (it != m_themes.end()) m_themes.erase(it);
}

bool CXThemePack::HasTheme(const std::wstring& name) const {
  return std::find(m_themes.begin(), m_themes.end(), name) != m_themes.end();
}
