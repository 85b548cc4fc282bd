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

#include "ui/controls/grid_list.h"
#include "ui/logic/lang_pack_logic.h"
#include "ui/settings/lpm_tree_list.h"
#include "ui/settings/pack_list_dlg.h"

namespace vkt::ui {

class CAPLangPackMgrDlg : public CAPPackListDlg {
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

  void OnPackChecked(int index) override { checkPackAt(index); }
  void OnSelectPack();
  void OnCheckAll(bool enabled);
  void OnAdd() override;
  void OnCusFile();
  void OnTableChosen();
  void OnLanguageChosen();
  void OnSortDrop(int dragged, int target);
  void OnOK();

  CLPMTreeList* GetTree() const { return tree_; }
  wxChoice* GetTableList() const { return tables_; }
  CGridList* GetSortList() const { return sort_; }

 private:
  void fillPacks(const std::wstring& select) override;
  void showSelected() override;
  std::optional<std::wstring> deletePack(const std::wstring& pack) override { return logic_.Delete(pack); }
  void checkPack(const std::wstring& pack, bool checked) override { logic_.SetEnabled(pack, checked); }
  void enableEditZone(bool enable);

  LangPackLogic logic_;
  wxTextCtrl* cus_;
  wxChoice* tables_;
  wxChoice* languages_;
  CLPMTreeList* tree_;
  CGridList* sort_;
};

}  // namespace vkt::ui
