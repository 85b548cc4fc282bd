// New string tables and the export picker's names.
#include "ui/logic/lang_new_table.h"

#include <algorithm>
#include <set>

#include "client/client.h"
#include "libcommon/wformat.h"
#include "platform/text.h"

namespace vkt::ui {

// Held names are folded into a set first, so each code costs one lookup and the result keeps the
// order of the code list. With codes EN and DE and a table already named "en", only DE comes back.
std::vector<std::wstring> NewLangCodeChoices(CXSolutionRoot* root) {
  std::vector<std::wstring> codes, names, out;
  if (LangCode_getList(codes) != VKT_SUCCESS) return out;
  if (LangCate_getLangCommon(Solution_rootNode(root), VKT_PATH_GLOBAL_LANG, names) != VKT_SUCCESS) return out;
  std::set<std::wstring> held;
  for (const std::wstring& n : names) held.insert(plat::foldCase(n));
  for (const std::wstring& c : codes) {
    if (held.count(plat::foldCase(c)) == 0) out.push_back(c);
  }
  return out;
}

// Everything that can refuse the input runs before the first table is created. The global table
// comes first; only when it exists and its file path is known does the loop over the projects
// start, and nothing that happens there changes the outcome.
NewLangOutcome CreateNewLangTable(CXSolutionRoot* root, const std::wstring& fileName, const std::wstring& code,
                                  const NewLangWarn& warn, const NewLangNotice& notice) {
  NewLangOutcome out;
  // Fills the shared outcome and returns a copy of it, so a check can refuse in one statement.
  auto refuse = [&out](const wchar_t* text) {
    out.stayOpen = true;
    out.message = text;
    out.caption = L"Error";
    return out;
  };
  if (fileName.empty()) return refuse(L"File name can not be empty!");
  if (code.empty()) return refuse(L"Please select a Language ID!");
  std::wstring language;
  if (LangCode_getNameByCode(code, language) != VKT_SUCCESS) return refuse(L"Invalid Language ID!");
  CXResBase* node = Solution_rootNode(root);
  // The table is created with the language's name, which was looked up from the code, not with the
  // code itself.
  const VKT_RESULT created = LangCate_newItemCommon(node, VKT_PATH_GLOBAL_LANG, fileName, language);
  if (created == VKT_ERR_EXISTS) return refuse(L"The string-table already exists!");
  if (VKT_FAILED(created)) {
    out.stayOpen = true;
    return out;
  }
  const std::wstring nodePath = std::wstring(VKT_PATH_GLOBAL_LANG) + L"\\" + fileName;
  std::wstring file;
  if (VKT_FAILED(LangItem_getFilePath(node, nodePath, file, 1024))) {
    out.stayOpen = true;
    return out;
  }
  out.filePath = file;
  out.nodePath = nodePath;

  std::vector<std::wstring> groups;
  Solution_getChildrenName(node, groups);
  std::vector<std::wstring> customers;  // the string categories of the customer projects
  for (const std::wstring& group : groups) {
    const std::wstring groupPath = L"\\Solution\\" + group;
    if (groupPath == L"\\Solution\\system") continue;
    std::vector<std::wstring> projects;
    ResGroup_getChildrenName(node, groupPath, projects);
    for (const std::wstring& project : projects) {
      const std::wstring cate = groupPath + L"\\" + project + L"\\lang";
      // A customer project takes no table of its own: the base project's
      // new table reaches it (below).
      if (Project_hasDeltaFile_ByPath(node, groupPath + L"\\" + project) == VKT_SUCCESS_YES) {
        customers.push_back(cate);
        continue;
      }
      const VKT_RESULT r = LangCate_newItemCommon(node, cate, fileName, language);
      // A table already present in one project is only warned about: the global one has been made
      // by now, so the loop goes on to the other projects.
      if (r == VKT_ERR_EXISTS) {
        if (warn) warn(vkt::wformat(L"Existed String-Table %s in %s project.", fileName, project), L"Warning");
      } else if (!VKT_FAILED(r) && notice) {
        notice(plat::cutUtf16(cate + L"\\" + fileName, 259));
      }
    }
  }
  // A customer string category with a customize file of its own took the
  // base project's new table at once; one taken from its base shows it
  // after the next open.
  for (const std::wstring& cate : customers) {
    std::vector<std::wstring> tables;
    // Without a notice callback the list is not even read. The name must match exactly, case
    // included.
    if (notice && LangCate_getLangCommon(node, cate, tables) == VKT_SUCCESS &&
        std::find(tables.begin(), tables.end(), fileName) != tables.end())
      notice(plat::cutUtf16(cate + L"\\" + fileName, 259));
  }
  return out;
}

bool ExportLanguageNames(CXSolutionRoot* root, std::vector<std::wstring>& names) {
  return LangCate_getLangCommon(Solution_rootNode(root), VKT_PATH_GLOBAL_LANG, names) == VKT_SUCCESS;
}

std::deque<std::wstring> ExportChosenNames(const std::vector<std::wstring>& names, const std::vector<bool>& checked) {
  std::deque<std::wstring> out;
  // Stops at the shorter of the two lists, so a missing check mark counts as unchecked.
  for (std::size_t i = 0; i < names.size() && i < checked.size(); ++i) {
    if (checked[i] && !names[i].empty()) out.push_back(names[i]);
  }
  return out;
}

namespace {
std::deque<std::wstring>& lastExportChosen() {
  // Created on the first call and kept for the life of the process; the reader and the setter
  // below share this one list.
  static std::deque<std::wstring> names;
  return names;
}
}  // namespace

// This is a reference to the shared list, so a later SetLastExportChosenNames changes what the
// caller sees. Copy it to keep the names.
const std::deque<std::wstring>& LastExportChosenNames() { return lastExportChosen(); }

void SetLastExportChosenNames(const std::deque<std::wstring>& names) { lastExportChosen() = names; }

}  // namespace vkt::ui
