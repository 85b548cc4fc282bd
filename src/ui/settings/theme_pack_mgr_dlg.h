// The theme pack manager (dialog 305): the solution's theme-pack files, which
// of them the solution uses and which is active, and each pack's themes and
// active theme. Its rules live in ui/logic/theme_pack_logic.h; every change
// is written at once, so Close only reminds of a missing active pack.
#pragma once

#include <wx/checklst.h>
#include <wx/choice.h>

#include "ui/settings/pack_list_dlg.h"
#include "ui/logic/theme_pack_logic.h"

namespace vkt::ui {

class CAPThemePackMgrDlg : public CAPPackListDlg {
 public:
  enum {
    IDC_ACTIVE_THEME = 1505,
    IDC_PACKS = 1858,
    IDC_ACTIVE_PACK = 1860,
    IDC_THEMES = 1862,
    IDC_ADD = 1863,
    IDC_DELETE = 1864,
    IDC_RENAME = 1865
  };
  explicit CAPThemePackMgrDlg(wxWindow* parent);
  ThemePackLogic& Logic() { return logic_; }

  void OnPackChecked(int index) override;
  // A click on a theme's check box (it selects the entry first).
  void OnThemeChecked(int index);
  void OnPackSelected();
  void OnActivePackChosen();
  void OnActiveThemeChosen();
  void OnAdd() override;
  void OnRename();
  void OnClose();

 private:
  // The name asked by Add and Rename.
  std::optional<std::wstring> askName();
  void fillPacks(const std::wstring& select) override;
  void showSelected() override;
  std::optional<std::wstring> deletePack(const std::wstring& pack) override { return logic_.Delete(pack); }
  void checkPack(const std::wstring& pack, bool checked) override { logic_.CheckPack(pack, checked); }
  void fillActivePack();
  void fillActiveThemes();

  ThemePackLogic logic_;
  wxCheckListBox* themes_;
  wxChoice* activePack_;
  wxChoice* activeTheme_;
};

}  // namespace vkt::ui
