// New string tables and the language export picker, without windows: the
// codes a new table may take, the creation in the global string category
// (VKT_PATH_GLOBAL_LANG) and in every project of the groups other than
// "system", and the names the export picker hands on.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

class CXSolutionRoot;

namespace vkt::ui {

// The codes of the language-code table whose table the global string
// category lacks (names compared ignoring case); empty when either list
// cannot be read.
std::vector<std::wstring> NewLangCodeChoices(CXSolutionRoot* root);

// What OK of the new-table dialog did. `message` and `caption` are set when
// the dialog stays open with a message (`stayOpen` without one too).
struct NewLangOutcome {
  bool stayOpen = false;
  std::wstring message, caption;
  std::wstring filePath, nodePath;  // the global table's, on success
};
// A warning box of the propagation ("Existed String-Table %s in %s project.").
using NewLangWarn = std::function<void(const std::wstring& text, const std::wstring& caption)>;
// The new-item notice of a table created in a project (its node path).
using NewLangNotice = std::function<void(const std::wstring& nodePath)>;

NewLangOutcome CreateNewLangTable(CXSolutionRoot* root, const std::wstring& fileName, const std::wstring& code,
                                  const NewLangWarn& warn, const NewLangNotice& notice);

// The language names the export picker lists (the global category's tables
// in its order); false when they cannot be read.
bool ExportLanguageNames(CXSolutionRoot* root, std::vector<std::wstring>& names);
// The checked names in list order, empty texts skipped.
std::deque<std::wstring> ExportChosenNames(const std::vector<std::wstring>& names, const std::vector<bool>& checked);
// The names of the picker's last run that ended with OK (empty before one
// did): the workspace's export runs the picker as a registered node dialog
// and then reads them here.
const std::deque<std::wstring>& LastExportChosenNames();
void SetLastExportChosenNames(const std::deque<std::wstring>& names);

}  // namespace vkt::ui
