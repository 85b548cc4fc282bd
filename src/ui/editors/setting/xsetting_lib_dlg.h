// The setting library editor ("Setting - Library"): the library zones of
// the setting category and their declarations in one tree grouped by kind,
// the declaration dialogs, the zone and head-code dialogs, Save, Close (save
// or drop the changes) and the modeless find dialog.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "ui/controls/cus_tree_list_ctrl.h"
#include "ui/editors/setting/setting_tree_editor_dlg.h"
#include "ui/editors/setting/xsetting_lib_decl_dlg.h"
#include "ui/logic/setting_library.h"

namespace vkt::ui {

class CXSettingLibExDlg;

// Dialog 245 "Setting Find Dialog": the zone, kind, coding name and value
// criteria; Previous and Next ask the editor, Close hides it.
class CXSettingLibFindDlg : public wxDialog {
 public:
  enum { IDC_USE_ZONE = 1479, IDC_ZONE = 1480, IDC_USE_TYPE = 1481, IDC_TYPE = 1482, IDC_USE_NAME = 1483,
         IDC_NAME = 1484, IDC_USE_VALUE = 1485, IDC_VALUE = 1486, IDC_PREVIOUS = 1478, IDC_NEXT = 1477 };
  CXSettingLibFindDlg(CXSettingLibExDlg* editor, const std::vector<SettingLibZone>& zones);
  LIB_FIND_CONDITION GetCondition() const;
  void Search(bool next);
  wxChoice* GetZone() const { return zone_; }
  wxChoice* GetType() const { return type_; }
  wxTextCtrl* GetNameEdit() const { return name_; }
  wxTextCtrl* GetValueEdit() const { return value_; }

 private:
  CXSettingLibExDlg* editor_;
  std::vector<std::uint32_t> zoneNodes_;
  wxCheckBox *useZone_, *useType_, *useName_, *useValue_;
  wxChoice* zone_;
  wxChoice* type_;
  wxTextCtrl* name_;
  wxTextCtrl* value_;
};

class CXSettingLibExDlg : public CXSettingTreeEditorDlg<CXSettingLibFindDlg> {
 public:
  enum { IDC_TREE = 1397, IDC_ZONE = 1421, IDC_ADD_ZONE = 1422, IDC_EDIT_ZONE = 1424, IDC_HEAD_CODE = 1418,
         IDC_DELETE_ZONE = 1420, IDC_SAVE = 1423 };
  enum { CMD_ADD_DATA = 32971, CMD_DELETE_DATA = 32972, CMD_EDIT_DATA = 32973 };

  CXSettingLibExDlg(wxWindow* parent, const std::wstring& categoryPath);
  ~CXSettingLibExDlg() override;

  // The workspace's setting-library command on a setting category.
  static int Run(wxWindow* parent, const std::wstring& categoryPath);

  // Opening: the tree, the zone list, the declarations.
  bool Open();
  void OnAddData();
  void OnEditData();
  void OnDeleteData();
  void OnAddZone();
  void OnEditZone();
  void OnHeadCode();
  void OnDeleteZone();
  void OnSave() override;
  bool OnClose() override;
  void OnTreeSelection();
  void OnContextMenu(const wxTreeListItem& item);
  void ShowFind() override;
  // The search of the find dialog; the matching item is selected.
  int FindItem(bool next, const LIB_FIND_CONDITION& condition);
  // Runs the reload under the progress window; answers its success.
  bool ReloadLibrary();

  SettingLibrary& Library() { return library_; }
  CXSettingLibPrototypeDlg* Dialog(std::uint32_t kind) const;
  wxTreeListItem GroupItem(std::uint32_t kind) const;
  wxTreeListItem ItemOf(std::uint32_t node) const;
  std::uint32_t NodeOf(const wxTreeListItem& item) const;
  bool IsReadOnly() const { return mode_ == Side::Delta; }

 private:
  void initLibraryTree();
  wxTreeListItem insertDeclaration(const SettingLibInfo& info);
  void showInfo(const wxTreeListItem& item, const SettingLibInfo& info);
  void markModified();
  std::uint32_t selectedZone() const;
  // The selected zone; 0 after the warning that none is selected.
  std::uint32_t zoneOrWarning();
  // Runs the node dialog of `kind` (edit mode) on `node`: its end code;
  // none when the kind has no dialog.
  std::optional<int> runNodeDialog(std::uint32_t kind, std::uint32_t node);
  void selectZone(std::uint32_t zone);
  bool shown(const SettingOutcome& out);

  std::wstring category_;
  SettingLibrary library_;
  Side mode_ = Side::Base;
  wxTreeListItem root_;
  std::map<std::uint32_t, wxTreeListItem> groups_;
  std::map<std::uint32_t, std::unique_ptr<CXSettingLibPrototypeDlg>> dialogs_;
};

}  // namespace vkt::ui
