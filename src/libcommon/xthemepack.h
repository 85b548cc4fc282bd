// CXThemePack: one theme pack in memory. A theme pack is a small INI file in
// the solution's "theme_pack" folder that lists themes (the group "default"
// and customer resource groups) and names one of them as the pack's active
// theme:
//   [ATTRI]    ACTIVE = the active theme ("default" when missing or empty)
//   [THM_LIST] THM_00, THM_01, ... one theme each; the list ends at the
//              first missing or empty key
// Names compare exactly (case counts).
#pragma once

#include <string>
#include <vector>

class CXThemePack {
 public:
  CXThemePack() = default;
  virtual ~CXThemePack() = default;

  // False, with nothing changed, when no file exists at the path.
  bool Load(const std::wstring& file);
  // Writes to `file`, or to the file of the last Load when null (false when
  // the pack was never loaded). The file is replaced as a whole through a
  // temporary file, so no stale THM_ key of a longer old list survives and a
  // file that cannot be written keeps its old contents (answer false).
  bool Save(const wchar_t* file = nullptr);

  // The file name after its last "\" or "/", up to its first ".".
  std::wstring GetName() const;
  const std::wstring& GetFileName() const { return m_fileName; }
  std::wstring GetActive() const { return m_active; }
  void SetActive(const std::wstring& name) { m_active = name; }
  bool IsActive(const std::wstring& name) const { return name == m_active; }
  std::vector<std::wstring> GetThemes() const { return m_themes; }
  void SetThemes(const std::vector<std::wstring>& themes) { m_themes = themes; }
  // Appends, also when the name is already listed.
  void AddTheme(const std::wstring& name) { m_themes.push_back(name); }
  // Removes the first entry equal to the name; nothing when none is.
  void RemoveTheme(const std::wstring& name);
  bool HasTheme(const std::wstring& name) const;

 private:
  std::wstring m_fileName;
  std::wstring m_active;
  std::vector<std::wstring> m_themes;
};
