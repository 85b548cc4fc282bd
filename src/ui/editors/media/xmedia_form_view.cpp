/*
 * Runs the editor form for melody and image items: record lists in tabs, the properties of the
 * selected record, its compile options, and a sound player or a picture preview. A selection
 * passes through OnDeltaListSelChange, showRecord and showHalf into the boxes; an edit passes
 * through sendField into the document model and marks the record. The flag filling_ keeps the two
 * directions apart, so that displayed values do not count as edits. Adds and deletes change the
 * model first and then patch the lists in place, while a rescan reads the records again from the
 * solution.
 */
#include "ui/editors/media/xmedia_form_view.h"

#include <algorithm>
#include <cwctype>
#include <list>
#include <set>

#include <wx/filedlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "client/client.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/controls/text_fit.h"
#include "ui/editors/ed_panel_view.h"
#include "ui/controls/control_events.h"
#include "ui/controls/msg_list.h"
#include "ui/controls/multi_co_dlg.h"
#include "ui/editors/media/vkt_new_multi_media_dlg.h"
#include "ui/logic/lang_doc_model.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/find_scope.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

wxIMPLEMENT_ABSTRACT_CLASS(CXMediaFormView, CAPFormView);

namespace {

constexpr const wchar_t* kMediaFilterTip =
    L"Input key word to search resource.\r\nSpecial key word support:\r\n*: search modified resource";
constexpr int kButtonWidth = 60;
// The side each tab lists: "Default", the group's, "Active".
constexpr Side kTabSides[3] = {Side::Base, Side::Delta, Side::Active};

CXSolutionRoot* root() { return GetSolutionHandle(); }

// The icon follows from the exact caption, so a caption spelled otherwise, such as "error", gets
// the information icon.
long iconOf(const wxString& caption) {
  if (caption == "Error") return wxICON_ERROR;
  if (caption == "Warning") return wxICON_WARNING;
  if (caption == "Confirm") return wxICON_QUESTION;
  return wxICON_INFORMATION;
}

// Counts the parts of a backslash path from 0 and drops empty ones, so the leading backslash takes
// no index: in "\Solution\A\B" index 1 is "A". An index past the end gives an empty string.
std::wstring nodePart(const std::wstring& nodePath, std::size_t index) {
  std::vector<std::wstring> parts;
  std::wstring cur;
  for (wchar_t c : nodePath) {
    if (c == L'\\') {
      if (!cur.empty()) parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) parts.push_back(cur);
  return index < parts.size() ? parts[index] : std::wstring();
}

// Raises ASCII letters only and leaves other characters as they are, whatever the locale: "ä1b"
// becomes "ä1B".
std::wstring upper(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  return text;
}

}  // namespace

// ---- construction ---------------------------------------------------------------------------

bool CXMediaFormView::OnCreate(wxDocument* doc, long) {
  CMainFrame* main = GetMainFrame();
  if (main == nullptr) return false;
  CAPMDIFrm* frame = MakeFrame(doc, main);
  SetFrame(frame);
  buildControls(frame);
  ShowInFrame(frame);
  auto* media = dynamic_cast<CXMediaDoc*>(doc);
  if (media != nullptr) {
    // The model calls back into this view through these two hooks. Both capture this, so OnClose
    // has to clear them before the view goes.
    media->Model().onSaved = [this] {
      ClearModifiedMarks();
      ReshowSelection();
    };
    // The list of changes is not looked at: any sync request reloads the records as a whole.
    media->Model().onSyncRecords = [this](const MediaChangeList&) { return _syncRecordCMD() == VKT_SUCCESS; };
  }
  return true;
}

bool CXMediaFormView::OnClose(bool deleteWindow) {
  // A save or sync after this point would otherwise call into a closed view.
  if (CXMediaDoc* doc = GetDocument()) {
    doc->Model().onSaved = nullptr;
    doc->Model().onSyncRecords = nullptr;
  }
  player_.reset();
  delete tooltip_;
  // Set to null so that a second close would delete nothing.
  tooltip_ = nullptr;
  return CAPFormView::OnClose(deleteWindow);
}

void CXMediaFormView::buildControls(wxWindow* parent) {
  const MediaKind kind = Kind();
  const bool melody = kind == MediaKind::Melody;
  // The panel is placed by hand: its least size must be whole (see
  // MakeScrolledPanel), the frame's least and the layout's own.
  auto* frame = dynamic_cast<CAPMDIFrm*>(parent);
  wxSize least = frame != nullptr ? frame->GetLeastSize() : wxSize(1, 1);
  panel_ = MakeScrolledPanel(parent, least);
  auto id = [kind](MediaCtl role) { return MediaControlId(kind, role); };
  // Besides making the control, these helpers enter it in controls_ under its role. That is how
  // place() finds the window for a layout rectangle; a control missing there would not be
  // positioned.
  auto label = [&](MediaCtl role, const wxString& text) {
    controls_[role] = new wxStaticText(panel_, id(role), text);
  };
  auto edit = [&](MediaCtl role, long style = 0) {
    auto* e = new wxTextCtrl(panel_, id(role), wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
    controls_[role] = e;
    return e;
  };
  auto button = [&](MediaCtl role, const wxString& text) {
    auto* b = new wxButton(panel_, id(role), text);
    controls_[role] = b;
    return b;
  };
  if (!melody) {
    // The group box first, so the preview stands over it.
    controls_[MC_PREVIEW_GROUP] = new wxStaticBox(panel_, id(MC_PREVIEW_GROUP), "Preview");
  }
  controls_[MC_CO_GROUP] = new wxStaticBox(panel_, id(MC_CO_GROUP), "Compile Options");
  label(MC_FILTER_LABEL, "Filter:");
  filter_ = edit(MC_FILTER, wxTE_PROCESS_ENTER);
  auto* submit = button(MC_SUBMIT, "Submit");
  tabs_ = new wxNotebook(panel_, id(MC_TABS));
  controls_[MC_TABS] = tabs_;
  label(MC_TYPE_LABEL, "Type: ");
  type_ = new wxChoice(panel_, id(MC_TYPE));
  controls_[MC_TYPE] = type_;
  label(MC_ID_LABEL, "ID: ");
  id_ = edit(MC_ID, wxTE_READONLY);
  rename_ = button(MC_RENAME, "Rename");
  rename_->Hide();
  label(MC_FILE_LABEL, "File: ");
  file_ = edit(MC_FILE, wxTE_READONLY);
  browse_ = button(MC_BROWSE, "...");
  label(MC_TEXT_ID_LABEL, "Text ID: ");
  textId_ = new wxComboBox(panel_, id(MC_TEXT_ID), wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                           wxCB_DROPDOWN | wxCB_SORT);
  controls_[MC_TEXT_ID] = textId_;
  label(MC_DESC_LABEL, "Description:");
  desc_ = edit(MC_DESC);
  client_ = new wxCheckBox(panel_, id(MC_CLIENT), "Enable Client Mode");
  controls_[MC_CLIENT] = client_;
  play_ = button(MC_PLAY, "Play");
  label(MC_AVAIL_LABEL, "Available");
  available_ = new CGridList(panel_, id(MC_AVAIL), wxLC_REPORT | wxLC_SORT_ASCENDING);
  controls_[MC_AVAIL] = available_;
  statement_ = edit(MC_STATEMENT);
  arrow_ = button(MC_ARROW, "-->");
  assign_ = button(MC_ASSIGN, ">>");
  unassign_ = button(MC_UNASSIGN, "<<");
  label(MC_ASSIGNED_LABEL, "Assigned");
  assigned_ = new CGridList(panel_, id(MC_ASSIGNED), wxLC_REPORT | wxLC_SINGLE_SEL);
  controls_[MC_ASSIGNED] = assigned_;
  label(MC_OPT_DESC_LABEL, "Description:");
  optDesc_ = edit(MC_OPT_DESC, wxTE_READONLY);
  label(MC_RESULT_LABEL, "Assigned Result:");
  result_ = edit(MC_RESULT, wxTE_READONLY);
  // Only the image form makes these controls. Elsewhere in the class a null preview_, zoom_ or
  // convert_ means the melody form, so the tests for null must stay.
  if (!melody) {
    label(MC_CONVERT_LABEL, "Convert format:");
    convert_ = new wxChoice(panel_, id(MC_CONVERT));
    controls_[MC_CONVERT] = convert_;
    label(MC_SIZE_LABEL, "Size:");
    label(MC_SIZE, "0 x 0");
    size_ = static_cast<wxStaticText*>(controls_[MC_SIZE]);
    label(MC_ZOOM_LABEL, "Zoom:");
    zoom_ = new wxChoice(panel_, id(MC_ZOOM));
    controls_[MC_ZOOM] = zoom_;
    label(MC_PERCENT, "%");
    preview_ = new CxStatic(panel_, id(MC_PREVIEW));
    controls_[MC_PREVIEW] = preview_;
  }
  // Rows taken by taller choices and buttons push the option lists down:
  // the layout needs as much more room. The melody form's least height is
  // its layout's own.
  least_ = melody ? wxSize(least.x, std::max(least.y, MelodyLeastHeight(fieldHeight())))
                  : wxSize(least.x, least.y + MediaRowsMoved(kind, fieldHeight()));
  // least_ is the floor LayoutControls starts from. The wide preview raises the panel's least size
  // above it for a while, and growForLists can widen it for good.
  panel_->SetMinSize(least_);

  submit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSubmit(); });
  filter_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSubmit(); });
  browse_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
  play_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnPlay(); });
  client_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnClientModeClicked(); });
  // Picking an entry and typing one send different events; both lead to the same handler.
  textId_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnTextIdChanged(); });
  textId_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnTextIdChanged(); });
  desc_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnDescriptionChanged(); });
  // The option panel keeps no tie to a record of its own. These hooks tell it whether one is shown
  // and may be edited, and they write a taken or given-up option to the shown record on the
  // document's edit side.
  CompileOptionHooks hooks;
  hooks.describe = [this](const std::wstring& option) {
    std::wstring comment;
    Doc().GetCOInputComment(root(), option, comment);
    return comment;
  };
  hooks.shown = [this] { return !ShownId().empty(); };
  // A customer item's base half is shown for reference only.
  hooks.editable = [this] { return !(Doc().GetItemKind() == kMediaItemCustomer && GetEditMode(ShownId()) == Side::Base); };
  hooks.take = [this](const std::wstring& entry) {
    Doc().UpdateRecord(ShownId(), Doc().EditSide(), MEDIA_FIELD_ADD_OPTION, entry);
    setModified(ShownId());
    return OptionTake::Taken;
  };
  hooks.giveUp = [this](const std::wstring& entry) {
    Doc().UpdateRecord(ShownId(), Doc().EditSide(), MEDIA_FIELD_REMOVE_OPTION, entry);
    setModified(ShownId());
    return OptionGiveUp::Removed;
  };
  hooks.warn = [this](const CompileOptionRefusal& r) { warn(r.text, r.caption); };
  options_ = std::make_unique<CompileOptionPanel>(
      CompileOptionHost::Media,
      CompileOptionPanel::Parts{available_, assigned_, assign_, unassign_, optDesc_, result_, statement_, arrow_},
      std::move(hooks));
  if (zoom_ != nullptr) zoom_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnZoom(); });
  if (convert_ != nullptr) convert_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnConvertChanged(); });
  tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    e.Skip();
    // Adding pages in InitTabs can send this event as well; filling_ keeps it from touching the
    // form while the tabs are still being set up.
    if (filling_) return;
    ClearProperties();
    SetEditable(false);
  });
  BindRecordListCommands(*tabs_, this,
                         {{EVT_DELTALIST_ADD_MULTI, [this](const std::wstring& n) { OnDeltaListAddMulti(n); }},
                          {EVT_DELTALIST_ADD_DELTA_PURE_MULTI, [this](const std::wstring&) { OnDeltaListAddDeltaPureMulti(); }}});
  tabs_->Bind(EVT_TREELIST_DROP, &CXMediaFormView::onDrop, this);
  panel_->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    LayoutControls();
  });
}

void CXMediaFormView::OnUpdate(wxView*, wxObject*) {
  // Without a node path there is nothing to read yet. Such an early update is dropped before
  // initialised_ is set, so the first update with a path still does the full setup.
  if (GetDocument() == nullptr || Doc().NodePath().empty()) return;
  if (!initialised_) {
    initialUpdate();
    return;
  }
  // A record added through New: the lists show it.
  RefreshLists();
}

// The worker thread writes into entries by reference, so the caller must keep it alive and leave
// it alone until ShowModal returns. initialUpdate takes any result other than 0 as a failed load.
int CXMediaFormView::runProgress(const wxString& title, Entries& entries) {
  ProgressParam param;
  param.title = title.ToStdWstring();
  param.hideCancel = true;
  param.spin = true;
  // The worker only builds the entries; the lists are filled here, on the
  // UI thread, once the window is closed.
  CProgressWindow win(GetFrame(), param, [this, &entries](ProgressThreadParam* p) {
    const bool ok = buildEntries(entries);
    if (p->progress != nullptr) p->progress->postDone(ok ? 1 : 0);
    return ok ? 0 : -1;
  });
  return win.ShowModal();
}

void CXMediaFormView::initialUpdate() {
  // The flag goes up before the modal progress window, so an update that arrives while the window
  // runs does not start a second load.
  initialised_ = true;
  sorted_ = LangSortResource();
  Entries entries;
  if (runProgress("Loading Image Resource Manager...", entries) != 0) return;
  InitTabs(entries);
  type_->Clear();
  // The order of these entries matters: showHalf selects entry type - 1, so the first one stands
  // for type 1.
  for (const std::wstring& entry : MediaTypeBoxEntries(Kind())) type_->Append(entry);
  textId_->Clear();
  std::vector<std::wstring> labels;
  Doc().GetLabelList(root(), labels);
  for (const std::wstring& l : labels) textId_->Append(l);
  available_->InsertColumn(0, "Option", wxLIST_FORMAT_CENTRE, kMediaOptionColumn);
  assigned_->InsertColumn(0, "Option", wxLIST_FORMAT_CENTRE, kMediaOptionColumn);
  ClearProperties();
  SetEditable(false);
  if (convert_ != nullptr) {
    // Entry 0 has to be the one for no conversion: OnBrowse and OnConvertChanged take any
    // selection above 0 as a real format.
    convert_->Append(kMediaNoConvert);
    convert_->Append(kMediaConvertRgb565A8);
  }
  Solution_GetActiveTheme(Solution_rootNode(root()), activeTheme_);
  tooltip_ = new CAPToolTip;
  tooltip_->AddTool(filter_, kMediaFilterTip);
  LayoutControls();
}

// Runs on the worker thread under runProgress and on the UI thread from RefreshLists, so it must
// not touch a control. A base item has one list, a customer item three; the first list that cannot
// be read ends the loop with false.
bool CXMediaFormView::buildEntries(Entries& out) {
  // An empty filter text is passed on as no filter at all, not as a search for an empty word.
  const std::optional<std::wstring> filter =
      filterText_.empty() ? std::nullopt : std::optional<std::wstring>(filterText_);
  const int lists = Doc().GetItemKind() == kMediaItemCustomer ? 3 : 1;
  for (int i = 0; i < lists; ++i) {
    out[static_cast<std::size_t>(i)].clear();
    if (!Doc().GetRecordList(root(), out[static_cast<std::size_t>(i)], kTabSides[i], filter)) return false;
  }
  return true;
}

void CXMediaFormView::InitTabs(const Entries& entries) {
  // The tabs are built once; a later call leaves the pages and their contents alone.
  if (tabs_->GetPageCount() != 0) return;
  const bool customer = Doc().GetItemKind() == kMediaItemCustomer;
  filling_ = true;
  auto make = [this](int mode) {
    auto* list = new CDeltaTreeList(tabs_);
    list->SetTitle(MediaListTitle(Kind()));
    list->SetListMode(mode);
    list->SetSort(sorted_);
    list->SetOwnerNodePath(Doc().NodePath());
    return list;
  };
  // The tab constants index lists_, and fillLists pairs lists_[i] with entries[i], which
  // buildEntries read for kTabSides[i]. Page order, list order and side order must therefore stay
  // the same.
  lists_[MEDIA_TAB_DEFAULT] = make(customer ? REC_MODE_BASE_OF_DELTA : REC_MODE_BASE);
  tabs_->AddPage(lists_[MEDIA_TAB_DEFAULT], "Default");
  currentList_ = MEDIA_TAB_DEFAULT;
  if (customer) {
    lists_[MEDIA_TAB_DELTA] = make(REC_MODE_DELTA);
    tabs_->AddPage(lists_[MEDIA_TAB_DELTA], GroupOfNodePath(Doc().NodePath()));
    lists_[MEDIA_TAB_ACTIVE] = make(REC_MODE_ACTIVE);
    tabs_->AddPage(lists_[MEDIA_TAB_ACTIVE], "Active");
    // ChangeSelection sends no page event, so currentList_ is set by hand to match.
    tabs_->ChangeSelection(MEDIA_TAB_ACTIVE);
    currentList_ = MEDIA_TAB_ACTIVE;
  }
  fillLists(entries);
  filling_ = false;
}

void CXMediaFormView::fillLists(const Entries& entries) {
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    CDeltaTreeList* list = lists_[i];
    if (list == nullptr) continue;
    // The states are rewritten for display, so this works on a copy and the caller's entries stay
    // as they were read.
    std::vector<DeltaListRecord> shown = entries[i];
    for (DeltaListRecord& e : shown) {
      // The state to draw is worked out from the tab, the entry's own state and the record's state
      // in the document, since one record can stand in several tabs.
      e.state = static_cast<std::uint32_t>(MediaListState(static_cast<int>(i), static_cast<int>(e.state),
                                                          Doc().GetRecordState(LeafOfNamePath(e.name))));
    }
    list->ResetList();
    list->SetSort(sorted_);
    list->LoadItems(shown);
  }
  // This pass waits until the lists are loaded: MarkModified sets the mark by name in every list,
  // and a list reset after that would have to be marked again.
  for (const auto& list : entries) {
    for (const DeltaListRecord& e : list) {
      const std::wstring name = LeafOfNamePath(e.name);
      MarkModified(name, Doc().IsRecordModified(name) != 0);
    }
  }
}

// Uses the filter last submitted, not text typed since. When reading fails, the lists still take
// what was collected up to then and the caller gets false.
bool CXMediaFormView::RefreshLists() {
  Entries entries;
  const bool ok = buildEntries(entries);
  fillLists(entries);
  return ok;
}

void CXMediaFormView::OnSubmit() {
  // Stored before the search starts, because buildEntries reads filterText_ on the worker thread.
  filterText_ = filter_->GetValue().ToStdWstring();
  ClearProperties();
  Entries entries;
  runProgress("Searching...", entries);
  fillLists(entries);
}

// ---- what the document calls ---------------------------------------------------------------

int CXMediaFormView::_syncRecordCMD() {
  OnDeltaListScan();
  return VKT_SUCCESS;
}

void CXMediaFormView::ClearModifiedMarks() {
  for (CDeltaTreeList* list : lists_) {
    if (list != nullptr) list->ClearModified();
  }
}

// currentList_ is set when the tabs are built and whenever a record is shown. The range check
// gives null for an index outside the three tabs, and a base item has null for the two tabs it
// lacks.
CDeltaTreeList* CXMediaFormView::currentListCtrl() const {
  return currentList_ >= 0 && currentList_ < 3 ? lists_[static_cast<std::size_t>(currentList_)] : nullptr;
}

void CXMediaFormView::ReshowSelection() {
  CDeltaTreeList* list = currentListCtrl();
  wxString name;
  if (list == nullptr || !list->GetSelectedItemName(name)) return;
  OnDeltaListSelChange(name.ToStdWstring());
}

// An empty name stands for the record now shown. This changes the marks in the lists only; the
// document's own modified flag is the business of setModified.
void CXMediaFormView::MarkModified(const std::wstring& name, bool modified) {
  const std::wstring id = name.empty() ? ShownId() : name;
  if (id.empty()) return;
  for (CDeltaTreeList* list : lists_) {
    if (list != nullptr) list->SetItemModified(id, modified);
  }
}

// An edit has to show at two levels: the document flag says that something needs saving, the mark
// in the lists says which record it was.
void CXMediaFormView::setModified(const std::wstring& id) {
  GetDocument()->Modify(true);
  MarkModified(id, true);
}

// ---- properties ------------------------------------------------------------------------------

std::optional<Side> CXMediaFormView::GetEditMode(const std::wstring& id) const {
  // No tabs means no side. showRecord answers an empty side by clearing and locking the form.
  if (tabs_->GetPageCount() == 0) return std::nullopt;
  return MediaEditMode(Doc().GetItemKind(), tabs_->GetSelection(), Doc().GetRecordState(id));
}

void CXMediaFormView::keepKeyboard(wxWindow* had) {
  // A control that holds the keyboard and is disabled leaves the editor
  // with none: its keys (Ctrl+S) would reach nothing until a click gave it
  // one again. The record list of the shown tab takes it.
  if (had == nullptr || had->IsEnabled() || !panel_->IsDescendant(had)) return;
  const int tab = tabs_->GetSelection();
  if (tab < 0 || tab >= 3 || lists_[static_cast<std::size_t>(tab)] == nullptr) return;
  lists_[static_cast<std::size_t>(tab)]->GetTreeCtrl()->GetDataView()->SetFocus();
}

void CXMediaFormView::ClearProperties() {
  wxWindow* had = wxWindow::FindFocus();
  // Clearing the boxes is no edit. The flag is remembered here and put back at the end, should a
  // control's event have changed it on the way.
  const bool modified = GetDocument()->IsModified();
  // ChangeValue replaces the text without a text event; SetValue would send one and reach the edit
  // handlers.
  for (wxTextCtrl* e : {id_, file_, desc_, statement_}) e->ChangeValue(wxEmptyString);
  client_->SetValue(false);
  arrow_->Disable();
  textId_->SetSelection(wxNOT_FOUND);
  textId_->ChangeValue(wxEmptyString);
  type_->SetSelection(wxNOT_FOUND);
  options_->ClearLists();
  // The button's label doubles as the playing state: "Stop" means that a sound or an animation is
  // running, so it is ended before the record's values are gone.
  if (play_->GetLabel() == "Stop") {
    if (player_ != nullptr) player_->Stop();
    if (preview_ != nullptr) preview_->Stop();
    play_->SetLabel("Play");
  }
  for (wxWindow* w : {static_cast<wxWindow*>(rename_), static_cast<wxWindow*>(browse_),
                      static_cast<wxWindow*>(assign_), static_cast<wxWindow*>(unassign_),
                      static_cast<wxWindow*>(play_)}) {
    w->Disable();
  }
  if (preview_ != nullptr) {
    // An empty zoom selection is also a signal: the next LayoutControls sees it and fits the
    // picture into the zoom box again.
    zoom_->SetSelection(wxNOT_FOUND);
    convert_->SetSelection(wxNOT_FOUND);
    size_->SetLabel(wxEmptyString);
    preview_->ResizeImage(0, 0);
    zoom_->Disable();
    convert_->Disable();
  }
  if (GetDocument()->IsModified() != modified) GetDocument()->Modify(modified);
  keepKeyboard(had);
}

void CXMediaFormView::SetEditable(bool editable) {
  wxWindow* had = wxWindow::FindFocus();
  // ID and file are never typed into these boxes: the file changes through OnBrowse, and the ID
  // box just shows the record's name.
  id_->SetEditable(false);
  file_->SetEditable(false);
  setDescriptionEditable(editable);
  statement_->SetEditable(editable);
  client_->Enable(editable);
  arrow_->Enable(editable && !statement_->GetValue().empty());
  browse_->Enable(editable);
  textId_->Enable(editable);
  assign_->Disable();
  unassign_->Disable();
  type_->Disable();
  available_->Enable();
  assigned_->Enable();
  optDesc_->ChangeValue(wxEmptyString);
  // Kept when locking: showHalf locks a customer item's base half after its result was filled in,
  // and emptying the box here would lose it.
  if (editable) result_->ChangeValue(wxEmptyString);
  if (convert_ != nullptr) convert_->Enable(editable);
  // With an ID in the box, play and zoom keep their state. A base record shown for reference is
  // locked with its ID already filled in, yet it can still be played and zoomed.
  if (id_->GetValue().empty()) {
    play_->Enable(editable);
    if (zoom_ != nullptr) zoom_->Enable(editable);
  }
  if (play_->GetLabel() == "Stop") {
    if (player_ != nullptr) player_->Stop();
    if (preview_ != nullptr) preview_->Stop();
    play_->SetLabel("Play");
    browse_->Enable(editable);
  }
  keepKeyboard(had);
}

bool CXMediaFormView::FillOptionLists(const VKT_MEDIA_DOCRECORD& record, std::optional<Side> editMode) {
  // A side given by the caller wins; otherwise the tab and the record's state decide.
  const std::optional<Side> mode = editMode ? editMode : GetEditMode(record.ID);
  std::list<std::wstring> options;
  // Without the option list the available side is emptied and the method stops before it touches
  // the assigned rows.
  if (!Doc().GetOptionMakList(root(), options)) {
    options_->ShowAvailable({});
    return false;
  }
  // A plain comparison by character value: upper case letters come before lower case ones, so
  // "Zoom" precedes "audio".
  if (sorted_) options.sort();
  options_->ShowAvailable({options.begin(), options.end()});
  // The delta half lists the base options grey, then its own.
  const bool delta = mode == Side::Delta;
  const std::vector<std::wstring> base(record.base.compileOptions.begin(), record.base.compileOptions.end());
  const std::vector<std::wstring> own(record.delta.compileOptions.begin(), record.delta.compileOptions.end());
  options_->ShowAssigned(options_->Logic().MergeRows(base, own, delta), delta);
  options_->ShowResult();
  return true;
}

// The way single property boxes write to the model: at once, for text boxes with each keystroke,
// on the document's edit side. Nothing happens when no record is shown or while filling_ says that
// the change comes from displaying a record.
void CXMediaFormView::sendField(int field, const std::wstring& value) {
  const std::wstring id = ShownId();
  if (id.empty() || filling_) return;
  Doc().UpdateRecord(id, Doc().EditSide(), field, value);
  setModified(id);
}

// The result is always false and says nothing about the user's answer; it lets a caller warn and
// report failure in one return statement.
bool CXMediaFormView::warn(const wxString& text, const wxString& caption) {
  ShowMessageBox(text, caption, wxOK | iconOf(caption), GetFrame());
  return false;
}

// ---- property edits ---------------------------------------------------------------------------

void CXMediaFormView::OnTextIdChanged() { sendField(MEDIA_FIELD_TEXT_ID, textId_->GetValue().ToStdWstring()); }

void CXMediaFormView::OnDescriptionChanged() { sendField(MEDIA_FIELD_DESCRIPTION, desc_->GetValue().ToStdWstring()); }

void CXMediaFormView::OnClientModeClicked() {
  sendField(MEDIA_FIELD_CLIENT_MODE, client_->GetValue() ? kMediaClientModeOn : L"");
}

// Gives the path back when it passes the check, otherwise an empty string, on which OnBrowse
// stops. A refusal by the folder check is shown to the user; a missing resource folder gives the
// empty string without a message.
std::wstring CXMediaFormView::CheckResourcePath(const std::wstring& path) {
  MediaResourceFolder folder;
  if (!MediaResourceFolderOf(root(), Kind(), Doc().NodePath(), folder)) return {};
  VKT_MEDIA_DOCRECORD rec;
  Doc().GetRecord(ShownId(), rec);
  // Which half's file counts is decided by the kind of folder found, not by the tab the user is
  // on.
  const std::wstring current = folder.folderKind == Side::Base ? rec.base.file : rec.delta.file;
  const std::wstring expected = MediaExpectedFolder(folder.folder, current);
  if (const MediaRefusal refusal = MediaResourcePathRefusal(expected, path)) {
    warn(refusal.text, refusal.caption);
    return {};
  }
  return path;
}

void CXMediaFormView::OnBrowse() {
  if (ShownId().empty()) return;
  std::wstring extensions;
  CXResBase* node = Solution_rootNode(root());
  if (Kind() == MediaKind::Melody) {
    Project_getValidMelodyExt(node, extensions);
  } else {
    Project_getValidImageExt(node, extensions);
  }
  const std::wstring start = MediaFolderOfFile(file_->GetValue().ToStdWstring());
  const wxString chosen =
      ChooseFile(GetFrame(), "Open", MediaFileFilter(Kind(), extensions), wxFD_OPEN | wxFD_FILE_MUST_EXIST, start);
  if (chosen.empty()) return;
  const std::wstring path = CheckResourcePath(plat::toNativeSeparators(chosen.ToStdWstring()));
  if (path.empty()) return;
  // The GIF rule matters only when a convert format is chosen, so with entry 0 selected a GIF is
  // taken without this check.
  if (convert_ != nullptr && convert_->GetSelection() > 0 && MediaIsGifPath(path)) {
    if (const MediaRefusal refusal = MediaGifRefusal(path)) {
      warn(refusal.text, refusal.caption);
      return;
    }
  }
  // The record is changed first; the box then follows through ChangeValue, which sends no event,
  // so the path is stored once.
  sendField(MEDIA_FIELD_FILE, path);
  file_->ChangeValue(path);
  if (preview_ != nullptr) ShowPreview(path);
}

void CXMediaFormView::OnPlay() {
  // On the image form the button drives the preview's animation and never reaches the sound
  // player.
  if (preview_ != nullptr) {
    if (play_->GetLabel() == "Play") {
      preview_->Play();
      play_->SetLabel("Stop");
    } else {
      preview_->Stop();
      play_->SetLabel("Play");
    }
    return;
  }
  if (play_->GetLabel() == "Play") {
    // Made at the first play and kept for later ones. Its callbacks capture this view, so OnClose
    // resets the player while the view still exists.
    if (player_ == nullptr) {
      player_ = MakeMediaPlayer(GetFrame());
      player_->onStopped = [this] { OnPlayerStopped(); };
      player_->onFailed = [this] { OnPlayerFailed(); };
    }
    // A file the player cannot load leaves the button as it was; either way
    // the status line says why nothing is heard.
    playing_ = file_->GetValue();
    // Asked before Play, because a non-empty reason for silence replaces both the failure text and
    // the "Playing" text below.
    const wxString silence = wxString(player_->Silence());
    if (!player_->Play(playing_.ToStdWstring())) {
      showPlayerStatus(silence.empty() ? wxString("The player cannot load ") + playing_ + "." : silence);
      return;
    }
    showPlayerStatus(silence.empty() ? wxString("Playing ") + playing_ : silence);
    play_->SetLabel("Stop");
    // The file must not be exchanged while it plays; each way of stopping enables the button again
    // where editing is allowed.
    browse_->Disable();
  } else {
    if (player_ != nullptr) player_->Stop();
    play_->SetLabel("Play");
    browse_->Enable();
    showPlayerStatus("Ready");
  }
}

void CXMediaFormView::showPlayerStatus(const wxString& text) {
  if (wxFrame* main = GetMainFrame(); main != nullptr && main->GetStatusBar() != nullptr) main->SetStatusText(text, 0);
}

void CXMediaFormView::OnPlayerStopped() {
  // If the label already says "Play", the user or ClearProperties ended the sound. A late callback
  // must then not enable the browse button on a form that may be cleared or locked.
  if (play_->GetLabel() != "Stop") return;
  play_->SetLabel("Play");
  browse_->Enable();
  showPlayerStatus("Ready");
}

void CXMediaFormView::OnPlayerFailed() {
  if (play_->GetLabel() != "Stop") return;
  play_->SetLabel("Play");
  browse_->Enable();
  // The line stays until the next Play, so the user reads why it was silent.
  showPlayerStatus(wxString("The player cannot play ") + playing_ +
                   ": the media framework (GStreamer) has no decoder or no sound output for it.");
}

// ---- image preview ---------------------------------------------------------------------------

void CXMediaFormView::ShowPreview(const std::wstring& path) {
  if (preview_ == nullptr || path.empty()) return;
  file_->ChangeValue(path);
  if (preview_->LoadFile(plat::toNativeSeparators(path))) {
    pictureWidth_ = preview_->GetImageWidth();
    pictureHeight_ = preview_->GetImageHeight();
  } else {
    // A file that does not decode shows no picture rather than the last one.
    preview_->ClearImage();
    pictureWidth_ = pictureHeight_ = 0;
  }
  preview_->Refresh();
  // Play is open only for a picture of image type 2 that really decoded; after a failed load the
  // width is 0 and the button stays disabled.
  play_->Enable(preview_->GetImageType() == 2 && pictureWidth_ > 0);
  size_->SetLabel(wxString::Format("%d x %d", pictureWidth_, pictureHeight_));
  // The argument makes the layout choose a fitting zoom for the new picture even though the zoom
  // box still holds the choice made for the last one.
  LayoutControls(true);
}

void CXMediaFormView::FillZoomCombo(int n) {
  if (zoom_ == nullptr) return;
  // The current selection is read here, before Clear empties the box, because MediaZoomOf takes it
  // into account.
  const MediaZoom z = MediaZoomOf(n, pictureWidth_, pictureHeight_, zoom_->GetSelection());
  zoom_->Clear();
  for (const std::wstring& e : z.entries) zoom_->Append(e);
  zoom_->SetSelection(z.selection);
  preview_->ResizeImage(z.width, z.height);
}

void CXMediaFormView::OnZoom() {
  if (zoom_ == nullptr || pictureWidth_ <= 0 || pictureHeight_ <= 0) return;
  const MediaZoomChoice c = MediaZoomChoose(zoom_->GetStringSelection().ToStdWstring(), pictureWidth_, pictureHeight_);
  // The picture takes its size first: the wide preview is laid out around
  // it. A large picture switches between the wide preview and the form.
  preview_->ResizeImage(c.width, c.height);
  // A picture of 300 x 200 that does not go wide needs no new layout, the resize is enough. One of
  // 500 x 100 gets one at each zoom change, since the choice before may have been the wide preview
  // and the form has to come back.
  if (c.wide || pictureWidth_ > 400 || pictureHeight_ > 220) LayoutControls();
}

// Worked out from the zoom box on each call instead of being stored, so it cannot fall behind the
// selection. With no selection or no picture the normal form is used.
bool CXMediaFormView::widePreview() const {
  if (zoom_ == nullptr || zoom_->GetSelection() == wxNOT_FOUND || pictureWidth_ <= 0 || pictureHeight_ <= 0) {
    return false;
  }
  return MediaZoomChoose(zoom_->GetStringSelection().ToStdWstring(), pictureWidth_, pictureHeight_).wide;
}

void CXMediaFormView::OnConvertChanged() {
  if (convert_ == nullptr) return;
  // Stays empty when entry 0 is selected, which is how the record stores "no conversion".
  std::wstring value;
  if (convert_->GetSelection() > 0) {
    const std::wstring file = file_->GetValue().ToStdWstring();
    if (MediaIsGifPath(file)) {
      // A refusal returns before sendField, so the record keeps the format it had.
      if (const MediaRefusal refusal = MediaGifRefusal(file)) {
        warn(refusal.text, refusal.caption);
        if (refusal.text == kMediaOneFrameGif) convert_->SetSelection(0);
        return;
      }
    }
    value = convert_->GetStringSelection().ToStdWstring();
  }
  sendField(MEDIA_FIELD_CONVERT_FORMAT, value);
}

// ---- layout ----------------------------------------------------------------------------------

void CXMediaFormView::place(const MediaLayout& layout, const std::function<void()>& placeMore) {
  for (const auto& [role, r] : layout) {
    // Roles without a window on this form are skipped, and so is the list: the record lists are
    // notebook pages, which the notebook sizes itself.
    wxWindow* w = controls_[role];
    if (w == nullptr || role == MC_LIST) continue;
    w->SetSize(r.x, r.y, r.width, r.height);
  }
  // Runs before the labels are fitted, so that the fitting sees the final positions and column
  // widths.
  if (placeMore) placeMore();
  FitPlacedLabels(panel_);
}

int CXMediaFormView::browseWidth() const {
  return browse_ == nullptr ? 20 : std::max(20, LabelNeed(browse_).x);
}

// The tallest of the choice boxes and buttons, at least 20: with boxes needing 34 and buttons 30
// it gives 34. buildControls uses it for the least size, so it must be called after these controls
// are made; missing ones are skipped.
int CXMediaFormView::fieldHeight() const {
  int h = 20;
  for (wxWindow* w : {static_cast<wxWindow*>(type_), static_cast<wxWindow*>(textId_), static_cast<wxWindow*>(convert_),
                      static_cast<wxWindow*>(zoom_)}) {
    if (w != nullptr) h = std::max(h, w->GetBestSize().y);
  }
  for (wxWindow* b : {static_cast<wxWindow*>(browse_), static_cast<wxWindow*>(play_)}) {
    if (b != nullptr) h = std::max(h, LabelNeed(b).y);
  }
  return h;
}

int CXMediaFormView::zoomWidth() const {
  if (zoom_ == nullptr) return 50;
  const wxString widest = MediaZoomWidestEntry();
  // Measured as the toolkit measures a list holding the widest entry, once
  // the form is on screen (its style is known then): the text's own width
  // leaves out the room the toolkit gives an entry, and "1000" showed "1…".
  if (zoomNeed_ == 0 && panel_->IsShownOnScreen()) {
    // A hidden helper that lives for one measurement. zoomNeed_ keeps the result, and as it is
    // then no longer 0, no second helper is made.
    auto* probe = new wxChoice(panel_, wxID_ANY, wxDefaultPosition, wxDefaultSize, 1, &widest);
    probe->SetFont(zoom_->GetFont());
    zoomNeed_ = probe->GetBestSize().x;
    probe->Destroy();
  }
  const int need = zoomNeed_ > 0 ? zoomNeed_ : zoom_->GetSizeFromTextSize(zoom_->GetTextExtent(widest).x).x;
  // "Zoom:" grown past the room the form gives it pushes the box's left
  // edge aside, its right edge kept (FitPlacedLabels): the box is as much
  // wider.
  const MediaLayout form = ImageLayout(1000, 1000, 1000, kButtonWidth);
  const int room = form.at(MC_ZOOM).x - form.at(MC_ZOOM_LABEL).x;
  // With a label needing 50, a gap of 4 and a room of 44, the label pushes by 10, so a box needing
  // 70 is asked for as 80. A label that fits gives a value of 0 or less and adds nothing.
  const int pushed = LabelNeed(controls_[MC_ZOOM_LABEL]).x + kPlacedGap - room;
  return std::max(50, need) + std::max(0, pushed);
}

void CXMediaFormView::fitOptionColumns() {
  // A centred column wider than its list shows its header and its rows out
  // of sight.
  for (CGridList* list : {available_, assigned_}) {
    // The column is inserted by initialUpdate, but a layout can come earlier.
    if (list == nullptr || list->GetColumnCount() == 0) continue;
    // What the list shows once its rows take a scroll bar too.
    const int shows = list->GetSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list) - 4;
    // A list 160 wide with a scroll bar of 16 shows 140, so the column gets at most that. The
    // lower bound of 1 covers a list narrower than its scroll bar.
    const int wanted = std::max(1, std::min(kMediaOptionColumn, shows));
    if (list->GetColumnWidth(0) != wanted) list->SetColumnWidth(0, wanted);
  }
}

// Widens the form when the type or convert box is laid out narrower than its entries need. If the
// type box wants 130 and got 110 on a panel 800 wide, least_.x becomes 820 and the form is laid
// out again.
void CXMediaFormView::growForLists() {
  int lacks = 0;
  for (wxChoice* list : {type_, convert_})
    if (list != nullptr && list->GetCount() > 0) lacks = std::max(lacks, list->GetBestSize().x - list->GetSize().x);
  const int wanted = panel_->GetSize().x + lacks;
  // Ends the mutual calls with LayoutControls: another round runs only if it would raise least_.x
  // further.
  if (lacks <= 0 || wanted <= least_.x) return;
  least_.x = wanted;
  LayoutControls();
}

void CXMediaFormView::LayoutControls(bool newPicture) {
  if (panel_ == nullptr || controls_[MC_TYPE_LABEL] == nullptr) return;
  const wxSize client = panel_->GetClientSize();
  // The frame passes through tiny sizes while it is made; the controls wait
  // for a real one.
  if (client.x < 100 || client.y < 100) return;
  if (preview_ == nullptr) {
    place(MelodyLayout(client.x, client.y, kButtonWidth, browseWidth(), fieldHeight()), [this] { fitOptionColumns(); });
    return;
  }
  // A picture just loaded, or shown again after the controls were cleared,
  // fills the zoom box; every other layout (the toolkit sends one for each
  // resize and many more) keeps the chosen zoom. The picture takes its size
  // before the controls are placed around it.
  if (const int n = MediaZoomFit(pictureWidth_, pictureHeight_);
      n >= 0 && (newPicture || zoom_->GetSelection() == wxNOT_FOUND)) {
    FillZoomCombo(n);
  }
  // Asked after the zoom box was filled, because filling can change the selection this depends on.
  const bool wide = widePreview();
  const wxSize picture = preview_->GetSize();
  // The wide preview needs more room than the form: the view scrolls over
  // it on a small screen. A change of the least size resizes the panel,
  // whose size event lays the controls out again first.
  wxSize least = least_;
  if (wide) {
    const MediaGrowth need = ImageWideLeast(picture.x, picture.y);
    least.IncTo(wxSize(need.width, need.height));
  }
  // The comparison ends the recursion: the new least size resizes the panel, its size event comes
  // back here, and by then the two sizes are equal.
  if (panel_->GetMinSize() != least) {
    panel_->SetMinSize(least);
    wxWindow* scroller = panel_->GetParent();
    scroller->FitInside();
    scroller->Layout();
  }
  // Read again instead of using the size from the start, since the step above may have resized the
  // panel.
  const wxSize now = panel_->GetClientSize();
  const int outer = panel_->GetSize().x;
  const MediaLayout layout =
      wide ? ImageWideLayout(now.x, now.y, outer, picture.x, picture.y, kButtonWidth, browseWidth(), fieldHeight(),
                             zoomWidth())
           : ImageLayout(now.x, now.y, outer, kButtonWidth, browseWidth(), fieldHeight(), zoomWidth());
  const MediaRect at = layout.at(MC_PREVIEW);
  place(layout, [&] { preview_->SetPos(at.x, at.y); });
  if (!wide) growForLists();
}

// ---- search ----------------------------------------------------------------------------------

std::unique_ptr<CFindScope> CXMediaFormView::FindScopeNow() {
  CDeltaTreeList* list = currentListCtrl();
  if (list == nullptr) return nullptr;
  // A hit shows its record the same way a selection does; without a current list there is nothing
  // to search and the caller gets null.
  return DeltaListFindScope(list, [this](const wxString& name) { OnDeltaListSelChange(name.ToStdWstring()); });
}

// ---- showing a record ----------------------------------------------------------------------------

void CXMediaFormView::showHalf(const VKT_MEDIA_DOCRECORD& record, const MediaHalf& half, Side editMode) {
  wxWindow* had = wxWindow::FindFocus();
  const bool melody = Kind() == MediaKind::Melody;
  if (melody) {
    file_->ChangeValue(half.file);
  } else {
    ShowPreview(half.file);
  }
  const int types = static_cast<int>(type_->GetCount());
  // Types count from 1 and entries from 0, so type 2 selects entry 1. A type outside the list
  // selects nothing.
  type_->SetSelection(half.type >= 1 && half.type <= types ? half.type - 1 : wxNOT_FOUND);
  // Melodies keep a text ID for the Predefine type, images for the type name
  // "install".
  const bool textIdShown = melody ? half.type == MEDIA_TYPE_PREDEFINE : half.typeName == kImageInstallType;
  // A text ID stored with a type that does not use it is neither shown nor editable, and showing
  // the blank does not change the record.
  textId_->Enable(textIdShown);
  textId_->ChangeValue(textIdShown ? half.textId : std::wstring());
  desc_->ChangeValue(half.description);
  client_->SetValue(half.clientMode != 0);
  if (convert_ != nullptr) {
    if (half.convertFormat.empty()) {
      convert_->SetSelection(0);
    } else {
      for (unsigned i = 1; i < convert_->GetCount(); ++i) {
        if (convert_->GetString(i).ToStdWstring() == half.convertFormat) {
          convert_->SetSelection(static_cast<int>(i));
          break;
        }
      }
    }
  }
  FillOptionLists(record, editMode);
  const int itemKind = Doc().GetItemKind();
  // showRecord has already unlocked the form. For a base item that stands, while the base half of
  // a customer item is locked again, as it is there for reference only.
  if (editMode == Side::Base) {
    if (itemKind == kMediaItemBase) {
      arrow_->Disable();
    } else {
      SetEditable(false);
    }
    return;
  }
  // A customization takes its name, type, text ID and description from the base record, so these
  // are locked; file, client mode, convert format and options stay open.
  if (Doc().GetRecordState(record.ID) == MEDIA_STATE_DELTA_ON_BASE) {
    rename_->Disable();
    type_->Disable();
    textId_->Disable();
    setDescriptionEditable(false);
  }
  arrow_->Disable();
  keepKeyboard(had);
}

void CXMediaFormView::setDescriptionEditable(bool editable) {
  // A description the record cannot change is greyed and takes no focus: a
  // box that looks editable and drops what is typed tells nothing.
  desc_->SetEditable(editable);
  desc_->Enable(editable);
}

void CXMediaFormView::ReloadActiveTheme() {
  // Emptied first, so that a failed lookup leaves no theme rather than the former one. The shown
  // record is then displayed anew, because the theme can overlay its values.
  activeTheme_.clear();
  Solution_GetActiveTheme(Solution_rootNode(root()), activeTheme_);
  if (const std::wstring shown = ShownId(); !shown.empty()) OnDeltaListSelChange(shown);
}

// Adds, deletes, the search and a theme change show their record through here. A direct call of
// showRecord would let the values it fills in count as edits.
bool CXMediaFormView::OnDeltaListSelChange(const std::wstring& name) {
  // What the display puts into the boxes is no edit.
  filling_ = true;
  const bool shown = showRecord(name);
  filling_ = false;
  return shown;
}

bool CXMediaFormView::showRecord(const std::wstring& name) {
  const int tab = tabs_->GetSelection();
  if (tab >= 0 && tab < 3) currentList_ = tab;
  const std::optional<Side> mode = GetEditMode(name);
  VKT_MEDIA_DOCRECORD rec;
  // A name the document holds no record for leaves an empty, locked form instead of the values of
  // the record shown before.
  if (!Doc().GetRecord(name, rec)) {
    ClearProperties();
    SetEditable(false);
    return false;
  }
  // Unlocked before the values are filled in; showHalf then locks again what this record may not
  // change. The other order would undo those locks.
  SetEditable(true);
  id_->ChangeValue(name);
  // The active theme's item of the same name overlays its values.
  const std::wstring group = nodePart(Doc().NodePath(), 1);
  // The overlay needs an active theme other than "default", "system" and the item's own group. It
  // applies to a base half on the Active tab and to any delta half.
  if (!activeTheme_.empty() && activeTheme_ != L"default" && activeTheme_ != L"system" && activeTheme_ != group &&
      ((mode == Side::Base && tab == MEDIA_TAB_ACTIVE) || mode == Side::Delta)) {
    // Swaps the group for the theme and keeps the rest: with theme "Blue", the node
    // "\Solution\Grp\Proj\image\Item" leads to "\Solution\Blue\Proj\image\Item".
    const std::wstring path = L"\\Solution\\" + activeTheme_ + L"\\" + nodePart(Doc().NodePath(), 2) +
                              (Kind() == MediaKind::Melody ? L"\\melody\\" : L"\\image\\") +
                              nodePart(Doc().NodePath(), 4);
    VKT_MEDIA_DOCRECORD theme;
    if (Doc().ReadModelRecord(root(), path, name, theme)) {
      // The theme's own half goes into the base half of the local rec, and the document's record
      // stays as it is. Plain values are replaced, while the theme's options are added behind
      // those of the base.
      rec.base.file = theme.delta.file;
      rec.base.type = theme.delta.type;
      rec.base.textId = theme.delta.textId;
      rec.base.description = theme.delta.description;
      rec.base.clientMode = theme.delta.clientMode;
      for (const std::wstring& o : theme.delta.compileOptions) rec.base.compileOptions.push_back(o);
    }
  }
  if (mode == Side::Base) {
    showHalf(rec, rec.base, Side::Base);
  } else if (mode == Side::Delta) {
    showHalf(rec, rec.delta, Side::Delta);
  } else {
    // The record exists but has no side on this tab, so the form stays empty; the answer is still
    // true because the record was found.
    ClearProperties();
    SetEditable(false);
  }
  return true;
}

// ---- adding records ------------------------------------------------------------------------------

bool CXMediaFormView::runNewRecordDialog(CVKTNewMediaDlg& dlg) {
  // The dialog checks a new ID against the document, so it has to know it before it runs.
  dlg.SetDocument(GetDocument());
  return CWSFrame::RunDialog(dlg) == wxID_OK;
}

MediaRecordData CXMediaFormView::recordOfDialog(const CVKTNewMediaDlg& dlg) const {
  MediaRecordData d = dlg.GetRecordData();
  // Longer texts are cut and shorter ones pass unchanged: an ID of 300 characters keeps its first
  // 255. Code that looks the record up later has to use the cut ID from this result.
  d.id = d.id.substr(0, 255);
  d.file = d.file.substr(0, 511);
  d.textId = d.textId.substr(0, 255);
  d.description = d.description.substr(0, 1023);
  d.typeName = d.typeName.substr(0, 255);
  d.convertFormat = d.convertFormat.substr(0, 255);
  // The dialog has no client mode, so new records start without it; addThroughDialog puts the
  // base's value back for a customization.
  d.clientMode = 0;
  return d;
}

std::wstring CXMediaFormView::entryPathOf(Side mode, const std::wstring& id) {
  std::vector<DeltaListRecord> entries;
  // Asked without the filter, so that a new record is found even when the submitted filter would
  // hide it.
  Doc().GetRecordList(root(), entries, mode, std::nullopt);
  for (const DeltaListRecord& e : entries) {
    if (LeafOfNamePath(e.name) == id) return e.name;
  }
  return {};
}

// An empty result means the record was added, data is filled and the caller goes on to update its
// lists. A value means the caller should return it at once: true when the user cancelled, false
// after a conflict was reported.
std::optional<bool> CXMediaFormView::addThroughDialog(int addMode, const std::wstring& id,
                                                      const VKT_MEDIA_DOCRECORD& preset, Side layer,
                                                      MediaRecordData& data) {
  const bool onBase = addMode == MEDIA_ADD_DELTA_ON_BASE;
  std::unique_ptr<CVKTNewMediaDlg> dlg = MakeNewRecordDialog();
  dlg->SetAddMode(addMode);
  dlg->SetID(id);
  dlg->SetType(preset.base.type);
  if (onBase) {
    dlg->SetTextID(preset.base.textId);
    dlg->SetDescription(preset.base.description);
  }
  PresetImageType(*dlg, preset.base.typeName);
  if (!runNewRecordDialog(*dlg)) return true;
  data = recordOfDialog(*dlg);
  // A customization must carry the ID of its base record, whatever the dialog returned, or it
  // would become a record of its own.
  if (onBase) {
    data.id = id;
    data.clientMode = preset.base.clientMode;
  }
  if (!Doc().AddRecord(layer, data)) {
    return warn(Kind() == MediaKind::Melody ? "Add fail: Conflict with existed Melody ID!"
                                            : "Add fail: Conflict with existed Image ID!");
  }
  return std::nullopt;
}

bool CXMediaFormView::OnDeltaListAdd(const std::wstring& name) {
  VKT_MEDIA_DOCRECORD preset;
  Doc().GetRecord(name, preset);
  MediaRecordData data;
  if (const std::optional<bool> answer = addThroughDialog(MEDIA_ADD_BASE, {}, preset, Side::Base, data)) return *answer;
  CDeltaTreeList* list = lists_[MEDIA_TAB_DEFAULT];
  // The tree places the item by the path the document reports for it, so this has to come after
  // the record was added.
  list->AddItem(data.id, entryPathOf(Side::Base, data.id), true);
  list->SetItemState(data.id, MEDIA_STATE_BASE);
  list->SelectItem(data.id);
  OnDeltaListSelChange(data.id);
  setModified(data.id);
  return true;
}

bool CXMediaFormView::OnDeltaListAddDeltaOnBase(const std::wstring& name) {
  VKT_MEDIA_DOCRECORD base;
  // Only a customer item can customize, and only a record that exists; both are checked before the
  // dialog opens.
  if (Doc().GetItemKind() != kMediaItemCustomer || !Doc().GetRecord(name, base)) return false;
  MediaRecordData data;
  if (const std::optional<bool> answer = addThroughDialog(MEDIA_ADD_DELTA_ON_BASE, name, base, Side::Delta, data)) {
    return *answer;
  }
  const std::wstring path = entryPathOf(Side::Active, name);
  // The base record already has its row on the Active tab, so that row just changes state. The
  // group's tab did not list it as a customization and gets a new row.
  lists_[MEDIA_TAB_ACTIVE]->SetItemState(name, MEDIA_STATE_DELTA_ON_BASE);
  OnDeltaListSelChange(name);
  lists_[MEDIA_TAB_DELTA]->AddItem(name, path, true);
  lists_[MEDIA_TAB_DELTA]->SetItemState(name, MEDIA_STATE_DELTA_ON_BASE);
  for (CDeltaTreeList* list : lists_) list->SelectItem(name);
  setModified(name);
  return true;
}

bool CXMediaFormView::OnDeltaListAddDeltaPure(const std::wstring& name) {
  if (Doc().GetItemKind() != kMediaItemCustomer) return false;
  VKT_MEDIA_DOCRECORD preset;
  Doc().GetRecord(name, preset);
  MediaRecordData data;
  if (const std::optional<bool> answer = addThroughDialog(MEDIA_ADD_PURE_DELTA, {}, preset, Side::Delta, data))
    return *answer;
  // A pure delta has no base record, so it gets rows on the Active and the group's tab but none on
  // Default. Both rows use the same path.
  const std::wstring path = entryPathOf(Side::Active, data.id);
  lists_[MEDIA_TAB_ACTIVE]->AddItem(data.id, path, true);
  lists_[MEDIA_TAB_ACTIVE]->SetItemState(data.id, MEDIA_STATE_PURE_DELTA);
  OnDeltaListSelChange(data.id);
  lists_[MEDIA_TAB_DELTA]->AddItem(data.id, path, true);
  lists_[MEDIA_TAB_DELTA]->SetItemState(data.id, MEDIA_STATE_PURE_DELTA);
  lists_[MEDIA_TAB_ACTIVE]->SelectItem(data.id);
  lists_[MEDIA_TAB_DELTA]->SelectItem(data.id);
  setModified(data.id);
  return true;
}

// ---- delete, enable, disable, rescan ------------------------------------------------------------

std::vector<std::wstring> CXMediaFormView::actionNames() {
  CDeltaTreeList* list = currentListCtrl();
  if (list == nullptr) return {};
  std::list<std::wstring> selected;
  list->GetSelectedItems(selected, true);
  // Whatever tab the selection comes from, the states are looked up on the Active tab. A base item
  // has no such list, and each state is then reported as 0.
  CDeltaTreeList* active = lists_[MEDIA_TAB_ACTIVE];
  return MediaActionNames(Doc().GetItemKind(), {selected.begin(), selected.end()},
                          [active](const std::wstring& name) { return active != nullptr ? active->GetItemState(name) : 0; });
}

bool CXMediaFormView::OnDeltaListDelete() {
  CDeltaTreeList* list = currentListCtrl();
  if (list == nullptr) return false;
  const std::vector<std::wstring> names = actionNames();
  // Only the title row of the list selected counts as no selection.
  if (names.empty() || (names.size() == 1 && names[0] == MediaListTitle(Kind()))) {
    return warn("No valid ID to delete!");
  }
  // Base records a customer project customizes stay, and so does the list.
  const bool customer = Doc().GetItemKind() == kMediaItemCustomer;
  if (!customer && !MayDeleteBaseRecords(Doc().NodePath(), {}, names)) return false;
  // A customization's own file goes with it: the question names it.
  std::vector<std::wstring> files;
  for (const std::wstring& id : names) {
    VKT_MEDIA_DOCRECORD record;
    // Each file is named once in the question, even if several of the records use it.
    if (customer && Doc().GetRecord(id, record) && !record.delta.file.empty() &&
        std::find(files.begin(), files.end(), record.delta.file) == files.end())
      files.push_back(record.delta.file);
  }
  if (ShowMessageBox(MediaDeleteQuestion(Kind(), names.size(), files), "Confirm", wxYES_NO | wxICON_QUESTION,
                     GetFrame()) != wxYES) {
    // Declining is a normal outcome, so the answer is true as after a delete.
    return true;
  }
  const std::set<std::wstring> going(names.begin(), names.end());
  // The record to show next is looked up while the rows still exist, and rows that are going too
  // are passed over: deleting B and C from A, B, C, D selects D.
  wxString next = list->GetNextItemName(names.back(), true);
  while (!next.empty() && going.count(next.ToStdWstring()) != 0) next = list->GetNextItemName(next, true);
  const std::wstring following = next.ToStdWstring();
  for (const std::wstring& id : names) {
    if (!customer) {
      Doc().RemoveRecord(id, Side::Base);
      lists_[MEDIA_TAB_DEFAULT]->DeleteItem(id);
      continue;
    }
    // In a customer item only the delta half goes. A record with a row on the Default tab falls
    // back to its base state on the Active tab; a pure delta has nothing left and loses its row
    // there as well.
    Doc().RemoveRecord(id, Side::Delta);
    lists_[MEDIA_TAB_DELTA]->DeleteItem(id);
    if (lists_[MEDIA_TAB_DEFAULT]->FindLeafItem(id).IsOk()) {
      lists_[MEDIA_TAB_ACTIVE]->SetItemState(id, MEDIA_STATE_BASE);
    } else {
      lists_[MEDIA_TAB_ACTIVE]->DeleteItem(id);
    }
  }
  if (!following.empty()) {
    for (CDeltaTreeList* l : lists_) {
      if (l != nullptr) l->SelectItem(following);
    }
    OnDeltaListSelChange(following);
  } else {
    ClearProperties();
    SetEditable(false);
  }
  GetDocument()->Modify(true);
  return true;
}

bool CXMediaFormView::OnDeltaListEnableBase(const std::wstring& id) { return switchBase(id, false); }

bool CXMediaFormView::OnDeltaListDisableBase(const std::wstring& id) { return switchBase(id, true); }

bool CXMediaFormView::switchBase(const std::wstring& id, bool disable) {
  const wxString question = wxString::Format(disable ? "Disable Base: %s ?" : "Enable Base: %s ?", id);
  if (ShowMessageBox(question, "Confirm", wxYES_NO | wxICON_QUESTION, GetFrame()) != wxYES) return true;
  if (Doc().GetItemKind() != kMediaItemCustomer) return false;
  // The model decides first: if it refuses, the method returns with the rows untouched.
  if (!(disable ? Doc().DisableRecord(id) : Doc().EnableRecord(id))) return false;
  wxString path;
  // The Default tab keeps its row whether the base is enabled or not, so the tree path is taken
  // from there.
  lists_[MEDIA_TAB_DEFAULT]->GetItemPath(id, path);
  // The record moves between the group's tab (disabled) and "Active".
  CDeltaTreeList* to = lists_[disable ? MEDIA_TAB_DELTA : MEDIA_TAB_ACTIVE];
  to->AddItem(id, path, true);
  to->SetItemState(id, disable ? MEDIA_STATE_DISABLED_BASE : MEDIA_STATE_BASE);
  lists_[disable ? MEDIA_TAB_ACTIVE : MEDIA_TAB_DELTA]->DeleteItem(id);
  // The row has left one of the tabs, so the form is emptied rather than left showing the record
  // in its former state.
  ClearProperties();
  SetEditable(false);
  setModified(id);
  return true;
}

bool CXMediaFormView::OnDeltaListScan() {
  // The records are read anew from the solution, so changes that were only held in the model are
  // lost.
  Doc().ClearRecords();
  Doc().LoadRecords(root());
  RefreshLists();
  SetEditable(false);
  ClearProperties();
  return true;
}

// ---- compile options of many records ---------------------------------------------------------------

bool CXMediaFormView::OnDeltaListEditCO() {
  if (currentListCtrl() == nullptr) return false;
  const std::vector<std::wstring> names = actionNames();
  // For images a single top row, "IMAGE" or "1. System", is no record to edit and counts as an
  // empty selection.
  if (names.empty() || (Kind() == MediaKind::Image && names.size() == 1 &&
                        (names[0] == L"IMAGE" || names[0] == L"1. System"))) {
    return warn("No available item for multiple compile options edit!");
  }
  std::list<std::wstring> listed;
  if (!Doc().GetOptionMakList(root(), listed)) return false;
  const std::deque<std::wstring> ids(names.begin(), names.end());
  MultiCOUnitMap units;
  const CXMediaDocModel& doc = Doc();
  if (!MediaBuildMultiCOUnits(doc, {listed.begin(), listed.end()}, ids,
                              [&doc](const std::wstring& o) {
                                std::wstring c;
                                doc.GetCOInputComment(root(), o, c);
                                return c;
                              },
                              units)) {
    return false;
  }
  CMultiCODlg dlg(GetFrame());
  dlg.SetProjectMode(MultiCOModeOf(Doc().EditSide()));
  dlg.SetSelectedItems(ids);
  dlg.SetOptionUnits(units);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return true;
  bool missing = false;
  // The dialog's outcome is broken down into single add and remove steps, each written like an
  // edit made by hand on the document's edit side.
  for (const MediaOptionChange& c : MediaMultiCOChanges(Doc(), units, ids, dlg.IsKeepOriginal(), &missing)) {
    Doc().UpdateRecord(c.id, Doc().EditSide(), c.field, c.option);
    setModified(c.id);
  }
  // The answer is false if something was missing, but the changes that were found have been
  // applied and marked by then.
  return !missing;
}

// ---- drag and drop ----------------------------------------------------------------------------------

bool CXMediaFormView::OnTreeListDrop(const std::wstring& dragged, const std::wstring& target) {
  const bool customer = Doc().GetItemKind() == kMediaItemCustomer;
  // The list whose paths decide about the drop: Active for a customer item, Default for a base
  // item, which has no other.
  CDeltaTreeList* list = lists_[customer ? MEDIA_TAB_ACTIVE : MEDIA_TAB_DEFAULT];
  MediaDropInput in;
  in.itemKind = Doc().GetItemKind();
  in.tab = tabs_->GetSelection();
  in.title = MediaListTitle(Kind());
  in.dragged = dragged.substr(0, 1023);
  in.target = target.substr(0, 1023);
  in.draggedState = Doc().GetRecordState(in.dragged);
  if (list != nullptr) {
    wxString a, b;
    list->GetItemPath(in.dragged, a);
    list->GetItemPath(in.target, b);
    in.draggedPath = a.ToStdWstring();
    in.targetPath = b.ToStdWstring();
    // Whether the target is a folder is read from the icon of its row, so the folder image must be
    // kept for folders.
    in.targetIsFolder = list->GetImage(list->FindItem(in.target, true)) == REC_IMAGE_FOLDER;
  }
  const MediaDropOutcome out = MediaCheckDrop(in);
  // Both outcomes answer false, which makes onDrop veto the event; only a refusal is explained to
  // the user.
  if (out.action == MediaDrop::Refuse) return warn(out.message);
  if (out.action == MediaDrop::Ignore || list == nullptr) return false;
  // A move is a delete followed by an add under the target's path. The old row goes first because
  // rows are found by name, and the new row needs its state set again.
  list->DeleteItem(in.dragged);
  list->AddItem(in.dragged, in.targetPath, true);
  if (!customer) {
    list->SetItemState(in.dragged, MEDIA_STATE_BASE);
  } else {
    list->SetItemState(in.dragged, MEDIA_STATE_PURE_DELTA);
    lists_[MEDIA_TAB_DELTA]->DeleteItem(in.dragged);
    lists_[MEDIA_TAB_DELTA]->AddItem(in.dragged, in.targetPath, true);
    lists_[MEDIA_TAB_DELTA]->SetItemState(in.dragged, MEDIA_STATE_PURE_DELTA);
  }
  list->SelectItem(in.dragged);
  Doc().UpdateRecord(in.dragged, Doc().EditSide(), MEDIA_FIELD_MOVE, in.target);
  setModified(in.dragged);
  return true;
}

// ---- multiple add -------------------------------------------------------------------------------

bool CXMediaFormView::OnDeltaListAddMulti(const std::wstring& name) { return addMulti(false, name); }

bool CXMediaFormView::OnDeltaListAddDeltaPureMulti() { return addMulti(true, {}); }

// Adds many files with one type and one text ID: as base records, or as pure deltas when pure is
// set. Each file ends up in the success list, in the error list, or in neither when it is in the
// project already; the two lists are shown at the end.
bool CXMediaFormView::addMulti(bool pure, const std::wstring& name) {
  const bool melody = Kind() == MediaKind::Melody;
  const std::wstring word = melody ? L"Melody" : L"Image";
  if (pure && Doc().GetItemKind() != kMediaItemCustomer) return false;
  CVKTNewMultiMediaDlg dlg(GetFrame(), Kind(), Doc().NodePath());
  if (!pure) {
    VKT_MEDIA_DOCRECORD rec;
    // Makes the dialog scan the folder of the selected record's file instead of the project's own
    // folder.
    if (Doc().GetRecord(name, rec)) dlg.SetLastFile(rec.base.file);
  }
  std::map<std::wstring, long> codes;
  if (!melody) ImageItem_getStartCodeList(Solution_rootNode(root()), Doc().NodePath(), codes);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return true;
  const std::vector<_MULTIADD_UNIT> units = dlg.GetSelectedUnits();
  if (units.empty()) {
    ShowMessageBox("You selected 0 files. Nothing changed!", "Information", wxOK | wxICON_INFORMATION, GetFrame());
    return true;
  }
  const std::set<std::wstring> duplicates = MediaDuplicateIds(units);
  std::vector<std::wstring> done, failed;
  for (const _MULTIADD_UNIT& u : units) {
    const std::wstring tail = u.id + L"): " + u.path;
    // If two selected files share the ID "bell", both are refused; neither is preferred.
    if (duplicates.count(u.id) != 0) {
      failed.push_back(L"Duplicate with multiple-add new " + word + L" ID (" + tail);
      continue;
    }
    MediaRecordData data;
    // Image IDs are stored in upper case, so "logo" becomes "LOGO", while melody IDs keep their
    // spelling. The lists below use this final form.
    data.id = (melody ? u.id : upper(u.id)).substr(0, 255);
    data.file = u.path.substr(0, 511);
    data.type = dlg.GetType();
    data.textId = dlg.GetTextID().substr(0, 255);
    data.typeName = dlg.GetImageType();
    if (pure) {
      // A pure delta needs an ID that neither side uses yet. This is asked beforehand so that the
      // message can name the side in conflict.
      const std::optional<Side> mode = Doc().GetRecordMode(data.id);
      if (mode == Side::Base || mode == Side::Delta) {
        failed.push_back(L"Conflict with Existed " + std::wstring(mode == Side::Base ? L"Base " : L"Delta ") + word + L" ID (" +
                         tail);
        continue;
      }
    }
    if (!Doc().AddRecord(pure ? Side::Delta : Side::Base, data)) {
      const VKT_MEDIA_DOCRECORD* existing = Doc().FindRecord(data.id);
      // A refusal for a record that already has this very file is no error and is not reported. If
      // every file ends that way, both lists stay empty and the message after the loop says so.
      if (existing != nullptr && (pure ? existing->delta.file : existing->base.file) != u.path) {
        failed.push_back(L"Conflict with Existed " + std::wstring(pure ? L"Delta " : L"") + word + L" ID (" + tail);
      }
      continue;
    }
    done.push_back(L"Success ID (" + tail);
    std::wstring folder;
    if (melody) {
      static const wchar_t* const kFolders[] = {L"1. System", L"2. Predefine", L"3. Theme"};
      // Type 1 gives "1. System" and type 2 "2. Predefine"; the clamp keeps the index between 0
      // and 2 whatever the type is.
      folder = kFolders[std::clamp(data.type, 1, 3) - 1];
    } else {
      const auto code = codes.find(data.typeName);
      if (code == codes.end()) {
        ShowMessageBox("VKT can't find the start code number!", "Message", wxOK | wxICON_INFORMATION, GetFrame());
        GetDocument()->Modify(true);
        return true;
      }
      // Builds the folder name from number and type name: code 3 with type "Icon" gives "3. Icon".
      folder = std::to_wstring(code->second) + L". " + data.typeName;
    }
    const std::wstring path = (folder + L"\\" + u.relative).substr(0, 255);
    // A pure delta is listed on the Active and the group's tab, a base record on Default alone,
    // the same as for records added one by one.
    for (int tab : pure ? std::vector<int>{MEDIA_TAB_ACTIVE, MEDIA_TAB_DELTA} : std::vector<int>{MEDIA_TAB_DEFAULT}) {
      lists_[static_cast<std::size_t>(tab)]->AddItem(data.id, path, true);
      lists_[static_cast<std::size_t>(tab)]->SetItemState(data.id, pure ? MEDIA_STATE_PURE_DELTA : MEDIA_STATE_BASE);
    }
    MarkModified(data.id, true);
    GetDocument()->Modify(true);
  }
  if (done.empty() && failed.empty()) {
    ShowMessageBox("All files you selected have been in this project already!", "Information",
                   wxOK | wxICON_INFORMATION, GetFrame());
    return true;
  }
  CMsgList results(GetFrame());
  results.SetSuccessText(MediaResultText(kMediaSuccessHead, done));
  results.SetErrorText(MediaResultText(kMediaErrorHead, failed));
  results.OnInitDialog();
  CWSFrame::RunDialog(results);
  return true;
}

// ---- events --------------------------------------------------------------------------------------

void CXMediaFormView::onDrop(TreeListEvent& event) {
  auto* tree = dynamic_cast<CCusTreeListCtrl*>(event.GetEventObject());
  if (tree == nullptr || !event.dragged.IsOk() || !event.target.IsOk()) {
    event.Veto();
    return;
  }
  // The rows are moved by OnTreeListDrop itself, which works with the item texts; a veto tells the
  // tree that the drop was not taken.
  if (!OnTreeListDrop(tree->GetItemText(event.dragged).ToStdWstring(), tree->GetItemText(event.target).ToStdWstring())) {
    event.Veto();
  }
}

}  // namespace vkt::ui
