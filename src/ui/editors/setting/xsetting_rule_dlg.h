// The data rule editor of a setting category: a modal dialog over the
// category's data zones in client mode ("Setting - Client Mode") or engineer
// mode ("Setting - Engineer Mode"). The rows and every decision are
// SettingRuleModel's (ui/logic/setting_rule.h); the window mirrors its rows
// in a tree list and runs the dialogs the commands need.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/imaglist.h>

#include "ui/controls/cus_tree_list_ctrl.h"
#include "ui/editors/setting/setting_tree_editor_dlg.h"
#include "ui/editors/setting/xsetting_rule_pages.h"
#include "ui/logic/setting_rule.h"

namespace vkt::ui {

class CXSettingRuleExDlg : public CXSettingTreeEditorDlg<CXSettingRuleFindDlg> {
 public:
  enum {
    IDC_TREE = 1397,
    IDC_DATA_ZONE = 1417,
    IDC_HEAD_CODE = 1418,
    IDC_TAIL_CODE = 1419,
    IDC_RESET = 1420,
    IDC_SAVE = 1423,
  };

  // Loads the rows under "Loading setting..."; false when the load failed
  // (the rows loaded so far stay).
  bool Open();

  // Handlers (window events come here; tests call them).
  void OnSave() override;
  // Close: asks about a modified editor; true when the editor closed.
  bool OnClose() override;
  void OnResetOrExport();
  void OnHeadTailCode(bool head);
  void OnCommand(int command);
  void OnRightClick(int row);
  void OnDblClk(int row, int column);
  // The column of `item`'s row under a screen point; -1 when the point is
  // over no cell of that row.
  int ColumnAt(const wxTreeListItem& item, const wxPoint& screen) const;
  // A drop of `dragged` on `target`; false when refused.
  bool OnDrop(int dragged, int target);
  void OnFindRequest(bool next, const RULE_FIND_CONDITION& condition);
  void ShowFind() override;
  void EditValue(int row, bool clientDefault);
  void OnSelectionChanged();

  SettingRuleModel& Model() { return model_; }
  int SelectedRow() const;
  void SelectRow(int row);
  wxTreeListItem ItemOf(int row) const;
  // The model row of a tree item, -1 for none.
  int RowOf(const wxTreeListItem& item) const;
  // The context menu of the last right click (tests run its commands).
  const std::vector<int>& LastPopup() const { return lastPopup_; }

 protected:
  CXSettingRuleExDlg(const std::wstring& category, bool engineer);

 private:
  void rebuild();
  void addItems(int row, const wxTreeListItem& parent);
  void setModified();
  bool reload();
  void addData(int row);
  void editData(int row);
  void folderCommand(int command, int row);

  SettingRuleModel model_;
  wxImageList* images_ = nullptr;
  wxButton* reset_ = nullptr;
  wxButton* head_ = nullptr;
  wxButton* tail_ = nullptr;
  std::map<void*, int> rowOfItem_;
  std::map<int, wxTreeListItem> itemOfRow_;
  int lastColumn_ = 0;
  std::vector<int> lastPopup_;
};

// Dialog 107.
class CXSettingClientExDlg : public CXSettingRuleExDlg {
 public:
  explicit CXSettingClientExDlg(const std::wstring& category) : CXSettingRuleExDlg(category, false) {}
};

// Dialog 209.
class CXSettingRdExDlg : public CXSettingRuleExDlg {
 public:
  explicit CXSettingRdExDlg(const std::wstring& category) : CXSettingRuleExDlg(category, true) {}
};

// The workspace's setting-client and setting-engineer commands on a setting
// category node.
int RunSettingRuleEditor(bool engineer, const std::wstring& categoryPath);

}  // namespace vkt::ui
