// "String Layout Manager" (dialog 256): lists the text layouts of one
// string-table category and edits their names, font types, row widths and
// template pictures. The dialog changes the model only through its layout
// document, at OK. In delta editing (the global project has a delta folder)
// it shows the tabs "Base", "Delta" and "Active", "Active" first, and the
// edits of a layout with a delta part go to that part.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/logic/lang_layout_doc.h"
#include "ui/logic/sent_changes.h"

namespace vkt::ui {

class CGridList;
class CxStatic;
class CXLangLayoutDeltaTreeList;
class DeltaListEvent;

// Runs the studio's modal sub-dialogs of the layout dialogs and the
// manager itself; window tests
// replace it to answer them (an empty runner restores ShowModal).
using LayoutDialogRunner = std::function<int(wxDialog&)>;
void SetLayoutDialogRunner(LayoutDialogRunner runner);
int RunLayoutDialog(wxDialog& dialog);

class CXLangLayoutDlg : public CAPDialog {
 public:
  enum {
    IDC_NAME = 1502,
    IDC_FONT = 1505,
    IDC_DELETE_ROW = 1538,
    IDC_TAB = 1580,
    IDC_PIXELS = 1581,
    IDC_PREVIEW = 1582,
    IDC_ADD_ROW = 1583,
    IDC_EDIT_ROW = 1584,
    IDC_SET_IMAGE = 1606,
    IDC_CLEAN_IMAGE = 1607,
    IDC_OK = 1579,
  };
  enum Tab { TAB_BASE = 0, TAB_DELTA = 1, TAB_ACTIVE = 2 };

  CXLangLayoutDlg(wxWindow* parent, const std::wstring& cateNodePath);

  // The list's messages.
  void OnSelChange(const wxString& name);
  void OnAddLayout();
  void OnAddDelta(bool onBase, const wxString& name);
  void OnDeleteLayout(const wxString& name);
  // The edit zone and the buttons.
  bool CommitEdits();
  void OnAddRow();
  void OnEditRow();
  void OnDeleteRows();
  void OnRowClick(int row);
  void OnFontTypeChange() { CommitEdits(); }
  void OnSetImage();
  void OnCleanImage();
  void OnTabChange(int tab);
  void OnEnterCommand();
  void OnOKButton();
  void OnCancelCommand();

  CXLangLayoutDocModel& Doc() { return doc_; }
  wxNotebook* GetTabs() const { return tabs_; }
  int GetTab() const { return tab_; }
  CXLangLayoutDeltaTreeList* GetList(int tab) const { return lists_[static_cast<std::size_t>(tab)]; }
  wxTextCtrl* GetNameEdit() const { return nameEdit_; }
  wxChoice* GetFontCombo() const { return fontCombo_; }
  CGridList* GetPixelList() const { return pixels_; }
  wxButton* GetButton(int id) const;
  CxStatic* GetPreview() const { return preview_; }
  const std::wstring& GetCurrentName() const { return currentName_; }

 private:
  // The layer a tab lists: the base, the delta or the active layouts.
  static Side layerOf(int tab) { return tab == TAB_BASE ? Side::Base : tab == TAB_DELTA ? Side::Delta : Side::Active; }
  Side layerOfTab() const { return layerOf(tab_); }
  CXLangLayoutDeltaTreeList* currentList() const { return GetList(tab_); }
  void fillList(int tab);
  void enableEditZone(bool enable);
  void clearEditZone();
  void showLayout(Side layer, const std::wstring& name);
  void loadPreview();
  bool confirmLayoutChange(const std::wstring& name);
  // Puts the layout's state, font type and row count into every list that shows it.
  void refreshRows(const std::wstring& name, bool modified);
  void addToList(int tab, const std::wstring& name);
  void removeFromList(int tab, const std::wstring& name);
  void selectEverywhere(const std::wstring& name);

  CXLangLayoutDocModel doc_;
  // What a failed OK left in the category, for Cancel to take back.
  SentChanges sent_;
  std::wstring cateNodePath_;
  std::wstring currentName_, currentFont_;
  std::wstring imagePath_;
  int tab_ = TAB_BASE;
  int currentRow_ = -1;
  wxNotebook* tabs_ = nullptr;
  std::array<CXLangLayoutDeltaTreeList*, 3> lists_{};
  wxTextCtrl* nameEdit_ = nullptr;
  wxChoice* fontCombo_ = nullptr;
  CGridList* pixels_ = nullptr;
  CxStatic* preview_ = nullptr;
  wxButton* ok_ = nullptr;
};

}  // namespace vkt::ui
