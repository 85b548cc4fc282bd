// CXThemeCate: the theme (RS) category of a project. Its file, items and
// commands are those of CXSourceCate; it adds the global include paths and
// files read from the solution's global RS setting file, the empty
// customize files of a new customize project, and the first item of a new
// theme category.
#pragma once

#include <string>
#include <vector>

#include "model/solution/xsourcecate.h"
#include "model/theme/xthemeitem.h"

class CXThemeCate : public CXSourceCateOf<CXThemeItem> {
 public:
  CXThemeCate(const wchar_t* fullName, _VKT_FILE_CONTEXT* ownerContext);

  // Writes the item's base file in "<base folder>/project/theme" and adds
  // it; null when the name is taken, is no valid node name or the write fails.
  CXResBase* CreateItem(const std::wstring& name, const std::wstring& languageName = {}) override;
  bool CreateEmptyDelta(const std::wstring& file) override;
  // Theme items have no base export: a category that holds any refuses.
  VKT_RESULT RefuseBaseExport() override;
  VKT_RESULT ExportBase(const std::wstring& folder) override;

  // Replaces the two global lists from a global RS setting file; the lists
  // stay as they were when the file does not load.
  VKT_RESULT _LoadGloalRSSetting(const std::wstring& file);
  const std::vector<std::wstring>& GlobalIncludePaths() const { return m_globalIncPaths; }
  const std::vector<std::wstring>& GlobalIncludeFiles() const { return m_globalIncFiles; }

 protected:
  // Before each full build: the global RS setting file, when it names an
  // existing file (not a folder), replaces the global lists.
  void _RefreshGlobalLists() override;
  void _HandGlobalLists(CXSourceItem& item) override;

 private:
  std::vector<std::wstring> m_globalIncPaths;
  std::vector<std::wstring> m_globalIncFiles;
};
