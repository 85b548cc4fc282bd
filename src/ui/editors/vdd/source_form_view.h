// The view of the VDF and theme editors: the record lists on the left
// ("Default"; in a delta project also the group's delta list and "Active"),
// the filter, the shown record's ID, source and header files, and on the
// right the "Code" page (VDF only: the record's source text as raw bytes)
// and the "Compile Option" page (Available and Assigned options, the
// description and the assigned result). Record commands come from the
// lists' menus and keys and from the buttons; every edit goes to the
// document, which keeps the change list until the save.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "ui/controls/ap_tool_tip.h"
#include "ui/controls/compile_option_panel.h"
#include "ui/controls/delta_tree_list.h"
#include "ui/controls/grid_list.h"
#include "ui/editors/vdd/source_doc.h"
#include "ui/editors/vdd/vdd_pages.h"

namespace vkt::ui {

class DeltaListEvent;
class TreeListEvent;

using CXVDDMDIFrm = CAPMDIFrmOf<500, 475>;

class CSourceFormView : public CAPFormViewOf<CSourceDoc> {
 public:
  enum { LIST_BASE = 0, LIST_DELTA = 1, LIST_ACTIVE = 2, FOCUS_CODE = 3 };

  bool OnCreate(wxDocument* doc, long flags) override;
  bool OnClose(bool deleteWindow) override;
  void OnUpdate(wxView* sender, wxObject* hint) override;
  // Another editor's tab became the active one: the code page's element
  // list closes.
  void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;

  bool IsTheme() const { return Doc().IsTheme(); }

  // ---- lists and the shown record --------------------------------------------------------
  void ReloadRecordLists();
  void ApplyFilter();
  void OnSubmitFilter();
  bool OnDeltaListSelChange(const std::wstring& name);
  std::optional<Side> GetEditSide(const std::wstring& id) const;
  void EnableRecordControls(bool enable);
  void ClearRecordDisplay();
  bool ShowSourceText(const std::wstring& id = {});
  void CommitSourceText();
  void ClearModifiedMarks();
  void MarkRecordModified(const std::wstring& id, bool modified = true);
  bool SelectAndShow(const std::wstring& id);

  // ---- record commands -----------------------------------------------------------------------
  bool OnDeltaListAdd(const std::wstring& anchor);
  bool OnDeltaListAddDeltaOnBase(const std::wstring& id);
  bool OnDeltaListAddDeltaPure(const std::wstring& anchor);
  bool OnDeltaListDelete();
  bool OnDeltaListDisableBase(const std::wstring& id);
  bool OnDeltaListEnableBase(const std::wstring& id);
  bool OnDeltaListScan();
  bool OnDeltaListBuildOne(const std::wstring& id);
  bool OnRename();
  bool OnBrowseSourceFile();
  bool OnBrowseHeaderFile();
  void OnOpenHeaderFile();
  bool OnTreeListDrop(const wxString& source, const wxString& target);
  // "ID Enum": the enumerations of the record's source to the clipboard.
  bool OnGenerateIdEnum();
  // The right-hand pages: 0 "Code", 1 "Preview", 2 "Compile Option".
  enum { PAGE_CODE = 0, PAGE_PREVIEW = 1 };
  // The DTD check of the code page's text, then the preview; on a failed
  // check the log goes to the message pane and "Code" comes back.
  bool PreviewStep();
  // The focused code page's selection (when shorter than 1,024 bytes).
  bool FindDialogText(wxString& text) const override;

  // ---- compile options (the panel's, over the shown record) ------------------------------------
  void FillOptionLists(const std::wstring& id);
  bool OnDeltaListEditCO();

  // The monitor's pass (the timer runs it once a second).
  void MonitorTick();

  // What tests reach.
  CDeltaTreeList* GetList(int which) const { return lists_[which]; }
  wxNotebook* GetTabs() const { return tabs_; }
  wxNotebook* GetRightTabs() const { return rightTabs_; }
  wxStyledTextCtrl* GetCodePage() const { return code_; }
  CVddPageCode* GetCodePanel() const { return codePage_; }
  CVddPageBrowser* GetBrowserPage() const { return browser_; }
  wxButton* GetIdEnumButton() const { return idEnum_; }
  wxTextCtrl* GetIdEdit() const { return id_; }
  wxTextCtrl* GetSourceEdit() const { return source_; }
  wxTextCtrl* GetHeaderEdit() const { return header_; }
  wxTextCtrl* GetFilterEdit() const { return filter_; }
  wxTextCtrl* GetResultEdit() const { return result_; }
  wxTextCtrl* GetDescriptionEdit() const { return description_; }
  CompileOptionPanel& GetOptionPanel() { return *options_; }
  int GetFocusList() const { return focusList_; }
  void SetFocusList(int list) { focusList_ = list; }
  std::wstring ShownId() const { return id_ == nullptr ? std::wstring() : id_->GetValue().ToStdWstring(); }

 protected:
  std::unique_ptr<CFindScope> FindScopeNow() override;
  virtual wxString ListTitle() const = 0;
  virtual wxString IdCaption() const = 0;
  virtual CAPMDIFrm* MakeFrame(wxDocument* doc, wxAuiMDIParentFrame* parent) = 0;
  // The active theme override of the theme view (none in the VDF view).
  virtual bool OverrideOptions(const std::wstring&, std::optional<Side>, std::vector<std::wstring>&, SourceDocRecord*) {
    return false;
  }
  std::wstring activeTheme_;

 private:
  void buildControls(wxWindow* parent);
  void initialUpdate();
  void initRecordLists();
  void fillList(int which, const std::wstring& filter);
  CDeltaTreeList* focusedList() const;
  std::wstring chooseRecordFile(bool source, bool& ok);
  // The New Record dialog; on OK `out` holds its answer and `made` the
  // copies it made (see CSourceRecordDoc::NoteMadeCopies).
  struct MadeByDialog {
    std::vector<CSourceRecordDoc::MadeCopy> copies;
    std::vector<plat::CreationJournal::Entry> made;
  };
  bool runNewRecordDialog(const std::wstring& presetId, const std::wstring& presetHeader, SourceDocRecord& out,
                          Side side, MadeByDialog* made = nullptr);
  void setModified(const std::wstring& id);
  // After a base record was disabled or enabled: the shown record, if it is
  // that one, is cleared; the item is modified.
  void baseSwitched(const std::wstring& id);
  void refreshInStudioMode(const std::wstring& id);
  std::vector<std::wstring> candidatesOf(CDeltaTreeList* list) const;
  // The record list the model's customize checks name: the theme's, or
  // none for a view-definition item.
  std::wstring checkedList() const;

  void onDrop(TreeListEvent& event);
  void onLeftTab(wxBookCtrlEvent& event);
  void onRightTab(wxBookCtrlEvent& event);
  void fillListEntries(int which, const std::vector<SourceListEntry>& entries);

  wxPanel* panel_ = nullptr;
  wxTextCtrl* filter_ = nullptr;
  wxNotebook* tabs_ = nullptr;
  std::array<CDeltaTreeList*, 3> lists_{};
  wxTextCtrl *id_ = nullptr, *source_ = nullptr, *header_ = nullptr;
  wxStaticText* sourceLabel_ = nullptr;
  wxButton *rename_ = nullptr, *browseSource_ = nullptr, *browseHeader_ = nullptr, *openFile_ = nullptr;
  wxNotebook* rightTabs_ = nullptr;
  wxStyledTextCtrl* code_ = nullptr;
  CVddPageCode* codePage_ = nullptr;
  CVddPageBrowser* browser_ = nullptr;
  wxButton* idEnum_ = nullptr;
  CGridList *available_ = nullptr, *assigned_ = nullptr;
  wxButton *assign_ = nullptr, *unassign_ = nullptr;
  wxTextCtrl *description_ = nullptr, *result_ = nullptr;
  CAPToolTip* tooltip_ = nullptr;
  wxTimer monitor_;

  bool initialised_ = false;
  bool sorted_ = true;
  bool loading_ = false;
  bool asking_ = false;
  std::wstring filterText_;
  int focusList_ = LIST_BASE;
  std::unique_ptr<CompileOptionPanel> options_;
};

class CXVDDFormView : public CSourceFormView {
 protected:
  wxString ListTitle() const override { return "VDF"; }
  wxString IdCaption() const override { return "VDF ID"; }
  CAPMDIFrm* MakeFrame(wxDocument* doc, wxAuiMDIParentFrame* parent) override;

 private:
  wxDECLARE_DYNAMIC_CLASS(CXVDDFormView);
};

}  // namespace vkt::ui
