// The library editor's declaration dialogs: one per declaration kind on a
// common base that holds the node, the zone (the "Library Zone *:" list),
// the add or edit mode, the changed flag and the name check across the
// library. The procedures live window-free in ui/logic/setting_library.h;
// these windows show their fields and hand the typed texts over.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/editors/setting/setting_row_grid.h"
#include "ui/logic/setting_library.h"

namespace vkt::ui {

class CXSettingLibPrototypeDlg : public CAPDialog {
 public:
  enum { IDC_ZONE = 1428 };
  CXSettingLibPrototypeDlg(wxWindow* parent, int dialogId, const wxString& caption);

  // Before every showing: the declaration's node (the new node's after an
  // add), its zone, the library and the mode.
  bool Init(std::uint32_t node, std::uint32_t zone, SettingLibrary* library, bool add);
  std::uint32_t GetNode() const { return node_; }
  std::uint32_t GetZone() const { return zone_; }
  bool IsChanged() const { return changed_; }
  void SetChanged(bool changed) { changed_ = changed; }
  // Shows the check's message when the name is taken.
  bool CheckName(const std::wstring& oldName, const std::wstring& newName);

  // Fills the controls afresh and runs the dialog modally.
  int DoModal();
  // The kind's own filling of the controls (after the zone list).
  virtual void InitControls() = 0;
  virtual void OnOK() = 0;

  wxChoice* GetZoneList() const { return zones_; }
  wxButton* GetOKButton() const { return ok_; }

 protected:
  // The zone list, then the kind's rows of controls into `grid`.
  wxFlexGridSizer* beginLayout();
  void endLayout(wxSizer* extra = nullptr);
  wxTextCtrl* addEdit(wxFlexGridSizer* grid, int id, const wxString& label, long style = 0);
  wxChoice* addChoice(wxFlexGridSizer* grid, int id, const wxString& label);
  // The "Type *:" list (`typeId` 0: none), "Coding Name *:" and "Display
  // Name:" rows; a change of any of them runs `edited`.
  void addNameRows(wxFlexGridSizer* grid, int typeId, int nameId, int displayId, std::function<void()> edited);
  // The editor's name and display into their boxes, and back (the type too
  // where the kind has one).
  template <class Editor>
  void showNames(const Editor& editor) {
    name_->ChangeValue(editor.name);
    display_->ChangeValue(editor.display);
  }
  template <class Editor>
  void takeNames(Editor& editor) {
    if constexpr (requires { editor.type; }) editor.type = selectedType();
    editor.name = name_->GetValue().ToStdWstring();
    editor.display = display_->GetValue().ToStdWstring();
  }
  std::uint32_t selectedZone() const;
  std::wstring selectedType() const;
  // Shows a refused outcome; true when it passed.
  bool shown(const SettingOutcome& out);
  // The OK of every kind once its fields are in the editor: the zone, the
  // editor's check and write, then the dialog ends with the editor's node.
  template <class Editor>
  void accept(Editor& editor);

  std::uint32_t node_ = 0, zone_ = 0;
  SettingLibrary* library_ = nullptr;
  bool add_ = false;
  bool changed_ = false;
  wxChoice* zones_ = nullptr;
  wxButton* ok_ = nullptr;
  wxButton* cancel_ = nullptr;
  // The name rows of typedef, enum and struct (null for define and union;
  // the type list null for struct too).
  wxChoice* type_ = nullptr;
  wxTextCtrl *name_ = nullptr, *display_ = nullptr;
  wxBoxSizer* top_ = nullptr;
};

class CXSettingLibDefineDlg : public CXSettingLibPrototypeDlg {
 public:
  enum { IDC_FORMAT = 1425, IDC_ID = 1424, IDC_STRING = 1423 };
  explicit CXSettingLibDefineDlg(wxWindow* parent);
  void InitControls() override;
  void OnOK() override;
  void OnFormatChanged();

 private:
  wxChoice* format_;
  wxTextCtrl* id_;
  wxTextCtrl* string_;
  std::unique_ptr<SettingLibDefineEditor> editor_;
};

class CXSettingLibTypedefDlg : public CXSettingLibPrototypeDlg {
 public:
  enum { IDC_TYPE = 1431, IDC_NAME = 1430, IDC_DISPLAY = 1429 };
  explicit CXSettingLibTypedefDlg(wxWindow* parent);
  void InitControls() override;
  void OnOK() override;

 private:
  std::unique_ptr<SettingLibTypedefEditor> editor_;
};

class CXSettingLibUnionDlg : public CXSettingLibPrototypeDlg {
 public:
  explicit CXSettingLibUnionDlg(wxWindow* parent);
  void InitControls() override {}
  void OnOK() override { Finish(wxID_OK); }
};


// The enum and struct dialogs: a declaration with a member list under its
// group box (Add, Delete, Edit; a double-click edits, a drag reorders). The
// list, its deletion and its drag are the same for both; what a member is
// (its dialog and its record) is the kind's.
template <class Editor>
class CXSettingLibMemberListDlg : public CXSettingLibPrototypeDlg {
 public:
  using CXSettingLibPrototypeDlg::CXSettingLibPrototypeDlg;
  virtual void OnAddMember() = 0;
  virtual void OnEditMember() = 0;
  void OnDeleteMember();
  // A dragged row; false when refused.
  bool OnGridListDrop(int from, int to);
  CSettingRowGrid* GetMembers() const { return members_; }

 protected:
  struct Column {
    const char* title;
    wxListColumnFormat format;
    int width;
  };
  // The member list with its columns and buttons under their group box, for
  // endLayout; the buttons, the double-click and the drag reach the handlers.
  wxSizer* memberBox(int listId, int addId, int deleteId, int editId, std::initializer_list<Column> columns);
  // The editor of the declaration, opened.
  void openEditor();
  void fillRows();
  // The row's cells from the editor's row.
  void setRow(int row);

  CSettingRowGrid* members_ = nullptr;
  std::unique_ptr<Editor> editor_;
};

class CXSettingLibEnumDlg : public CXSettingLibMemberListDlg<SettingLibEnumEditor> {
 public:
  enum { IDC_TYPE = 1432, IDC_NAME = 1434, IDC_DISPLAY = 1435, IDC_MEMBERS = 1439, IDC_ADD = 1436,
         IDC_DELETE = 1437, IDC_EDIT = 1438 };
  explicit CXSettingLibEnumDlg(wxWindow* parent);
  void InitControls() override;
  void OnOK() override;
  void OnAddMember() override;
  void OnEditMember() override;
};

class CXSettingLibEnumMemberDlg : public CAPDialog {
 public:
  enum { IDC_NAME = 1440, IDC_VALUE = 1441, IDC_DISPLAY = 1442 };
  explicit CXSettingLibEnumMemberDlg(wxWindow* parent);
  bool Init(const std::wstring& name, const std::wstring& value, const std::wstring& display,
            std::vector<std::wstring> rowNames, bool add);
  bool IsChanged() const { return changed_; }
  void OnOK();
  std::wstring name, value, display;
  wxTextCtrl* GetNameEdit() const { return nameEdit_; }
  wxTextCtrl* GetValueEdit() const { return valueEdit_; }
  wxTextCtrl* GetDisplay() const { return displayEdit_; }

 private:
  std::vector<std::wstring> rowNames_;
  bool changed_ = false;
  wxTextCtrl* nameEdit_;
  wxTextCtrl* valueEdit_;
  wxTextCtrl* displayEdit_;
  wxButton* ok_;
};

class CXSettingLibStructDlg : public CXSettingLibMemberListDlg<SettingLibStructEditor> {
 public:
  enum { IDC_NAME = 1444, IDC_DISPLAY = 1445, IDC_CO = 1792, IDC_CO_EDIT = 1791, IDC_MEMBERS = 1446,
         IDC_ADD = 1447, IDC_DELETE = 1448, IDC_EDIT = 1449 };
  explicit CXSettingLibStructDlg(wxWindow* parent);
  void InitControls() override;
  void OnOK() override;
  void OnCancel();
  void OnAddMember() override;
  void OnEditMember() override;
  void OnEditCompileOptions();
  SettingLibStructEditor* Editor() const { return editor_.get(); }

 private:
  wxTextCtrl* co_;
};

class CXSettingLibStructMemberDlg : public CAPDialog {
 public:
  enum { IDC_TYPE = 1450, IDC_NAME = 1451, IDC_DISPLAY = 1452, IDC_INPUT = 1453, IDC_PARAM = 1454, IDC_CO = 1794,
         IDC_CO_EDIT = 1793, IDC_MIN = 1455, IDC_MAX = 1456, IDC_DIM1 = 1315, IDC_DIM2 = 1316, IDC_STATIC = 1457,
         IDC_CONST = 1458, IDC_POINTER = 1459, IDC_MACRO = 1460 };
  CXSettingLibStructMemberDlg(wxWindow* parent, SettingLibrary& library);
  // `record` null for a new member.
  bool Init(std::uint32_t node, const _VKT_SETTING_DECLARATOR_NODEVALUE* record, std::vector<std::wstring> rowNames,
            bool add);
  void OnTypeChanged();
  void OnEditCompileOptions();
  void OnOK();
  const SettingLibMemberFields& Fields() const { return fields_; }
  wxChoice* GetType() const { return type_; }
  wxTextCtrl* GetNameEdit() const { return name_; }
  wxButton* GetOKButton() const { return ok_; }

 private:
  SettingLibrary& library_;
  std::vector<std::wstring> types_, inputs_, rowNames_;
  SettingLibMemberFields fields_;
  std::wstring remembered_;
  wxChoice* type_;
  wxTextCtrl* name_;
  wxTextCtrl* display_;
  wxChoice* input_;
  wxChoice* param_;
  wxTextCtrl* co_;
  wxTextCtrl* min_;
  wxTextCtrl* max_;
  wxTextCtrl* dim1_;
  wxTextCtrl* dim2_;
  wxCheckBox* flags_[4];
  wxButton* ok_;
};

// The declaration dialog of a kind (define, typedef, struct, enum, union);
// null for the others.
std::unique_ptr<CXSettingLibPrototypeDlg> MakeSettingLibDialog(wxWindow* parent, std::uint32_t kind);

}  // namespace vkt::ui
