/*
 * Shows a VDF or theme document as one to three record lists beside the fields, source text and
 * compile options of the selected record. A click in a list ends in OnDeltaListSelChange, which
 * commits the text still shown, asks GetEditSide which side of the record applies, fills the page
 * and then sets what may be edited. Commands such as add, rename and delete change the model first
 * and repeat the change in the lists only when the model took it. The list pointers, the number of
 * the focused list and the ID on display are the state these handlers share; clearing the display
 * also ends the link to the record, so edited text has to be committed before that.
 */
#include "ui/editors/vdd/source_form_view.h"

#include <algorithm>
#include <list>

#include <wx/clipbrd.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>

#include "libcommon/vkt_ini.h"
#include "libcommon/wformat.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/controls/text_fit.h"
#include "ui/editors/ed_panel_view.h"
#include "ui/controls/control_events.h"
#include "ui/controls/input_dlg.h"
#include "ui/controls/multi_co_dlg.h"
#include "ui/editors/vdd/new_record_dlg.h"
#include "ui/logic/record_list_logic.h"
#include "ui/logic/report_workers.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/vdf_check.h"
#include "ui/logic/vdf_id_enum.h"
#include "ui/logic/workers.h"
#include "ui/shell/choosers.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ms_frame.h"
#include "ui/shell/find_scope.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXVDDFormView, CAPFormView);

namespace {

constexpr const wchar_t* kFilterTip =
    L"Input key word to search resource.\r\nSpecial key word support:\r\n*: search modified resource";

// Asked anew at each use; no pointer to the root node is kept in the view.
CXResBase* formRootNode() { return Solution_rootNode(GetSolutionHandle()); }

bool askYesNo(const wxString& text, wxWindow* parent) {
  return ShowMessageBox(text, "Confirm", wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

void warn(const wxString& text, wxWindow* parent) { ShowMessageBox(text, "Warning", wxOK | wxICON_WARNING, parent); }

std::wstring formText(const wxTextCtrl* edit) { return edit->GetValue().ToStdWstring(); }

}  // namespace

// OnCreate calls this hook, so the shared view builds its controls in whatever frame a subclass
// returns.
CAPMDIFrm* CXVDDFormView::MakeFrame(wxDocument* doc, wxAuiMDIParentFrame* parent) {
  return new CXVDDMDIFrm(doc, this, parent, doc->GetUserReadableName());
}

// Builds the controls while the document may still be unloaded, so nothing here reads its records.
// The timer is bound now but does not run before initialUpdate starts it. Without a main frame
// there is no parent for the frame, and creation fails.
bool CSourceFormView::OnCreate(wxDocument* doc, long) {
  CMainFrame* main = GetMainFrame();
  if (main == nullptr) return false;
  CAPMDIFrm* frame = MakeFrame(doc, main);
  buildControls(frame);
  ShowInFrame(frame);
  monitor_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { MonitorTick(); });
  return true;
}

bool CSourceFormView::OnClose(bool deleteWindow) {
  // Stopped first, so that no MonitorTick reaches a view whose controls are going away. The
  // tooltip is set to null after its deletion, which makes a second close harmless.
  monitor_.Stop();
  delete tooltip_;
  tooltip_ = nullptr;
  return CAPFormView::OnClose(deleteWindow);
}

// Creates and wires the controls without any data; the record lists follow in initRecordLists.
// Themes get no code page, preview or ID Enum button, so code_, codePage_, browser_ and idEnum_
// stay null for them and have to be tested before use elsewhere.
void CSourceFormView::buildControls(wxWindow* parent) {
  // A document of another type, or none at all, gives false and with it the VDF layout.
  const bool theme = dynamic_cast<CSourceDoc*>(GetDocument()) != nullptr && IsTheme();
  panel_ = MakeScrolledPanel(parent);
  auto* top = new wxBoxSizer(wxHORIZONTAL);

  // Left: filter, sort and the record lists.
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
  filterRow->Add(new wxStaticText(panel_, wxID_ANY, "Filter:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  filter_ = new wxTextCtrl(panel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(140, -1), wxTE_PROCESS_ENTER);
  filterRow->Add(filter_, 1, wxALIGN_CENTER_VERTICAL);
  auto* submit = new wxButton(panel_, wxID_ANY, "Submit", wxDefaultPosition, wxSize(60, -1));
  filterRow->Add(submit, 0, wxLEFT, 4);
  left->Add(filterRow, 0, wxEXPAND | wxALL, 5);
  auto* sortRow = new wxBoxSizer(wxHORIZONTAL);
  auto* byId = new wxRadioButton(panel_, wxID_ANY, "ID", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  auto* byName = new wxRadioButton(panel_, wxID_ANY, "ALPHABETIC");
  byName->SetValue(true);
  sortRow->Add(byId, 0, wxRIGHT, 8);
  sortRow->Add(byName, 0);
  left->Add(sortRow, 0, wxLEFT | wxRIGHT, 5);
  tabs_ = new wxNotebook(panel_, wxID_ANY, wxDefaultPosition, wxSize(250, -1));
  left->Add(tabs_, 1, wxEXPAND | wxALL, 5);
  top->Add(left, 0, wxEXPAND);

  // Right: the record's fields and the pages.
  auto* right = new wxBoxSizer(wxVERTICAL);
  // Four columns, filled from left to right: label, text box, button, second button. A row with
  // fewer controls needs a spacer, or the next label would slide up into the free cell.
  auto* fields = new wxFlexGridSizer(4, 4, 4);
  fields->AddGrowableCol(1);
  fields->Add(new wxStaticText(panel_, wxID_ANY, "ID: "), 0, wxALIGN_CENTER_VERTICAL);
  id_ = new wxTextCtrl(panel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  fields->Add(id_, 1, wxEXPAND);
  rename_ = new wxButton(panel_, wxID_ANY, "Rename", wxDefaultPosition, wxSize(70, -1));
  fields->Add(rename_);
  fields->AddSpacer(0);
  sourceLabel_ = new wxStaticText(panel_, wxID_ANY, theme ? "RS File: " : "VDF File: ");
  fields->Add(sourceLabel_, 0, wxALIGN_CENTER_VERTICAL);
  source_ = new wxTextCtrl(panel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  fields->Add(source_, 1, wxEXPAND);
  browseSource_ = new wxButton(panel_, wxID_ANY, "...", wxDefaultPosition, wxSize(40, -1));
  fields->Add(browseSource_);
  if (theme) {
    // Takes the cell of the ID Enum button, so that "H File: " still starts a new row.
    fields->AddSpacer(0);
  } else {
    idEnum_ = new wxButton(panel_, wxID_ANY, "ID Enum", wxDefaultPosition, wxSize(70, -1));
    fields->Add(idEnum_);
  }
  fields->Add(new wxStaticText(panel_, wxID_ANY, "H File: "), 0, wxALIGN_CENTER_VERTICAL);
  header_ = new wxTextCtrl(panel_, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  fields->Add(header_, 1, wxEXPAND);
  browseHeader_ = new wxButton(panel_, wxID_ANY, "...", wxDefaultPosition, wxSize(40, -1));
  fields->Add(browseHeader_);
  openFile_ = new wxButton(panel_, wxID_ANY, "Open File", wxDefaultPosition, wxSize(70, -1));
  fields->Add(openFile_);
  right->Add(fields, 0, wxEXPAND | wxALL, 5);
  if (theme) {
    // Hidden rather than left out, because EnableRecordControls and the bindings below use both
    // buttons without a null test.
    rename_->Hide();
    openFile_->Hide();
  }

  rightTabs_ = new wxNotebook(panel_, wxID_ANY);
  if (!theme) {
    // The code page reads the studio mode itself, as the document does.
    const bool pavo = std::wcstol(readVktIni(L"PAVOSTUDIO", L"ENABLE_PAVOSTUIDO_BUILD", 260).c_str(), nullptr, 10) > 0;
    // The order of the AddPage calls matters: PAGE_CODE and PAGE_PREVIEW are compared with the
    // notebook's page index, so a page put in front of these two would shift them.
    codePage_ = new CVddPageCode(rightTabs_, pavo);
    code_ = codePage_->GetEditor();
    // No record is shown yet. EnableRecordControls lifts the lock once one that may be edited is
    // selected.
    code_->SetReadOnly(true);
    rightTabs_->AddPage(codePage_, "Code");
    browser_ = new CVddPageBrowser(rightTabs_);
    rightTabs_->AddPage(browser_, "Preview");
    code_->Bind(wxEVT_STC_MODIFIED, [this](wxStyledTextEvent& e) {
      e.Skip();
      // The control reports styling changes with this event as well, so only inserted or deleted
      // text counts. While loading_ is set the program itself is filling the page, and that must
      // not mark the document as modified. An empty ID means that the text belongs to no record.
      if (loading_ || (e.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT)) == 0) return;
      const std::wstring id = ShownId();
      if (id.empty()) return;
      GetDocument()->Modify(true);
      MarkRecordModified(id);
    });
    code_->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
      e.Skip();
      focusList_ = FOCUS_CODE;
    });
  }
  auto* coPage = new wxPanel(rightTabs_);
  auto* co = new wxBoxSizer(wxVERTICAL);
  auto* grids = new wxBoxSizer(wxHORIZONTAL);
  // One option list under its title, in a column of the row.
  const auto addOptionList = [coPage, grids](const wxString& title, int border) {
    auto* box = new wxBoxSizer(wxVERTICAL);
    box->Add(new wxStaticText(coPage, wxID_ANY, title));
    auto* list = new CGridList(coPage, wxID_ANY);
    list->InsertColumn(0, "Compile Option", wxLIST_FORMAT_CENTRE, 250);
    list->SetMinSize(wxSize(-1, kListLeastHeight));
    box->Add(list, 1, wxEXPAND);
    // With a border argument of 0 no side is named, so the 5 pixels apply to none; the left list
    // passes wxRIGHT to keep a gap before the arrow buttons.
    grids->Add(box, 1, wxEXPAND | border, 5);
    return list;
  };
  available_ = addOptionList("Available", wxRIGHT);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  assign_ = new wxButton(coPage, wxID_ANY, ">>", wxDefaultPosition, wxSize(50, -1));
  unassign_ = new wxButton(coPage, wxID_ANY, "<<", wxDefaultPosition, wxSize(50, -1));
  buttons->AddStretchSpacer();
  buttons->Add(assign_, 0, wxBOTTOM, 10);
  buttons->Add(unassign_);
  buttons->AddStretchSpacer();
  grids->Add(buttons, 0, wxEXPAND | wxRIGHT, 5);
  assigned_ = addOptionList("Assigned", 0);
  co->Add(grids, 1, wxEXPAND | wxALL, 5);
  auto* bottom = new wxFlexGridSizer(2, 4, 4);
  bottom->AddGrowableCol(1);
  bottom->Add(new wxStaticText(coPage, wxID_ANY, "Description:"), 0, wxALIGN_CENTER_VERTICAL);
  description_ = new wxTextCtrl(coPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  bottom->Add(description_, 1, wxEXPAND);
  bottom->Add(new wxStaticText(coPage, wxID_ANY, "Assigned Result:"), 0, wxALIGN_CENTER_VERTICAL);
  result_ = new wxTextCtrl(coPage, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  bottom->Add(result_, 1, wxEXPAND);
  co->Add(bottom, 0, wxEXPAND | wxALL, 5);
  coPage->SetSizer(co);
  rightTabs_->AddPage(coPage, "Compile Option");
  right->Add(rightTabs_, 1, wxEXPAND | wxALL, 5);
  top->Add(right, 1, wxEXPAND);
  panel_->SetSizer(top);

  submit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSubmitFilter(); });
  filter_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSubmitFilter(); });
  // The order is fixed: the commit needs the shown ID, which ClearRecordDisplay empties, and
  // ApplyFilter rebuilds the lists with the new sorted_ value.
  auto sortBy = [this](bool sorted) {
    sorted_ = sorted;
    CommitSourceText();
    ClearRecordDisplay();
    ApplyFilter();
  };
  byId->Bind(wxEVT_RADIOBUTTON, [sortBy](wxCommandEvent&) { sortBy(false); });
  byName->Bind(wxEVT_RADIOBUTTON, [sortBy](wxCommandEvent&) { sortBy(true); });
  rename_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRename(); });
  browseSource_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseSourceFile(); });
  browseHeader_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowseHeaderFile(); });
  openFile_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOpenHeaderFile(); });
  // Null in the theme editor, which has no such button.
  if (idEnum_ != nullptr) idEnum_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnGenerateIdEnum(); });
  rightTabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CSourceFormView::onRightTab, this);
  CompileOptionHooks hooks;
  hooks.describe = [](const std::wstring& option) { return ProjectOptionComment(formRootNode(), option); };
  hooks.shown = [this] { return !ShownId().empty(); };
  // A delta project shows its base records for reference only.
  hooks.editable = [this] { return !(Doc().GetProjectMode() == Side::Delta && GetEditSide(ShownId()) == Side::Base); };
  // The entry goes to the side the project edits, so a delta project adds it to the record's delta
  // and leaves the base options alone. On a refusal the record is not marked as modified, and the
  // panel is told so by the return value.
  hooks.take = [this](const std::wstring& entry) {
    const std::wstring id = ShownId();
    std::wstring error;
    if (!Doc().ChangeRecord(id, Doc().GetProjectMode(), SRC_CHANGE_ADD_OPTION, entry, false, &error)) {
      if (!error.empty()) warn(error, GetFrame());
      return OptionTake::Refused;
    }
    setModified(id);
    return OptionTake::Taken;
  };
  hooks.giveUp = [this](const std::wstring& entry) {
    const std::wstring id = ShownId();
    Doc().ChangeRecord(id, Doc().GetProjectMode(), SRC_CHANGE_REMOVE_OPTION, entry);
    setModified(id);
    return OptionGiveUp::Removed;
  };
  hooks.warn = [this](const CompileOptionRefusal& r) {
    ShowMessageBox(r.text, r.caption, wxOK | (r.caption == L"Confirm" ? wxICON_INFORMATION : wxICON_WARNING),
                   GetFrame());
  };
  // Has to follow the creation of the option page, since Parts hands over plain pointers to its
  // six controls. Their parent window owns them, not the panel.
  options_ = std::make_unique<CompileOptionPanel>(
      IsTheme() ? CompileOptionHost::Theme : CompileOptionHost::Vdf,
      CompileOptionPanel::Parts{available_, assigned_, assign_, unassign_, description_, result_}, std::move(hooks));
  tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CSourceFormView::onLeftTab, this);
  // Bound to the notebook because the lists do not exist yet; they are created later as its
  // children, and their command events travel up to it.
  BindRecordListCommands(*tabs_, this,
                         {{EVT_DELTALIST_BUILD_ONE, [this](const std::wstring& n) { OnDeltaListBuildOne(n); }}});
  tabs_->Bind(EVT_TREELIST_DROP, &CSourceFormView::onDrop, this);
}

// Runs the first fill once, at the first update that finds a loaded document. An update that comes
// before the node path is set does nothing, and later ones are ignored.
void CSourceFormView::OnUpdate(wxView*, wxObject*) {
  if (!initialised_ && GetDocument() != nullptr && !Doc().NodePath().empty()) initialUpdate();
}

// The flag is set first, so an update raised during the fill can't start a second one. sorted_ has
// to be known before initRecordLists, which passes it to each new list, and the timer starts last,
// when the page is complete.
void CSourceFormView::initialUpdate() {
  initialised_ = true;
  sorted_ = !IsTheme();
  initRecordLists();
  EnableRecordControls(false);
  ClearRecordDisplay();
  tooltip_ = new CAPToolTip;
  tooltip_->AddTool(filter_, kFilterTip);
  // initRecordLists selects the Active tab of a delta project with ChangeSelection, which sends no
  // page event. onLeftTab therefore does not run, and the focused list has to be set by hand.
  focusList_ = Doc().GetProjectMode() == Side::Delta ? LIST_ACTIVE : LIST_BASE;
  if (Doc().IsPavoMode()) sourceLabel_->SetLabel("PAVO Studio Project File:");
  if (IsTheme()) Solution_GetActiveTheme(formRootNode(), activeTheme_);
  panel_->Layout();
  // One tick a second, handled by MonitorTick.
  monitor_.Start(1000);
}

namespace {
// Indexed by the same number as lists_, so the order has to follow LIST_BASE, LIST_DELTA,
// LIST_ACTIVE.
constexpr Side kListKinds[3] = {Side::Base, Side::Delta, Side::Active};
}  // namespace

// Asks the model and fills the list in one go on the UI thread. A list that the project does not
// have is skipped before the model is asked, so callers may loop over all three numbers.
void CSourceFormView::fillList(int which, const std::wstring& filter) {
  if (lists_[which] == nullptr) return;
  std::vector<SourceListEntry> entries;
  Doc().ListRecords(kListKinds[which], filter, entries);
  fillListEntries(which, entries);
}

// Second half of a fill, kept apart so that OnSubmitFilter can compute the entries in a worker and
// call this on the UI thread. The records passed to LoadItems carry only name and state, so the
// modified marks are read from the model again and set afterwards.
void CSourceFormView::fillListEntries(int which, const std::vector<SourceListEntry>& entries) {
  CDeltaTreeList* list = lists_[which];
  if (list == nullptr) return;
  std::vector<DeltaListRecord> records;
  for (const SourceListEntry& e : entries) records.push_back({e.name, static_cast<std::uint32_t>(e.state)});
  list->ResetList();
  list->SetSort(sorted_);
  list->LoadItems(records);
  for (const SourceListEntry& e : entries) {
    if (Doc().IsRecordModified(CSourceRecordDoc::IdOfEntry(e.name))) {
      list->SetItemModified(CSourceRecordDoc::IdOfEntry(e.name), true);
    }
  }
}

// Creates the lists once; a notebook that already has pages is left alone. The pages are added in
// the order of the list numbers because the tab index is used as an index into lists_. A base
// project gets the "Default" page only, and its delta and active pointers stay null.
void CSourceFormView::initRecordLists() {
  if (tabs_->GetPageCount() != 0) return;
  const bool delta = Doc().GetProjectMode() == Side::Delta;
  auto make = [this](int mode) {
    auto* list = new CDeltaTreeList(tabs_);
    list->SetTitle(ListTitle());
    list->SetListMode(mode);
    list->SetSort(sorted_);
    list->SetOwnerNodePath(Doc().NodePath());
    list->SetStudioFlag(Doc().IsPavoMode());
    return list;
  };
  lists_[LIST_BASE] = make(delta ? REC_MODE_BASE_OF_DELTA : REC_MODE_BASE);
  tabs_->AddPage(lists_[LIST_BASE], "Default");
  fillList(LIST_BASE, {});
  if (delta) {
    lists_[LIST_DELTA] = make(REC_MODE_DELTA);
    tabs_->AddPage(lists_[LIST_DELTA], GroupOfNodePath(Doc().NodePath()));
    fillList(LIST_DELTA, {});
    lists_[LIST_ACTIVE] = make(REC_MODE_ACTIVE);
    tabs_->AddPage(lists_[LIST_ACTIVE], "Active");
    fillList(LIST_ACTIVE, {});
    tabs_->ChangeSelection(LIST_ACTIVE);
  }
}

// Uses the filter last submitted, not what stands in the box now: text typed without Submit or
// Enter has no effect on a reload.
void CSourceFormView::ReloadRecordLists() {
  for (int i = 0; i < 3; ++i) fillList(i, filterText_);
}

void CSourceFormView::ApplyFilter() { ReloadRecordLists(); }

void CSourceFormView::OnSubmitFilter() {
  filterText_ = formText(filter_);
  // The commit comes before the clearing, because it needs the ID and the text that
  // ClearRecordDisplay empties.
  CommitSourceText();
  ClearRecordDisplay();
  EnableRecordControls(false);
  // The worker only computes the lists; they are filled here on the UI
  // thread, since wx allows no widget call from a worker.
  std::array<std::vector<SourceListEntry>, 3> found;
  std::array<bool, 3> wanted{};
  // The null tests are made here and handed over as a copy, so the worker does not touch the list
  // pointers.
  for (int i = 0; i < 3; ++i) wanted[static_cast<std::size_t>(i)] = lists_[static_cast<std::size_t>(i)] != nullptr;
  ProgressParam param;
  param.title = L"Searching...";
  param.hideCancel = true;
  param.spin = true;
  const CSourceRecordDoc& doc = Doc();
  const std::wstring filter = filterText_;
  // doc and found are captured by reference. Both outlive the worker's use of them only because
  // ShowModal keeps this function from returning, so the window must stay modal. wanted and filter
  // are copies.
  CProgressWindow win(GetFrame(), param, [&doc, &found, wanted, filter](ProgressThreadParam* p) {
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
      // ListRecords stands before `&& ok`, so it runs even after an earlier failure. If the base
      // list fails and the other two succeed, those two are still computed, ok stays false and the
      // worker returns -1.
      if (wanted[static_cast<std::size_t>(i)]) ok = doc.ListRecords(kListKinds[i], filter, found[static_cast<std::size_t>(i)]) && ok;
    }
    if (p->progress != nullptr) p->progress->postDone(ok ? 1 : 0);
    return ok ? 0 : -1;
  });
  win.ShowModal();
  for (int i = 0; i < 3; ++i) fillListEntries(i, found[static_cast<std::size_t>(i)]);
}

// Null when the focus is not on a list, as after a click into the code page, and also when the
// project lacks that list. Callers have to test for it.
CDeltaTreeList* CSourceFormView::focusedList() const {
  return focusList_ >= 0 && focusList_ < 3 ? lists_[focusList_] : nullptr;
}

// Tells which side of a record the page shows, from the project mode, the open tab and the
// record's state. In a delta project a record in state SRC_STATE_DELTA_ON_BASE gives Side::Delta
// under the Active tab but Side::Base under Default. No value means nothing to show: an unknown
// record, or off the Default tab a state without a side, such as a disabled base.
std::optional<Side> CSourceFormView::GetEditSide(const std::wstring& id) const {
  const int tab = tabs_->GetSelection();
  const int state = Doc().GetRecordState(id);
  // A delta project edits the delta side; base records are shown for reference.
  if (Doc().GetProjectMode() == Side::Base || tab == LIST_BASE) {
    if (state == SRC_STATE_UNKNOWN) return std::nullopt;
    return Side::Base;
  }
  switch (state) {
    case SRC_STATE_BASE: return Side::Base;
    case SRC_STATE_DELTA_ON_BASE:
    case SRC_STATE_PURE_DELTA: return Side::Delta;
    default: return std::nullopt;
  }
}

// Sets the common state of the record controls. OnDeltaListSelChange calls it first and then takes
// single rights back, so a later call with true would undo those exceptions. The code page is
// locked through its read-only flag and can still be scrolled and copied from.
void CSourceFormView::EnableRecordControls(bool enable) {
  for (wxWindow* w : {static_cast<wxWindow*>(rename_), static_cast<wxWindow*>(browseSource_),
                      static_cast<wxWindow*>(browseHeader_), static_cast<wxWindow*>(openFile_),
                      static_cast<wxWindow*>(assign_), static_cast<wxWindow*>(unassign_)}) {
    w->Enable(enable);
  }
  if (idEnum_ != nullptr) idEnum_->Enable(enable);
  if (browser_ != nullptr) browser_->Enable(enable);
  if (code_ != nullptr) code_->SetReadOnly(!enable);
}

// Empties the page without storing anything, so a caller that wants to keep edited text has to
// call CommitSourceText first. ChangeValue sends no text event, and loading_ keeps the code page's
// handler from marking the record as modified.
void CSourceFormView::ClearRecordDisplay() {
  id_->ChangeValue(wxEmptyString);
  source_->ChangeValue(wxEmptyString);
  header_->ChangeValue(wxEmptyString);
  if (code_ != nullptr) {
    loading_ = true;
    const bool ro = code_->GetReadOnly();
    // A read-only editor ignores changes made by the program too, so the lock is lifted for the
    // clearing and put back to what it was. The emptied undo buffer keeps Undo from bringing back
    // the previous record's text, and the save point makes GetModify report false.
    code_->SetReadOnly(false);
    code_->ClearAll();
    code_->EmptyUndoBuffer();
    code_->SetSavePoint();
    code_->SetReadOnly(ro);
    loading_ = false;
  }
  options_->ClearLists();
  result_->ChangeValue(wxEmptyString);
  description_->ChangeValue(wxEmptyString);
}

// Fills the page for the clicked entry. The steps build on each other: commit the old text, find
// the side, set the fields, enable the controls, fill options and text, and at the end narrow the
// rights for special records. It returns false with an emptied page when the entry has no side
// here or the model does not know it.
bool CSourceFormView::OnDeltaListSelChange(const std::wstring& name) {
  const std::wstring id = CSourceRecordDoc::IdOfEntry(name);
  if (id.empty()) return false;
  const std::wstring shown = ShownId();
  // The shown record's edited text is kept before the page is filled again,
  // also when the click is on that record itself (the page reloads it).
  if (!shown.empty()) {
    // Text is kept only for a record that could be edited: in a base project any, in a delta
    // project one with a delta side viewed outside the Default tab. A base record shown there for
    // reference is skipped.
    if (Doc().GetProjectMode() == Side::Base ||
        (tabs_->GetSelection() != LIST_BASE && Doc().GetRecordState(shown) != SRC_STATE_BASE)) {
      CommitSourceText();
    }
  }
  focusList_ = tabs_->GetSelection();
  const std::optional<Side> side = GetEditSide(id);
  SourceDocRecord rec;
  if (!side || !Doc().GetRecord(id, rec)) {
    EnableRecordControls(false);
    ClearRecordDisplay();
    return false;
  }
  if (Doc().IsPavoMode()) {
    sourceLabel_->SetLabel(rec.parent.empty() ? "PAVO Studio Project File:" : "PAVO Studio Dorlet File:");
  }
  id_->ChangeValue(id);
  if (side == Side::Base) {
    source_->ChangeValue(rec.baseFile);
    header_->ChangeValue(rec.baseHeader);
    // The theme view shows the active theme's record over a base record.
    SourceDocRecord other;
    std::vector<std::wstring> overridden;
    if (OverrideOptions(id, side, overridden, &other) && !other.id.empty()) {
      source_->ChangeValue(other.deltaFile);
      header_->ChangeValue(other.deltaHeader);
    }
    // In a delta project a base record can be looked at but not changed.
    EnableRecordControls(Doc().GetProjectMode() == Side::Base);
  } else {
    source_->ChangeValue(rec.deltaFile);
    header_->ChangeValue(rec.deltaHeader);
    EnableRecordControls(true);
    if (Doc().GetRecordState(id) == SRC_STATE_DELTA_ON_BASE) {
      // A delta over a base shares the base's ID and header, which OnDeltaListAddDeltaOnBase
      // passes as presets, so these two stay locked while the source file can still be changed.
      rename_->Enable(false);
      browseHeader_->Enable(false);
    }
  }
  FillOptionLists(id);
  const bool textShown = ShowSourceText();
  // PreviewStep works on the source path and the editor's text, so it has to wait until both are
  // filled. It runs only if the preview page is open; otherwise onRightTab starts it when the user
  // turns to that page.
  if (side == Side::Base && textShown && rightTabs_->GetSelection() == PAGE_PREVIEW && browser_ != nullptr) PreviewStep();
  // In studio mode a record with a parent (a Dorlet) has editable text but locked fields, while a
  // project record's text is read-only. This must stand after EnableRecordControls and
  // ShowSourceText: the first sets the read-only flag itself, and the second puts back the flag it
  // found.
  if (Doc().IsPavoMode() && !IsTheme()) {
    const bool dorlet = !rec.parent.empty();
    if (dorlet) EnableRecordControls(false);
    if (code_ != nullptr) code_->SetReadOnly(!dorlet);
  }
  // EnableRecordControls(true) has switched both arrows on; a freshly filled option page starts
  // with them off.
  assign_->Enable(false);
  unassign_->Enable(false);
  options_->ShowResult();
  return true;
}

bool CSourceFormView::SelectAndShow(const std::wstring& id) {
  // GetSelection gives -1 when the notebook has no page selected; max turns that into 0, the base
  // list, instead of an index in front of the array.
  CDeltaTreeList* list = lists_[std::max(0, tabs_->GetSelection())];
  if (list == nullptr || !list->SelectItem(id)) return false;
  return OnDeltaListSelChange(id);
}

// Loads the shown record's text into the code page, replacing what is there. A given ID is a
// condition: if it names another record than the shown one there is nothing to refresh, and the
// answer is true. The monitor uses this to reload just the record on screen. Otherwise the result
// says whether a text was found; the editor is emptied if not.
bool CSourceFormView::ShowSourceText(const std::wstring& id) {
  const std::wstring shown = ShownId();
  if (!id.empty() && !plat::equalsNoCase(id, shown)) return true;
  const std::optional<Side> side = shown.empty() ? std::nullopt : GetEditSide(shown);
  std::string bytes;
  const bool got =
      side && Doc().LoadText(shown, *side, bytes, Doc().GetProjectMode() == Side::Delta && side == Side::Base);
  // Themes have no code page, so for them only the result of the load counts.
  if (code_ == nullptr) return got;
  loading_ = true;
  const bool ro = code_->GetReadOnly();
  code_->SetReadOnly(false);
  code_->ClearAll();
  // The length is passed along, so the bytes go in unconverted and a zero byte does not cut the
  // text short.
  if (got && !bytes.empty()) code_->AddTextRaw(bytes.data(), static_cast<int>(bytes.size()));
  code_->EmptyUndoBuffer();
  code_->SetSavePoint();
  code_->SetReadOnly(ro);
  loading_ = false;
  return got;
}

// Moves the editor's text into the model, not to disk. It does nothing without a shown record, on
// a locked page or when nothing was edited since the last save point. As it sets a new save point
// itself, calling it twice in a row stores the text once, so handlers may call it freely before
// they change the display.
void CSourceFormView::CommitSourceText() {
  if (code_ == nullptr) return;
  const std::wstring id = ShownId();
  // Only an edited text is kept (a text shown unchanged stays with its file).
  if (id.empty() || code_->GetReadOnly() || !code_->GetModify()) return;
  const wxCharBuffer raw = code_->GetTextRaw();
  const std::string bytes(raw.data() == nullptr ? "" : raw.data(), static_cast<std::size_t>(code_->GetLength()));
  if (const std::optional<Side> side = Doc().GetTextSide(id)) Doc().StoreText(id, *side, bytes);
  code_->SetSavePoint();
}

void CSourceFormView::ClearModifiedMarks() {
  for (CDeltaTreeList* list : lists_) {
    if (list != nullptr) list->ClearModified();
  }
}

void CSourceFormView::MarkRecordModified(const std::wstring& id, bool modified) {
  for (CDeltaTreeList* list : lists_) {
    if (list != nullptr) list->SetItemModified(id, modified);
  }
}

// Marks the document and the record's entry in each existing list. An empty ID marks the document
// alone.
void CSourceFormView::setModified(const std::wstring& id) {
  GetDocument()->Modify(true);
  if (!id.empty()) MarkRecordModified(id);
}

// Outside studio mode the callers' own list changes are enough. The mark is set after the reload,
// because fillListEntries builds the rows anew and restores only the marks the model knows of.
void CSourceFormView::refreshInStudioMode(const std::wstring& id) {
  if (!Doc().IsPavoMode()) return;
  ReloadRecordLists();
  MarkRecordModified(id);
}

// ---- record commands ----------------------------------------------------------------------------

bool CSourceFormView::runNewRecordDialog(const std::wstring& presetId, const std::wstring& presetHeader,
                                         SourceDocRecord& out, Side side, MadeByDialog* made) {
  CVKTNewRecordDlg dlg(nullptr, Doc(), presetId, presetHeader);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return false;
  // A caller that passes `made` takes over the copies and the record of what was created, and has
  // to remove or hand them on. For the others the created entries are removed right here, so that
  // none is left without an owner.
  if (made != nullptr) {
    made->copies = dlg.MadeCopies();
    made->made = dlg.HandOverMade();
  } else {
    plat::removeCreated(dlg.HandOverMade());
  }
  // The dialog yields one source file and one header. `side` decides which pair of fields they go
  // to; the other pair stays empty.
  out = SourceDocRecord{};
  out.id = dlg.GetID();
  (side == Side::Base ? out.baseFile : out.deltaFile) = dlg.GetFile();
  (side == Side::Base ? out.baseHeader : out.deltaHeader) = dlg.GetHeader();
  return true;
}

// Adds a base record at the anchor. As in the other commands, a cancelled dialog counts as handled
// and returns true, while false stands for a change the model refused. The lists are touched only
// after AddRecord has succeeded.
bool CSourceFormView::OnDeltaListAdd(const std::wstring& anchor) {
  if (GetDocument()->IsModified()) CommitSourceText();
  SourceDocRecord rec;
  if (!runNewRecordDialog({}, {}, rec, Side::Base)) return true;
  const std::wstring at = CSourceRecordDoc::IdOfEntry(anchor);
  if (std::wstring error; !Doc().AddRecord(at, Side::Base, rec, &error)) {
    if (!error.empty()) warn(error, GetFrame());
    return false;
  }
  // Theme records stand in the folder of their theme.
  const wxString anchorPath = IsTheme() ? wxString(Doc().ThemeName() + L"\\" + at) : wxString(anchor);
  // In a theme named Blue with anchor 12 the path is "Blue\12"; a VDF list gets the clicked entry
  // as it came.
  lists_[LIST_BASE]->AddItem(rec.id, anchorPath, true);
  lists_[LIST_BASE]->SetItemState(rec.id, SRC_STATE_BASE);
  lists_[LIST_BASE]->SelectItem(rec.id);
  setModified(rec.id);
  refreshInStudioMode(rec.id);
  return true;
}

// Makes a customization of an existing base record, so the dialog gets its ID and header as
// presets. The files the dialog created belong to this method until NoteMadeCopies passes them to
// the model. If AddRecord refuses before that, they are removed here, or they would stay on disk
// without a record.
bool CSourceFormView::OnDeltaListAddDeltaOnBase(const std::wstring& name) {
  const std::wstring id = CSourceRecordDoc::IdOfEntry(name);
  if (GetDocument()->IsModified()) CommitSourceText();
  SourceDocRecord base;
  if (!Doc().GetRecord(id, base)) return false;
  SourceDocRecord rec;
  MadeByDialog made;
  if (!runNewRecordDialog(id, base.baseHeader, rec, Side::Delta, &made)) return true;
  rec.id = id;
  if (std::wstring error; !Doc().AddRecord(id, Side::Delta, rec, &error)) {
    plat::removeCreated(made.made);
    if (!error.empty()) warn(error, GetFrame());
    return false;
  }
  // The copy is the customization's until a save takes it or it is refused.
  Doc().NoteMadeCopies(made.copies, made.made);
  // The position in the Delta list is derived from the Active list, which holds base and delta
  // records together: the new item goes next to the delta item that precedes it there. An empty
  // answer means there is none, and the flag passed to AddItem is then false.
  const wxString prev = lists_[LIST_ACTIVE]->GetPrevDeltaItemName(id);
  lists_[LIST_DELTA]->AddItem(id, prev, !prev.empty());
  lists_[LIST_DELTA]->SetItemState(id, SRC_STATE_DELTA_ON_BASE);
  lists_[LIST_ACTIVE]->SetItemState(id, SRC_STATE_DELTA_ON_BASE);
  for (CDeltaTreeList* list : lists_) list->SelectItem(id);
  OnDeltaListSelChange(id);
  setModified(id);
  refreshInStudioMode(id);
  return true;
}

// Adds a record that exists on the delta side alone. It enters two lists: Active directly at its
// anchor, and Delta at the previous delta item, since the anchor may be a plain base record that
// the Delta list does not hold. The base list stays as it is.
bool CSourceFormView::OnDeltaListAddDeltaPure(const std::wstring& anchorName) {
  const std::wstring anchor = CSourceRecordDoc::IdOfEntry(anchorName);
  if (GetDocument()->IsModified()) CommitSourceText();
  SourceDocRecord rec;
  if (!runNewRecordDialog({}, {}, rec, Side::Delta)) return true;
  if (std::wstring error; !Doc().AddRecord(anchor, Side::Delta, rec, &error)) {
    if (!error.empty()) warn(error, GetFrame());
    return false;
  }
  const wxString prev = lists_[LIST_ACTIVE]->GetPrevDeltaItemName(anchor);
  lists_[LIST_DELTA]->AddItem(rec.id, prev, !prev.empty());
  lists_[LIST_DELTA]->SetItemState(rec.id, SRC_STATE_PURE_DELTA);
  lists_[LIST_ACTIVE]->AddItem(rec.id, anchor, true);
  lists_[LIST_ACTIVE]->SetItemState(rec.id, SRC_STATE_PURE_DELTA);
  lists_[LIST_DELTA]->SelectItem(rec.id);
  lists_[LIST_ACTIVE]->SelectItem(rec.id);
  setModified(rec.id);
  refreshInStudioMode(rec.id);
  return true;
}

// Reduces the selection to the records this project may change. In a base project these are all
// selected ones. In a delta project the state in the Active list decides: of three records with
// the states base, delta on base and pure delta, the last two are returned. The result may be
// empty, and both callers warn then.
std::vector<std::wstring> CSourceFormView::candidatesOf(CDeltaTreeList* list) const {
  std::list<std::wstring> selected;
  list->GetSelectedItems(selected, IsTheme() || !Doc().IsPavoMode());
  std::vector<std::wstring> out;
  for (const std::wstring& name : selected) {
    const std::wstring id = CSourceRecordDoc::IdOfEntry(name);
    if (Doc().GetProjectMode() == Side::Base) {
      out.push_back(id);
      continue;
    }
    const int state = lists_[LIST_ACTIVE]->GetItemState(id);
    if (state == SRC_STATE_DELTA_ON_BASE || state == SRC_STATE_PURE_DELTA) out.push_back(id);
  }
  return out;
}

// Deletes the selected records after a question. The refusals come before it: a Dorlet on display,
// a selection with nothing to delete, and base records that are still customized. Answering No
// returns true, as nothing went wrong.
bool CSourceFormView::OnDeltaListDelete() {
  CDeltaTreeList* list = focusedList();
  if (list == nullptr) return false;
  const std::wstring shown = ShownId();
  if (Doc().IsPavoMode() && !shown.empty()) {
    SourceDocRecord rec;
    if (Doc().GetRecord(shown, rec) && !rec.parent.empty()) {
      warn("You can not delete PAVO Studio Dorlet file!", GetFrame());
      return false;
    }
  }
  const std::vector<std::wstring> ids = candidatesOf(list);
  if (ids.empty()) {
    warn("No valid ID to delete!", GetFrame());
    return false;
  }
  // Base records a customer project customizes stay, and so does the list.
  if (Doc().GetProjectMode() == Side::Base && !MayDeleteBaseRecords(Doc().NodePath(), checkedList(), ids)) return false;
  const wxString question = IsTheme() ? wxString::Format("Delete %d them(s)?", static_cast<int>(ids.size()))
                                      : wxString::Format("Delete %d ?", static_cast<int>(ids.size()));
  if (!askYesNo(question, GetFrame())) return true;
  wxString next;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::wstring& id = ids[i];
    // The successor has to be read while the last record is still in the list. With the selection
    // 3, 4, 5 it is asked for just before 5 goes, when 3 and 4 have been dealt with.
    if (i + 1 == ids.size()) next = list->GetNextItemName(id, false);
    if (Doc().GetProjectMode() == Side::Base) {
      if (!Doc().DeleteRecord(id, Side::Base)) continue;
      lists_[LIST_BASE]->DeleteItem(id);
    } else {
      // A record the model does not delete is skipped, so its rows stay and the lists keep
      // matching the model.
      if (!Doc().DeleteRecord(id, Side::Delta)) continue;
      lists_[LIST_DELTA]->DeleteItem(id);
      // Without its delta a record falls back to its base, if it has one: the row in the Active
      // list stays and changes its state. A pure delta has nothing below it and its row goes.
      if (lists_[LIST_BASE]->FindItem(id, true).IsOk()) {
        lists_[LIST_ACTIVE]->SetItemState(id, SRC_STATE_BASE);
      } else {
        lists_[LIST_ACTIVE]->DeleteItem(id);
      }
    }
  }
  // The successor may be empty or a row that is no record, so it is selected only if the model
  // finds it. Otherwise the page is emptied, because the record it shows may just have been
  // deleted.
  if (!next.empty() && Doc().Find(next.ToStdWstring()) != nullptr) {
    for (CDeltaTreeList* l : lists_) {
      if (l != nullptr) l->SelectItem(next);
    }
    OnDeltaListSelChange(next.ToStdWstring());
  } else {
    EnableRecordControls(false);
    ClearRecordDisplay();
  }
  GetDocument()->Modify(true);
  if (Doc().IsPavoMode()) ReloadRecordLists();
  return true;
}

// Shared end of disabling and enabling a base. If the record is on display its side has just
// changed, so the page is emptied rather than left showing fields that no longer apply.
void CSourceFormView::baseSwitched(const std::wstring& id) {
  if (ShownId() == id) {
    EnableRecordControls(false);
    ClearRecordDisplay();
  }
  setModified(id);
}

bool CSourceFormView::OnDeltaListDisableBase(const std::wstring& name) {
  const std::wstring id = CSourceRecordDoc::IdOfEntry(name);
  if (!askYesNo(wxString::Format("Disable Base: %s ?", id), GetFrame())) return true;
  if (Doc().GetProjectMode() != Side::Delta || !Doc().DisableBase(id)) return false;
  // A disabled base moves from the Active to the Delta list, where its row remains as the place to
  // enable it again; the Default list keeps it throughout.
  lists_[LIST_DELTA]->AddItem(id, wxEmptyString, true);
  lists_[LIST_DELTA]->SetItemState(id, SRC_STATE_DISABLED);
  lists_[LIST_ACTIVE]->DeleteItem(id);
  baseSwitched(id);
  return true;
}

bool CSourceFormView::OnDeltaListEnableBase(const std::wstring& name) {
  const std::wstring id = CSourceRecordDoc::IdOfEntry(name);
  if (!askYesNo(wxString::Format("Enable Base: %s ?", id), GetFrame())) return true;
  if (Doc().GetProjectMode() != Side::Delta || !Doc().EnableBase(id)) return false;
  // The row left the Active list when the base was disabled, so its old neighbour is looked up in
  // the base list.
  const wxString prev = lists_[LIST_BASE]->GetPrevItemName(id);
  lists_[LIST_ACTIVE]->AddItem(id, prev, !prev.empty());
  lists_[LIST_ACTIVE]->SetItemState(id, SRC_STATE_BASE);
  lists_[LIST_DELTA]->DeleteItem(id);
  baseSwitched(id);
  return true;
}

// Reads the records again from the solution tree. The model is emptied first, so changes that were
// not saved are lost; the VDF editor offers a save before that. The lists are refilled with the
// current filter, and the page is cleared since its record may be gone.
bool CSourceFormView::OnDeltaListScan() {
  if (!IsTheme() && askYesNo("Save VDF first?", GetFrame())) GetDocument()->DoFileSave();
  Doc().ClearRecords();
  Doc().LoadRecords(formRootNode());
  if (!IsTheme()) GetDocument()->Modify(false);
  ApplyFilter();
  EnableRecordControls(false);
  ClearRecordDisplay();
  return true;
}

bool CSourceFormView::OnDeltaListBuildOne(const std::wstring& name) {
  return GetDocument()->BuildOne(CSourceRecordDoc::IdOfEntry(name));
}

// Names the list for the checks before a delete or rename of base records: the theme's name in a
// theme document, empty for VDF.
std::wstring CSourceFormView::checkedList() const { return Doc().IsTheme() ? Doc().ThemeName() : std::wstring(); }

bool CSourceFormView::OnRename() {
  const std::wstring oldId = ShownId();
  if (oldId.empty()) return false;
  // A base record a customer project customizes keeps its ID: its
  // customize record names it. Nothing is asked and nothing changes.
  if (Doc().GetProjectMode() == Side::Base && !MayRenameBaseRecord(Doc().NodePath(), checkedList(), oldId))
    return false;
  wxString result;
  CInputDlg dlg(GetFrame(), IdCaption(), oldId, &result, 255, false, false, true);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return true;
  const std::wstring newId = result.ToStdWstring();
  // An empty or unchanged name ends the command as handled, without marking anything as modified.
  if (newId.empty() || newId == oldId) return true;
  std::wstring error;
  if (!Doc().ChangeRecord(oldId, Doc().GetProjectMode(), SRC_CHANGE_RENAME, newId, false, &error)) {
    if (!error.empty()) warn(error, GetFrame());
    return false;
  }
  id_->ChangeValue(newId);
  lists_[LIST_BASE]->RenameItem(oldId, newId);
  lists_[LIST_BASE]->SetItemState(newId, SRC_STATE_BASE);
  for (int i : {LIST_DELTA, LIST_ACTIVE}) {
    if (lists_[i] == nullptr) continue;
    // The state is read under the old ID and set again under the new one, so it has to be fetched
    // before RenameItem.
    const int state = lists_[i]->GetItemState(oldId);
    lists_[i]->RenameItem(oldId, newId);
    lists_[i]->SetItemState(newId, state);
  }
  setModified(newId);
  refreshInStudioMode(newId);
  return true;
}

// Gives the shown record another source file. A theme takes the chosen path as it is. With a base
// resource folder, or for a pure delta, the file must lie inside that folder. A delta over a base
// keeps its path: the chosen file is copied over the delta file instead. ChangeRecord comes after
// these checks, so a refusal or a failed copy leaves the record as it was.
bool CSourceFormView::OnBrowseSourceFile() {
  const std::wstring id = ShownId();
  if (id.empty()) return false;
  const wxString filter = IsTheme() ? "RS Files (*.rs)|*.rs"
                          : Doc().IsPavoMode() ? "PAVO Stduio Project Files (*.pavoproj)|*.pavoproj"
                                               : "VDF Files (*.vdf)|*.vdf";
  wxString chosen = ChooseFile(GetFrame(), "Open", filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST, source_->GetValue());
  if (chosen.empty()) return true;
  std::wstring path = plat::toNativeSeparators(chosen.ToStdWstring());
  if (!IsTheme()) {
    std::wstring folder;
    Side kind = Side::Base;
    if (!GlobalResourceFolder(formRootNode(), std::nullopt, true, folder, &kind)) return false;
    const int state = Doc().GetRecordState(id);
    if (kind == Side::Base || state == SRC_STATE_PURE_DELTA) {
      if (!IsInFolderNoCase(folder, path)) {
        warn(wxString(vkt::wformat(L"It is not the correct resource folder, please select a valid path in the "
                                   L"following folder:\n\n%s",
                                   folder)),
             GetFrame());
        return false;
      }
    } else {
      SourceDocRecord rec;
      Doc().GetRecord(id, rec);
      const std::wstring target = plat::toNativeSeparators(rec.deltaFile);
      // No copy is needed if the record has no delta path yet or the user picked the delta file
      // itself; copying a file onto itself is avoided this way.
      if (!target.empty() && !plat::isSamePath(path, target)) {
        // Overwriting the delta file asks first; a failed copy changes nothing.
        if (!askYesNo(wxString(vkt::wformat(L"Copy the file user selected:\n\n%s\n\nTo the path on delta:\n\n%s",
                                            path, target)),
                      GetFrame())) {
          return true;
        }
        // Cuts the file name off to get the folder: "/p/delta/a.vdf" gives "/p/delta". The folder
        // may not exist yet, and the copy needs it.
        plat::createDirectories(target.substr(0, target.rfind(L'/')));
        if (!plat::copyFile(path, target, true)) {
          warn(wxString(vkt::wformat(L"Can not copy the file to:\n\n%s", target)), GetFrame());
          return false;
        }
        // From here on the record is given its own delta path, not the path of the file picked;
        // only the content behind it has changed.
        path = target;
      }
    }
  }
  std::wstring error;
  if (!Doc().ChangeRecord(id, Doc().GetProjectMode(), SRC_CHANGE_FILE, path, false, &error)) {
    if (!error.empty()) warn(error, GetFrame());
    return false;
  }
  source_->ChangeValue(path);
  ShowSourceText();
  setModified(id);
  return true;
}

// Works like the source file's button but without a folder check or a copy: the header may lie
// anywhere, and the path is stored as chosen.
bool CSourceFormView::OnBrowseHeaderFile() {
  const std::wstring id = ShownId();
  if (id.empty()) return false;
  const wxString chosen = ChooseFile(GetFrame(), "Open", "Header Files (*.h)|*.h", wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                                     header_->GetValue());
  if (chosen.empty()) return true;
  std::wstring error;
  if (!Doc().ChangeRecord(id, Doc().GetProjectMode(), SRC_CHANGE_HEADER, chosen.ToStdWstring(), false, &error)) {
    if (!error.empty()) warn(error, GetFrame());
    return false;
  }
  header_->ChangeValue(chosen);
  setModified(id);
  return true;
}

void CSourceFormView::OnOpenHeaderFile() {
  const std::wstring file = plat::toNativeSeparators(formText(header_));
  if (file.empty()) return;
  // As a report that does not open: the pane names the file and says why.
  if (const std::wstring why = OpenFileWithOpener(file); !why.empty()) {
    if (CMSFrame* pane = GetMessageWnd()) pane->AppendText(CannotOpenText(file, why) + L"\r\n", true);
  }
}

// Moves a record to the place of another one. In a delta project this works in the Active tab and
// for pure deltas only, because a record with a base takes its place from the base. Dropping on
// the list's title or on the record itself is refused. A false result makes onDrop veto the event.
bool CSourceFormView::OnTreeListDrop(const wxString& source, const wxString& target) {
  CDeltaTreeList* list = lists_[LIST_BASE];
  const bool delta = Doc().GetProjectMode() == Side::Delta;
  if (delta) {
    if (tabs_->GetSelection() != LIST_ACTIVE) {
      warn("Can not drag and drop in Base and Delta", GetFrame());
      return false;
    }
    list = lists_[LIST_ACTIVE];
  }
  if (source.empty() || target.empty()) return false;
  if (target.CmpNoCase(list->GetTitle()) == 0) return false;
  const std::wstring id = CSourceRecordDoc::IdOfEntry(source.ToStdWstring());
  const std::wstring after = CSourceRecordDoc::IdOfEntry(target.ToStdWstring());
  if (delta && Doc().GetRecordState(id) != SRC_STATE_PURE_DELTA) {
    warn("Can not drag and drop the record based on Base", GetFrame());
    return false;
  }
  if (id == after) return false;
  // The move is a delete followed by an insert at the target, so the row loses its state and needs
  // SetItemState again.
  list->DeleteItem(id);
  list->AddItem(id, after, true);
  if (!delta) {
    list->SetItemState(id, SRC_STATE_BASE);
  } else {
    list->SetItemState(id, SRC_STATE_PURE_DELTA);
    // The Delta list follows second: GetPrevDeltaItemName reads the Active list, which must
    // already hold the record at its new place.
    lists_[LIST_DELTA]->DeleteItem(id);
    const wxString prev = list->GetPrevDeltaItemName(id);
    lists_[LIST_DELTA]->AddItem(id, prev, !prev.empty());
    lists_[LIST_DELTA]->SetItemState(id, SRC_STATE_PURE_DELTA);
  }
  list->SelectItem(id);
  Doc().ChangeRecord(id, Doc().GetProjectMode(), SRC_CHANGE_MOVE, after);
  setModified(id);
  return true;
}

// Puts the generated text on the clipboard. Generation comes first, so an error there leaves the
// clipboard's old content alone. Once the clipboard is open it is cleared even if the text is
// empty.
bool CSourceFormView::OnGenerateIdEnum() {
  const IdEnumResult result = GenerateIdEnum(formText(source_), plat::programDir(), IsTheme());
  if (!result.ok) {
    warn(result.error, GetFrame());
    return false;
  }
  if (!wxTheClipboard->Open()) {
    warn("Can not open the clipboard", GetFrame());
    return false;
  }
  wxTheClipboard->Clear();
  // The clipboard takes ownership of the data object, so it is not deleted here. Flush then lets
  // the text survive the end of the program, and Close must follow or other programs stay locked
  // out.
  if (!result.text.empty()) wxTheClipboard->SetData(new wxTextDataObject(result.text));
  wxTheClipboard->Flush();
  wxTheClipboard->Close();
  ShowMessageBox(IdEnumResultText(result.text), "Result", wxOK | wxICON_INFORMATION, GetFrame());
  return true;
}

// Checks the text as it stands in the editor, saved or not, and shows the preview only if it
// passes; the path tells where the record's file lies. If the check fails, its log goes to the
// message pane and the user is put back on the code page.
bool CSourceFormView::PreviewStep() {
  if (code_ == nullptr || browser_ == nullptr) return false;
  const std::wstring n = plat::toNativeSeparators(formText(source_));
  // Without a record there is no file to check beside (and none is written).
  if (ShownId().empty() || n.empty()) return false;
  const wxCharBuffer raw = code_->GetTextRaw();
  const std::string bytes(raw.data() == nullptr ? "" : raw.data(), static_cast<std::size_t>(code_->GetLength()));
  const bool pavo = Doc().IsPavoMode();
  const VdfCheckResult check = VdfCheckDtd(n, bytes, plat::programDir(), pavo);
  if (!check.box.text.empty()) ShowMessageBox(check.box.text, check.box.caption, wxOK | wxICON_ERROR, GetFrame());
  if (check.passed) {
    SourceDocRecord rec;
    const bool dorlet = Doc().GetRecord(ShownId(), rec) && !rec.parent.empty();
    browser_->Navigate(VdfPreviewTarget(n, bytes, plat::programDir(), browser_->GetPreviewFolder(), pavo, dorlet));
    return true;
  }
  if (!check.log.empty()) {
    if (CMSFrame* pane = GetMessageWnd()) {
      pane->AppendText(kVdfDtdBanner, false);
      pane->AppendText(check.log, false);
    }
  }
  // ChangeSelection sends no page event, so going back does not enter onRightTab again.
  rightTabs_->ChangeSelection(PAGE_CODE);
  warn("DTD Checking Error!\nPlease see the log in Message Window", GetFrame());
  return false;
}

// Answers only while the code page has the keyboard focus; otherwise `found` is left as the caller
// set it.
bool CSourceFormView::FindDialogText(wxString& found) const {
  if (codePage_ == nullptr || wxWindow::FindFocus() != code_) return false;
  found = codePage_->FindText();
  return true;
}

void CSourceFormView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  // An open completion list would otherwise stay on screen over the view that becomes active.
  if (!activate && codePage_ != nullptr) codePage_->CancelCompletion();
  CAPFormViewOf<CSourceDoc>::OnActivateView(activate, activeView, deactiveView);
}

void CSourceFormView::onRightTab(wxBookCtrlEvent& event) {
  event.Skip();
  // Page events travel up from child windows, so one from a notebook inside a page could arrive
  // here too.
  if (event.GetEventObject() != rightTabs_) return;
  if (codePage_ != nullptr && event.GetSelection() != PAGE_CODE) codePage_->CancelCompletion();
  // A theme has the option page alone, at index 0, so the comparison with PAGE_PREVIEW makes sense
  // only where a browser exists.
  if (browser_ == nullptr) return;
  if (event.GetSelection() == PAGE_PREVIEW) PreviewStep();
}

namespace {

// The code page as Find sees it: hits are text positions, the search starts
// at the selection (the caret) and a hit is selected and scrolled to.
class CodeFindScope : public CFindScope {
 public:
  explicit CodeFindScope(wxStyledTextCtrl* code) : code_(code) {}
  int Current() const override { return code_->GetSelectionStart(); }
  // A negative `from` starts at the edge of the text: at 0 for a search down, at the end for a
  // search up. With a hit at 10, the next search down starts one character later, so the same hit
  // is not found again; PositionAfter steps over a whole multi-byte character. A search up runs
  // from 10 back to 0, which FindText does when the second position is the smaller one. -1 means
  // no hit.
  int Next(int from, const FindQuery& query) override {
    int flags = query.matchCase ? wxSTC_FIND_MATCHCASE : 0;
    if (query.wholeWord) flags |= wxSTC_FIND_WHOLEWORD;
    const int length = code_->GetLength();
    if (query.down) {
      const int start = from < 0 ? 0 : code_->PositionAfter(from);
      if (from >= length) return -1;
      return code_->FindText(start, length, query.keyword, flags, &end_);
    }
    return code_->FindText(from < 0 ? length : from, 0, query.keyword, flags, &end_);
  }
  void Show(int hit) override {
    code_->SetSelection(hit, end_);
    code_->EnsureCaretVisible();
  }

 private:
  wxStyledTextCtrl* code_;
  // End of the last hit, written by FindText in Next and read by Show, so Show fits only the hit
  // that Next returned last.
  int end_ = 0;
};

}  // namespace

// Picks what Find searches by the place focused last: the code page or the list. A hit in a list
// is passed to OnDeltaListSelChange, so it loads the record as a click would. Null means there is
// nothing to search.
std::unique_ptr<CFindScope> CSourceFormView::FindScopeNow() {
  if (focusList_ == FOCUS_CODE && code_ != nullptr) return std::make_unique<CodeFindScope>(code_);
  CDeltaTreeList* list = focusedList();
  if (list == nullptr) return nullptr;
  return DeltaListFindScope(list, [this](const wxString& name) { OnDeltaListSelChange(name.ToStdWstring()); });
}

// ---- compile options ------------------------------------------------------------------------------

void CSourceFormView::FillOptionLists(const std::wstring& id) {
  std::vector<std::wstring> options;
  // If the project's options can't be read, the left list is shown empty instead of half filled.
  if (Project_getOptionMakList(formRootNode(), options) != VKT_SUCCESS) options.clear();
  options_->ShowAvailable(options);
  if (id.empty()) {
    options_->ShowAssigned({}, false);
    return;
  }
  // The delta side lists the base options grey, then its own.
  const std::optional<Side> side = GetEditSide(id);
  std::vector<std::wstring> base, delta;
  // Options of an overriding record take the place of the record's own base options; these are
  // read only if there is no override. The delta's options are added just for the delta side, so a
  // base view does not show them.
  if (!OverrideOptions(id, side, base, nullptr)) Doc().GetRecordCOs(id, Side::Base, base);
  if (side == Side::Delta) Doc().GetRecordCOs(id, Side::Delta, delta);
  options_->ShowAssigned(options_->Logic().MergeRows(base, delta, side == Side::Delta), side == Side::Delta);
}

// Edits the options of several records in one dialog. candidatesOf has already dropped the records
// this project may not change. In studio mode the shown record must exist in the model, and a
// single Dorlet among the shown and the selected ones stops the command before the dialog opens.
bool CSourceFormView::OnDeltaListEditCO() {
  CDeltaTreeList* list = focusedList();
  if (list == nullptr) return false;
  const std::vector<std::wstring> picked = candidatesOf(list);
  if (Doc().IsPavoMode()) {
    // A studio code file (Dorlet record) takes its options from its project
    // record and the model holds no record of it: neither the clicked record
    // nor any other of the selection may be one.
    SourceDocRecord clicked;
    if (!Doc().GetRecord(ShownId(), clicked)) return false;
    const bool dorlet =
        !clicked.parent.empty() || std::any_of(picked.begin(), picked.end(), [this](const std::wstring& id) {
          SourceDocRecord rec;
          return Doc().GetRecord(id, rec) && !rec.parent.empty();
        });
    if (dorlet) {
      warn("You can not add compile option to PAVO Studio Dorlet file!", GetFrame());
      return false;
    }
  }
  if (picked.empty()) {
    warn("No available item for multiple compile options edit!", GetFrame());
    return false;
  }
  std::vector<std::wstring> options;
  if (Project_getOptionMakList(formRootNode(), options) != VKT_SUCCESS) return false;
  const std::deque<std::wstring> ids(picked.begin(), picked.end());
  MultiCOUnitMap units;
  BuildMultiEditUnits(Doc(), options, ids,
                      [](const std::wstring& o) { return ProjectOptionComment(formRootNode(), o); },
                      units);
  CMultiCODlg dlg(nullptr);
  dlg.SetProjectMode(MultiCOModeOf(Doc().GetProjectMode()));
  dlg.SetSelectedItems(ids);
  dlg.SetOptionUnits(units);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return true;
  // The dialog's result is turned into single changes, and each is applied on its own. One the
  // model refuses is reported and skipped, and those before and after it stay in effect.
  for (const MultiEditChange& c : MultiEditChanges(Doc(), units, ids, dlg.IsKeepOriginal())) {
    std::wstring error;
    if (!Doc().ChangeRecord(c.id, Doc().GetProjectMode(), c.kind, c.option, false, &error)) {
      if (!error.empty()) warn(error, GetFrame());
      continue;
    }
    setModified(c.id);
  }
  return true;
}

// ---- monitor and events -------------------------------------------------------------------------

void CSourceFormView::MonitorTick() {
  if (asking_ || GetDocument() == nullptr) return;
  // The question box runs its own event loop, in which the timer goes on firing. Without this flag
  // a new box would open each second until the first is answered.
  asking_ = true;
  MonitorHooks hooks{[](const std::wstring& file) { return plat::modificationTime(plat::toNativeSeparators(file)); },
                     [this](const std::wstring& id, const std::wstring& file) {
                       return ShowMessageBox(MonitorQuestion(id, file), "Warning", wxYES_NO | wxICON_WARNING,
                                             GetFrame()) == wxYES;
                     },
                     [this](const std::wstring& id) { ShowSourceText(id); }};
  MonitorPass(Doc(), hooks);
  asking_ = false;
}

// Translates the tree's items into their texts for OnTreeListDrop. The veto tells the tree control
// that the drop was not carried out.
void CSourceFormView::onDrop(TreeListEvent& event) {
  auto* tree = dynamic_cast<CCusTreeListCtrl*>(event.GetEventObject());
  if (tree == nullptr || !event.dragged.IsOk() || !event.target.IsOk()) {
    event.Veto();
    return;
  }
  if (!OnTreeListDrop(tree->GetItemText(event.dragged), tree->GetItemText(event.target))) event.Veto();
}

// The page still shows the record of the tab just left, so its text is committed before the
// display is cleared. The new tab starts without a shown record, even if a row in it is selected;
// focusList_ follows so that delete, option edit and Find work on the visible list.
void CSourceFormView::onLeftTab(wxBookCtrlEvent& event) {
  event.Skip();
  CommitSourceText();
  EnableRecordControls(false);
  ClearRecordDisplay();
  const int tab = event.GetSelection();
  if (tab >= 0 && tab < 3) focusList_ = tab;
}

}  // namespace vkt::ui
