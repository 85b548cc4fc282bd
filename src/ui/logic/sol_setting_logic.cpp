#include "ui/logic/sol_setting_logic.h"

#include <algorithm>

#include "client/client.h"
#include "client/client_comm.h"
#include "platform/text.h"
#include "ui/logic/settings_steps.h"
#include "ui/logic/ui_callback.h"

namespace vkt::ui {

namespace {

constexpr std::wstring_view kSolution = L"\\Solution";

using settings::ask;
using settings::changed;
using settings::ok;
using settings::say;

}  // namespace

// ===== theme categories ===========================================================================

ThemeCategoryLogic::ThemeCategoryLogic(CXResBase* root, SettingsPrompt prompt)
    : root_(root), prompt_(std::move(prompt)) {}

void ThemeCategoryLogic::Open() {
  names_.clear();
  std::vector<std::wstring> names;
  if (ok(Solution_getThemeCategory(root_, names))) names_ = std::move(names);
}

bool ThemeCategoryLogic::Add(const std::wstring& name) {
  if (name.empty()) return false;
  if (!commIsValidCompileOptionW(name)) {
    say(prompt_, L"Invalid characters in Theme Category Name.", L"Error");
    return false;
  }
  if (std::find(names_.begin(), names_.end(), name) != names_.end()) {
    say(prompt_, name + L" has been in assigned list already.", L"Error");
    return false;
  }
  names_.push_back(name);
  return true;
}

bool ThemeCategoryLogic::Remove() {
  if (selected_ < 0 || selected_ >= static_cast<int>(names_.size()) || names_[selected_].empty()) return false;
  names_.erase(names_.begin() + selected_);
  return true;
}

// ===== solution setting ===========================================================================

SolSettingLogic::SolSettingLogic(CXResBase* root, std::wstring path, SettingsPrompt prompt)
    : SettingsFileBoxLogic(root, std::move(path), std::move(prompt)) {}

bool SolSettingLogic::Open() {
  if (!openFileBox()) return false;
  std::wstring text;
  if (ok(Base_getFolder(root_, kSolution, text))) resFolder_ = text;
  text.clear();
  if (ok(Solution_getStringIDBase(root_, text))) stringIdFolder_ = text;
  text.clear();
  if (ok(Solution_getGlobalRSSetting(root_, kSolution, text))) rsFile_ = text;
  openedRes_ = resFolder_;
  openedStringId_ = stringIdFolder_;
  openedRs_ = rsFile_;
  openedThemes_.clear();
  std::vector<std::wstring> themes;
  if (ok(Solution_getThemeCategory(root_, themes))) openedThemes_ = std::move(themes);
  return true;
}

bool SolSettingLogic::ChooseRSFile(const std::wstring& file) {
  if (!ok(Solution_setGlobalRSSetting(root_, file))) {
    say(prompt_, L"Project prebuild file save error!", L"Error");
    return false;
  }
  rsFile_ = file;
  unsaved_ = unsaved_ || file != openedRs_;
  return true;
}

bool SolSettingLogic::OK(const std::vector<std::wstring>& themeCategories) {
  if (!opened_) return false;
  // The resource folder goes last: moving it is the one step that cannot be
  // taken back, so a refusal of any other value leaves it where it was.
  // Every value is sent, as the model compares them itself; the save below
  // writes them to the solution's file.
  auto sent = [this](VKT_RESULT r, bool differs) {
    if (!ok(r)) return false;
    unsaved_ = unsaved_ || differs;
    return true;
  };
  // A String ID base whose tables cannot move is refused with the model's
  // lines naming the files; a move that left an old copy names it.
  std::wstring told;
  bool idsSet = false;
  {
    ModelErrorCapture capture;
    idsSet = sent(Solution_setStringIDBase(root_, stringIdFolder_), stringIdFolder_ != openedStringId_);
    told = capture.Lines();
    while (!told.empty() && told.back() == L'\n') told.pop_back();
  }
  if (!idsSet || !sent(Solution_setGlobalRSSetting(root_, rsFile_), rsFile_ != openedRs_)) {
    say(prompt_, told.empty() ? L"The selected folder is invalid!" : L"The selected folder is invalid!\n\n" + told,
        L"Warning");
    return false;
  }
  if (!told.empty()) say(prompt_, told, L"Warning");
  if (!sent(Solution_setThemeCategory(root_, themeCategories), themeCategories != openedThemes_)) {
    say(prompt_, L"Save theme category failed!", L"Warning");
    return false;
  }
  if (!sent(Solution_setResBase(root_, resFolder_), resFolder_ != openedRes_)) {
    say(prompt_, L"The selected folder is invalid!", L"Warning");
    return false;
  }
  if (ok(Base_save(root_, path_))) {
    unsaved_ = false;
    return true;
  }
  if (!ask(prompt_, L"Can not save solution\nExit solution setting?")) return false;
  Leave();
  return true;
}

void SolSettingLogic::Leave() {
  if (unsaved_) Solution_setModified(1);
}

// ===== resource-group theme setting =================================================================

RGSettingLogic::RGSettingLogic(CXResBase* root, std::wstring path, SettingsPrompt prompt)
    : SettingsFileBoxLogic(root, std::move(path), std::move(prompt)) {}

bool RGSettingLogic::Open() {
  if (!openFileBox()) return false;
  std::vector<_VKT_LANG_LABELINFO> labels;
  LangCate_getLabelCommonAll(root_, Path_getGlobalCategory(2), labels);
  for (const _VKT_LANG_LABELINFO& label : labels) nameIds_.push_back(plat::fromField(label.id, 256));
  LangCate_freeLabelList(labels);
  if (nameIds_.empty()) return false;
  std::sort(nameIds_.begin(), nameIds_.end(), [](const std::wstring& a, const std::wstring& b) {
    const int c = plat::compareNoCase(a, b);
    return c != 0 ? c < 0 : a < b;
  });
  std::wstring nameId;
  ResGroup_getNameID(root_, path_, nameId);
  // A group without a name ID (or with one that is no label) shows none: the
  // list never shows a value the group's file does not hold.
  selected_ = -1;
  for (std::size_t i = 0; i < nameIds_.size(); ++i) {
    if (plat::equalsNoCase(nameIds_[i], nameId)) {
      selected_ = static_cast<int>(i);
      break;
    }
  }
  return true;
}

void RGSettingLogic::ChooseNameId(int index) {
  if (index < 0 || index >= static_cast<int>(nameIds_.size())) return;
  selected_ = index;
  changed(ResGroup_setNameID(root_, path_, nameIds_[index]));
}

bool RGSettingLogic::OK(const std::vector<std::wstring>& checkedCategories, bool categoriesOffered) {
  if (!opened_) return false;
  // A solution without theme categories offers none to check.
  if (checkedCategories.empty() && categoriesOffered) {
    say(prompt_, L"Please select one or more item!", L"Message");
    return false;
  }
  if (!changed(ResGroup_setThemeCategory(root_, path_, checkedCategories))) {
    say(prompt_, L"Save theme category failed!", L"Warning");
    return false;
  }
  if (ok(Base_save(root_, path_)) && ok(Base_save(root_, Path_getSystem()))) return true;
  return ask(prompt_, L"Can not save resource group\nExit resource group setting?");
}

// ===== theme group manager ============================================================================

const std::wstring ThemeGroupLogic::kBlank = L"      ";

ThemeGroupLogic::ThemeGroupLogic(CXResBase* root, SettingsPrompt prompt) : root_(root), prompt_(std::move(prompt)) {}

bool ThemeGroupLogic::namesTheme(const std::wstring& cell) {
  return !cell.empty() && !plat::equalsNoCase(cell, kBlank);
}

void ThemeGroupLogic::release(const std::wstring& theme) {
  if (!namesTheme(theme)) return;
  auto it = themes_.find(theme);
  if (it != themes_.end()) it->second = 0;
}

void ThemeGroupLogic::Open() {
  std::vector<std::wstring> names;
  Solution_getChildrenName(root_, names);
  for (const std::wstring& name : names) {
    if (name != L"system") themes_.emplace(name, 0);
  }
  std::vector<std::wstring> groups;
  if (!ok(Solution_getGroupingList(root_, kSolution, groups))) return;
  for (const std::wstring& group : groups) {
    if (!groups_.insert(group).second) continue;
    Row row{group, L"", L"", L""};
    std::map<std::wstring, std::wstring> itemToAngle;
    std::wstring type;
    if (ok(Solution_getGroupingItems(root_, kSolution, group, itemToAngle, type))) {
      for (const auto& [theme, angle] : itemToAngle) {
        auto it = themes_.find(theme);
        if (it == themes_.end() || it->second != 0) continue;
        row[angle == L"0" ? PortraitCol : LandscapeCol] = theme;
        it->second = 1;
      }
      row[TypeCol] = type;
    }
    rows_.push_back(std::move(row));
  }
}

bool ThemeGroupLogic::BeginEdit(int row, int column, bool& textEditor, std::vector<std::wstring>& choices) const {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || themes_.size() > 1024) return false;
  choices.clear();
  textEditor = column == GroupCol;
  if (column == PortraitCol || column == LandscapeCol) {
    choices.push_back(kBlank);
    for (const auto& [theme, used] : themes_) {
      if (used == 0 || theme == rows_[row][column]) choices.push_back(theme);
    }
  } else if (column == TypeCol) {
    choices = {L"internal", L"portable"};
  } else if (column != GroupCol) {
    return false;
  }
  return true;
}

bool ThemeGroupLogic::EndEdit(int row, int column, const std::wstring& text) {
  if (text.empty() || row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column > TypeCol) {
    return false;
  }
  std::wstring& cell = rows_[row][column];
  const std::wstring old = cell;
  if (column == GroupCol) {
    // A name the model's field cannot hold is refused like an empty one.
    if (plat::equalsNoCase(text, old) || text.size() > kMaxGroupName) return false;
    if (groups_.count(text) != 0) {
      say(prompt_, L"Duplicated group ID!", L"Error");
      return false;
    }
    cell = text;
    groups_.erase(old);
    groups_.insert(text);
    return true;
  }
  if (column == PortraitCol || column == LandscapeCol) {
    if (namesTheme(text)) {
      auto it = themes_.find(text);
      if (it != themes_.end()) it->second = 1;
    }
    if (text != old) release(old);
  }
  cell = text;
  return true;
}

int ThemeGroupLogic::New() {
  std::wstring name;
  for (int n = 0;; ++n) {
    name = L"Group_" + std::to_wstring(n);
    const bool taken =
        std::any_of(rows_.begin(), rows_.end(), [&](const Row& row) { return row[GroupCol] == name; });
    if (!taken) break;
  }
  groups_.insert(name);
  rows_.push_back({name, L"", L"", L""});
  return static_cast<int>(rows_.size()) - 1;
}

int ThemeGroupLogic::Delete(int row) {
  const int count = static_cast<int>(rows_.size());
  if (row < 0 || row >= count) return -1;
  release(rows_[row][PortraitCol]);
  release(rows_[row][LandscapeCol]);
  groups_.erase(rows_[row][GroupCol]);
  rows_.erase(rows_.begin() + row);
  if (row < count - 1) return row;
  return rows_.empty() ? -1 : static_cast<int>(rows_.size()) - 1;
}

bool ThemeGroupLogic::OK() {
  const std::wstring question = L"Can not save solution\nExit Theme Group Manager?";
  if (!ok(Base_save(root_, kSolution))) return ask(prompt_, question);
  Solution_clearGrouping(root_, kSolution);
  for (const Row& row : rows_) {
    auto theme = [](const std::wstring& cell) { return namesTheme(cell) ? cell : std::wstring(); };
    const std::map<std::wstring, std::wstring> angleToItem{{L"0", theme(row[PortraitCol])},
                                                           {L"90", theme(row[LandscapeCol])}};
    Solution_AddThemeGroups(root_, kSolution, row[GroupCol], angleToItem, row[TypeCol]);
  }
  if (ok(Base_save(root_, kSolution))) return true;
  return ask(prompt_, question);
}

}  // namespace vkt::ui
