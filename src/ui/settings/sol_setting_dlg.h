// The solution setting dialog (299 "Solution Setting") with its theme
// category page, the resource-group theme setting (300 "Theme Setting") and
// the theme group manager (301 "Theme Group Manager"). Their decisions live
// in ui/logic/sol_setting_logic.h.
#pragma once

#include <list>
#include <string>

#include <wx/choice.h>

#include "ui/controls/ap_multi_select_ex_dlg.h"
#include "ui/logic/sol_setting_logic.h"
#include "ui/settings/prj_setting_dlg.h"

namespace vkt::ui {

// Dialog 315: the solution's theme categories.
class CSolSettingThmCate : public wxPanel {
 public:
  enum { IDC_NAME = 1910, IDC_ADD = 1911, IDC_REMOVE = 1912, IDC_LIST = 1913 };
  explicit CSolSettingThmCate(wxWindow* parent);
  ThemeCategoryLogic& Logic() { return logic_; }
  void OnAdd();
  void OnRemove();
  void OnRowClick(int row);
  wxTextCtrl* GetNameBox() const { return name_; }
  CGridList* GetList() const { return list_; }

 private:
  void showNames();

  ThemeCategoryLogic logic_;
  wxTextCtrl* name_;
  CGridList* list_;
};

// Dialog 299.
class CAPSolSettingDlg : public CAPSettingsTabsDlg {
 public:
  enum {
    IDC_FILE = 1845, IDC_TABS = 1847, IDC_RES = 1502, IDC_STRING_ID = 1503, IDC_RS = 1504, IDC_RES_BROWSE = 1856,
    IDC_STRING_ID_BROWSE = 1857, IDC_RS_BROWSE = 2000, IDC_EDIT = 1860
  };
  CAPSolSettingDlg(const std::wstring& path, wxWindow* parent);
  void OnBrowseFolder(bool resource);
  void OnBrowseRSFile();
  void OnOK() override;
  // The folder and file boxes by their id (the pages reuse some of the ids).
  wxTextCtrl* GetBox(int id) const;
  CSolSettingThmCate* GetThemePage() const { return themes_; }

 private:
  SolSettingLogic logic_;
  wxTextCtrl *res_ = nullptr, *stringId_ = nullptr, *rs_ = nullptr;
  CSolSettingThmCate* themes_ = nullptr;
};

// Dialog 300.
class CAPRGSettingDlg : public CAPSettingsTabsDlg {
 public:
  enum { IDC_FILE = 1849, IDC_TABS = 1851, IDC_NAME_ID = 1480 };
  CAPRGSettingDlg(const std::wstring& path, const std::list<std::wstring>& solutionCategories,
                  const std::list<std::wstring>& groupCategories, wxWindow* parent);
  void OnNameIdChange();
  void OnOK() override;
  wxChoice* GetNameIdList() const { return nameIds_; }
  CAPMultiSelectExDlg* GetThemePage() const { return themes_; }

 private:
  RGSettingLogic logic_;
  wxChoice* nameIds_;
  CAPMultiSelectExDlg* themes_ = nullptr;
};

// Dialog 301.
class CAPSolThemeGroupManagerDlg : public CAPDialog {
 public:
  enum { IDC_GRID = 1852, IDC_NEW = 1853, IDC_DELETE = 1854 };
  explicit CAPSolThemeGroupManagerDlg(wxWindow* parent);
  ThemeGroupLogic& Logic() { return logic_; }
  // A second click on a cell of the focused row, and the close of its editor.
  void OnBeginEdit(int row, int column);
  void OnEditEnded();
  void OnNew();
  void OnDelete();
  void OnOK();
  CGridList* GetGrid() const { return grid_; }

 private:
  void showRows();
  void makeCurrent(int row);

  ThemeGroupLogic logic_;
  CGridList* grid_;
};

}  // namespace vkt::ui
