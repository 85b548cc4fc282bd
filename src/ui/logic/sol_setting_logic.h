// What the solution setting dialog, the resource-group theme setting and the
// theme group manager decide, without their windows (see prj_setting_logic.h
// for the common shape: each class takes the root handle it sends to).
#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ui/logic/prj_setting_logic.h"

namespace vkt::ui {

// The solution's theme categories as the "Theme Category" page edits them.
class ThemeCategoryLogic {
 public:
  ThemeCategoryLogic(CXResBase* root, SettingsPrompt prompt);
  void Open();
  const std::vector<std::wstring>& Names() const { return names_; }
  // Add: true when the name was appended (the window then clears the box).
  bool Add(const std::wstring& name);
  void Click(int row) { selected_ = row; }
  int Selected() const { return selected_; }
  // Remove the selected row; the selection keeps its index, so a second
  // Remove takes the next row. True when a row went.
  bool Remove();

 private:
  CXResBase* root_;
  SettingsPrompt prompt_;
  std::vector<std::wstring> names_;
  int selected_ = -1;
};

// The solution setting dialog: its file box, the three folder boxes and OK.
class SolSettingLogic : public SettingsFileBoxLogic {
 public:
  SolSettingLogic(CXResBase* root, std::wstring path, SettingsPrompt prompt);
  // False when the solution's context cannot be read ("(N/A)", no page).
  bool Open();
  const std::wstring& ResFolder() const { return resFolder_; }
  const std::wstring& StringIdFolder() const { return stringIdFolder_; }
  const std::wstring& RSFile() const { return rsFile_; }
  void SetResFolder(const std::wstring& folder) { resFolder_ = folder; }
  void SetStringIdFolder(const std::wstring& folder) { stringIdFolder_ = folder; }
  // The RS setting file button: sent at once.
  bool ChooseRSFile(const std::wstring& file);
  // OK with the theme category page's list; true when the dialog closes. A
  // save that goes through leaves the solution's modified flag as it was.
  bool OK(const std::vector<std::wstring>& themeCategories);
  // The dialog ends without the save of OK (Cancel, or leaving after a
  // failed save): a value the model took that differs from what the
  // solution's file holds marks the solution modified, so closing the studio
  // asks before it is dropped.
  void Leave();

 private:
  std::wstring resFolder_, stringIdFolder_, rsFile_;
  // The values as opened, which the solution's file holds.
  std::wstring openedRes_, openedStringId_, openedRs_;
  std::vector<std::wstring> openedThemes_;
  // The model took a value that differs from them and no save wrote it yet.
  bool unsaved_ = false;
};

// The resource-group theme setting: file box, name ID and OK.
class RGSettingLogic : public SettingsFileBoxLogic {
 public:
  RGSettingLogic(CXResBase* root, std::wstring path, SettingsPrompt prompt);
  bool Open();
  // The global string table's label IDs, sorted as the list shows them.
  const std::vector<std::wstring>& NameIds() const { return nameIds_; }
  // The group's name ID in NameIds(); -1 when the group has none of them.
  int SelectedNameId() const { return selected_; }
  // A choice in the list, sent at once.
  void ChooseNameId(int index);
  // OK with the checked theme categories, which must not be empty while the
  // solution offers any; true when the dialog closes.
  bool OK(const std::vector<std::wstring>& checkedCategories, bool categoriesOffered = true);

 private:
  std::vector<std::wstring> nameIds_;
  int selected_ = -1;
};

// The theme group manager's table: the rows as the grid shows them, the
// themes with their used marks and the group names.
class ThemeGroupLogic {
 public:
  enum Column { GroupCol = 0, PortraitCol = 1, LandscapeCol = 2, TypeCol = 3 };
  using Row = std::array<std::wstring, 4>;
  // A portrait or landscape cell holding it names no theme.
  static const std::wstring kBlank;
  // The longest group name (the model's field holds 259 characters).
  static constexpr std::size_t kMaxGroupName = 259;

  ThemeGroupLogic(CXResBase* root, SettingsPrompt prompt);
  void Open();
  const std::vector<Row>& Rows() const { return rows_; }
  const std::map<std::wstring, int>& Themes() const { return themes_; }

  // What a second click on a cell opens: a text editor (no choices) or a
  // drop-down list with these choices; false when nothing opens.
  bool BeginEdit(int row, int column, bool& textEditor, std::vector<std::wstring>& choices) const;
  // The editor's text for the cell; false when the cell kept its text.
  bool EndEdit(int row, int column, const std::wstring& text);
  // A new row "Group_<n>" (the first free n); answers its index.
  int New();
  // Deletes a row; answers the row to make current (-1: none).
  int Delete(int row);
  // OK: true when the dialog closes.
  bool OK();

 private:
  void release(const std::wstring& theme);
  static bool namesTheme(const std::wstring& cell);

  CXResBase* root_;
  SettingsPrompt prompt_;
  std::vector<Row> rows_;
  std::map<std::wstring, int> themes_;
  std::set<std::wstring> groups_;
};

}  // namespace vkt::ui
