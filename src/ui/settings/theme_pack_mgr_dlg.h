// The theme pack manager (dialog 305): the solution's theme-pack files, which
// of them the solution uses and which is active, and each pack's themes and
// active theme. Its rules live in ui/logic/theme_pack_logic.h; every change
// is written at once, so Close only reminds of a missing active pack.
#pragma once

#include <wx/checklst.h>
#include <wx/choice.h>

#include "ui/controls/ap_dialog.h"
#include "ui/logic/theme_pack_logic.h"

namespace vkt::ui {

class CAPThemePackMgrDlg : public CAPDialog {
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

  // A click on a pack's or a theme's check box (it selects the entry first).
  void OnPackChecked(int index);
  void OnThemeChecked(int index);
  void OnPackSelected();
  void OnActivePackChosen();
  void OnActiveThemeChosen();
  void OnAdd();
  void OnDelete();
  void OnRename();
  void OnClose();

  wxCheckListBox* GetPackList() const { return packs_; }
  wxCheckListBox* GetThemeList() const { return themes_; }
  wxChoice* GetActivePackList() const { return activePack_; }
  wxChoice* GetActiveThemeList() const { return activeTheme_; }

 private:
  // The name asked by Add and Rename.
  std::optional<std::wstring> askName();
  void fillPacks(const std::wstring& select);
  void showSelected();
  void fillActivePack();
  void fillActiveThemes();
  std::wstring selectedPack() const;

  ThemePackLogic logic_;
  wxCheckListBox* packs_;
  wxCheckListBox* themes_;
  wxChoice* activePack_;
  wxChoice* activeTheme_;
};

}  // namespace vkt::ui
