// The language pack manager (dialog 273): the pack files of the solution's
// language-pack folder, which of them the solution enables, and the edit
// zone of the selected pack (its item tree, defaults, CUS file name and the
// order of its string tables). The rules live in ui/logic/lang_pack_logic.h;
// every change of a pack is written at once, OK checks the fonts and saves
// the solution. There is no close box; Esc ends the dialog without OK.
#pragma once

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/grid_list.h"
#include "ui/logic/lang_pack_logic.h"
#include "ui/settings/lpm_tree_list.h"

namespace vkt::ui {

class CAPLangPackMgrDlg : public CAPDialog {
 public:
  enum {
    IDC_CUS = 1503,
    IDC_TABLE = 1505,
    IDC_LANGUAGE = 1506,
    IDC_DELETE = 1538,
    IDC_UNCHECK_ALL = 1539,
    IDC_CUS_BUTTON = 1585,
    IDC_PACKS = 1656,
    IDC_ADD = 1657,
    IDC_TREE = 1658,
    IDC_SORT = 1659,
    IDC_CHECK_ALL = 1660
  };
  // `packKind` VKT_CATE_FONT or VKT_CATE_DRUFONT.
  CAPLangPackMgrDlg(wxWindow* parent, std::uint32_t packKind);
  LangPackLogic& Logic() { return logic_; }

  void OnPackChecked(int index);
  void OnSelectPack();
  void OnCheckAll(bool enabled);
  void OnAdd();
  void OnDelete();
  void OnCusFile();
  void OnTableChosen();
  void OnLanguageChosen();
  void OnSortDrop(int dragged, int target);
  void OnOK();

  wxCheckListBox* GetPackList() const { return packs_; }
  CLPMTreeList* GetTree() const { return tree_; }
  wxChoice* GetTableList() const { return tables_; }
  wxChoice* GetLanguageList() const { return languages_; }
  CGridList* GetSortList() const { return sort_; }
  wxTextCtrl* GetCusBox() const { return cus_; }

 private:
  void fillPacks(const std::wstring& select);
  void showPack();
  void enableEditZone(bool enable);
  std::wstring selectedPack() const;

  LangPackLogic logic_;
  wxCheckListBox* packs_;
  wxTextCtrl* cus_;
  wxChoice* tables_;
  wxChoice* languages_;
  CLPMTreeList* tree_;
  CGridList* sort_;
};

}  // namespace vkt::ui
