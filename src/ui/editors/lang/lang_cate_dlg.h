// Dialog 148 "String ID Manager": the string IDs of one string-table
// category in one to three lists (tabs), an edit zone for one ID (its ID,
// format, description, Ref ID, compile options and string parameters), the
// lists' commands and the multiple compile-option edit. Edits go into the
// embedded CXLangCateDoc; OK saves it to the model (then hands the changes
// to the open string editors of the project) and sets the reference string
// table; Cancel drops everything.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fdrepdlg.h>
#include <wx/notebook.h>
#include <wx/recguard.h>
#include <wx/textctrl.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/ap_tool_tip.h"
#include "ui/controls/compile_option_panel.h"
#include "ui/controls/control_events.h"
#include "ui/controls/grid_list.h"
#include "ui/controls/x_static.h"
#include "ui/editors/lang/lang_cate_delta_tree_list.h"
#include "ui/editors/lang/xlang_cate_doc.h"

namespace vkt::ui {

class CLangCateDlg : public CAPDialog {
 public:
  enum {
    IDC_FILTER = 1552,
    IDC_SUBMIT = 1553,
    IDC_REF_TABLE = 1242,
    IDC_TABS = 1554,
    IDC_PREVIEW = 1504,
    IDC_FORMAT = 1558,
    IDC_ID = 1557,
    IDC_DESCRIPTION = 1556,
    IDC_REFID = 1555,
    IDC_LAYOUT = 1559,
    IDC_LAYOUT_PREVIEW = 1560,
    IDC_AVAILABLE = 1562,
    IDC_ASSIGN = 1564,
    IDC_REMOVE = 1565,
    IDC_ASSIGNED = 1563,
    IDC_OPTION_TEXT = 1502,
    IDC_ADD_OPTION = 1798,
    IDC_OPTION_DESCRIPTION = 1561,
    IDC_ASSIGNED_RESULT = 1629,
    IDC_PARAMS = 1566,
    IDC_ADD_PARAM = 1568,
    IDC_DELETE_PARAM = 1569,
    IDC_EDIT_PARAM = 1570,
    IDC_OK = 1579,
  };

  CLangCateDlg(wxWindow* parent, const std::wstring& categoryPath);
  ~CLangCateDlg() override;

  // Frame (the window's events come here; tests call them).
  void OnOkButton();
  void OnCancelButton();
  void OnApply();
  void OnSubmitFilter();
  void OnTabChanged();
  // Find Next from the find dialog: down or up, with or without case.
  bool FindNext(const wxString& text, bool down, bool matchCase);
  // Up and Down outside the fields: the item before or after the shown one.
  bool MoveSelection(bool down);

  // Edit zone.
  bool ShowRecord(const std::wstring& id);
  bool CommitEditZone();
  void ComposePreviewID();
  void OnFormatSelected();
  void OnRefIDSelected();
  bool CheckRefID();

  // Compile options (the panel's input, collected until the commit) and string parameters.
  CompileOptionPanel& GetOptionPanel() { return *options_; }
  void OnAddParam();
  void OnEditParam();
  void OnDeleteParam();
  void OnParamDrop(int dragged, int target);

  // List commands (the clicked item's text).
  bool OnAddString(const std::wstring& clicked);
  bool OnAddDeltaPure(const std::wstring& clicked);
  bool OnAddMultiple();
  bool OnAddDeltaOnBase();
  bool OnDeleteStrings();
  bool OnDisableBase(const std::wstring& id);
  bool OnEnableBase(const std::wstring& id);
  bool OnClearString(const std::wstring& id);
  bool OnQueryString(const std::wstring& id);
  bool OnEditCompileOptions();

  CXLangCateDocModel& Model() { return doc_.Model(); }
  const CXLangCateDocModel& Model() const { return doc_.Model(); }
  CLangCateDeltaTreeList* GetList(int index) const { return lists_[static_cast<std::size_t>(index)]; }
  int GetCurrentListIndex() const { return currentList_; }
  const std::wstring& GetCurrentId() const { return currentId_; }
  std::vector<std::wstring> ParamRows() const;

 private:
  void buildControls();
  void initTabs();
  void initRefTables();
  void loadLists(const wxString& title);
  void rebuildRefChoices();
  void addRefChoice(const std::wstring& id);
  void removeRefChoice(const std::wstring& id);
  void clearEditZone();
  void enableEditZone(bool enable);
  void enableOptionButtons(bool enable);
  void enableParamButtons(bool enable);
  void disableZone();
  bool fillOptionLists(const LangCateRecord& rec);
  std::optional<Side> optionEditModeOf(const std::wstring& id) const;
  Side editMode() const { return doc_.Model().GetEditMode(); }
  // Lists 0, 1 and 2 that exist (one in base editing).
  std::vector<CLangCateDeltaTreeList*> allLists() const;
  void putRow(int list, const std::wstring& id, bool select);
  // A proposed new ID added as a base string or a pure delta one, next to
  // the clicked row in its group, and shown.
  bool addProposed(Side side, const std::wstring& clicked);
  // The fields of a record just added: no description, option, result,
  // reference or parameter yet.
  void clearNewRecordFields();
  // The group of the row in list `list`; a name in none is in "Common".
  int groupOf(int list, const std::wstring& id) const;
  void markModified(const std::wstring& id, bool flag);
  std::wstring insertNeighbour(const std::wstring& id, int group) const;
  std::vector<std::wstring> selectedOf(int list) const;
  void onCharHook(wxKeyEvent& e);
  void onFind(wxFindDialogEvent& e);

  CXLangCateDoc doc_;
  std::wstring categoryPath_;
  std::wstring refLang_;
  std::wstring filterText_;
  bool filtering_ = false;
  bool sort_ = false;
  std::wstring currentId_;
  // Set while the edit zone's commit runs (it changes the lists' rows).
  wxRecursionGuardFlag committing_ = 0;
  bool refChanged_ = false;
  bool paramsChanged_ = false;
  struct PendingOption {
    int field;
    std::wstring text;
  };
  std::vector<PendingOption> pending_;
  int counter_ = 1;
  // The list in which the last record was shown.
  int currentList_ = 0;
  std::vector<std::wstring> layouts_;

  std::array<CLangCateDeltaTreeList*, 3> lists_{};
  wxTextCtrl* filter_ = nullptr;
  wxComboBox* refTable_ = nullptr;
  wxNotebook* tabs_ = nullptr;
  wxTextCtrl* preview_ = nullptr;
  wxChoice* format_ = nullptr;
  wxTextCtrl* id_ = nullptr;
  wxTextCtrl* description_ = nullptr;
  wxComboBox* refId_ = nullptr;
  wxChoice* layout_ = nullptr;
  CxStatic* layoutPreview_ = nullptr;
  CGridList* available_ = nullptr;
  CGridList* assigned_ = nullptr;
  CGridList* params_ = nullptr;
  wxButton *assign_ = nullptr, *remove_ = nullptr, *addOption_ = nullptr;
  wxButton *addParam_ = nullptr, *deleteParam_ = nullptr, *editParam_ = nullptr;
  wxTextCtrl* optionText_ = nullptr;
  wxTextCtrl* optionDescription_ = nullptr;
  wxTextCtrl* result_ = nullptr;
  std::unique_ptr<CompileOptionPanel> options_;
  wxFindReplaceData findData_;
  wxFindReplaceDialog* find_ = nullptr;
  CAPToolTip tooltip_;
};

}  // namespace vkt::ui
