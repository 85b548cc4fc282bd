// The menu editor's dialogs: the node dialog "Create a new menu node" and its
// edit form "Menu Information"; the menu category's "Menu Setting" (its
// soft-key functions) and the row editor "Softkey Editor".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/grid_list.h"
#include "ui/logic/menu_editor.h"

namespace vkt::ui {

// What the view allows in the node dialog.
struct MenuNodeDlgOptions {
  bool apEnabled = true;
  bool nameEnabled = true;
  std::wstring presetAp;  // empty: none
};

class CXMenuNewMenuDlg : public CAPDialog {
 public:
  enum {
    IDC_MENU_ID = 1246,
    IDC_NAME = 1201,
    IDC_SKL = 1256,
    IDC_SKM = 1255,
    IDC_SKR = 1254,
    IDC_TEXT_ID = 1247,
    IDC_AP = 1461,
  };

  CXMenuNewMenuDlg(wxWindow* parent, const MenuDocModel& doc, std::uint32_t node,
                   const MenuNodeDlgOptions* options = nullptr);

  // The checks in order; a failed one shows its message and keeps the
  // dialog open.
  virtual void OnOK();
  // The values of the boxes.
  MenuNodeTexts Values() const;
  // Filled by OK: the six texts, handle and parent 0.
  const _VKT_MENU_NEWNODE& GetRecord() const { return record_; }
  const MenuNodeTexts& GetValues() const { return values_; }

  wxTextCtrl* GetMenuIdBox() const { return menuId_; }
  wxTextCtrl* GetNameBox() const { return name_; }
  wxComboBox* GetBox(int id) const;

 protected:
  // The start texts of "Menu Information" (null when creating).
  virtual const MenuNodeTexts* StartValues() const { return nullptr; }
  void ShowValues(const MenuNodeTexts& values);
  void UpdateMenuId(const wxString& apText);

  const MenuDocModel& doc_;
  std::uint32_t node_;
  MenuNodeTexts values_;
  _VKT_MENU_NEWNODE record_{};

 private:
  wxTextCtrl* menuId_;
  wxTextCtrl* name_;
  wxComboBox *skl_, *skm_, *skr_, *textId_, *ap_;
};

class CXMenuMenuDlg : public CXMenuNewMenuDlg {
 public:
  CXMenuMenuDlg(wxWindow* parent, const MenuDocModel& doc, std::uint32_t node, const MenuNodeDlgOptions* options);
  // After OK: a value differs from the one the dialog opened with.
  bool IsChanged() const { return changed_; }
  void OnOK() override;

 protected:
  const MenuNodeTexts* StartValues() const override { return &start_; }

 private:
  MenuNodeTexts start_;
  bool changed_ = false;
};

class CXMenuSettingDlg : public CAPDialog {
 public:
  enum { IDC_LIST = 1261, IDC_ADD_BEFORE = 1262, IDC_DELETE = 1263, IDC_EDIT = 1264, IDC_ADD_AFTER = 1265 };

  CXMenuSettingDlg(wxWindow* parent, const std::wstring& categoryPath);

  void OnAdd(bool after);
  void OnEdit();
  void OnDelete();
  void OnDrop(int draggedRow, int targetRow);
  // Sends the list; a refusal of the model is reported and keeps the
  // dialog open.
  void OnOK();

  const std::vector<SoftKeyRow>& Rows() const { return rows_; }
  CGridList* GetList() const { return list_; }
  wxButton* GetOKButton() const { return ok_; }

 private:
  int currentRow() const;
  void showRows(int select);
  // Runs the Softkey Editor over `row`; false on Cancel.
  bool editRow(SoftKeyRow& row);

  std::wstring path_;
  std::vector<SoftKeyRow> rows_;
  CGridList* list_;
  wxButton* ok_;
};

class CXMenuSKEditDlg : public CAPDialog {
 public:
  enum { IDC_NAME = 1265, IDC_VALUE = 1266 };

  // `rowNames`: the names of the Menu Setting dialog's rows.
  CXMenuSKEditDlg(const SoftKeyRow& entry, const std::vector<std::wstring>& rowNames, wxWindow* parent);

  void OnOK();
  const SoftKeyRow& GetEntry() const { return entry_; }

 private:
  SoftKeyRow entry_;
  std::wstring openedWith_;
  std::vector<std::wstring> rowNames_;
  wxTextCtrl* name_;
  wxTextCtrl* value_;
};

}  // namespace vkt::ui
