/*
 * Shows one string table in up to three tabbed lists with an edit zone and a preview, and writes
 * edits back to the document's model. The first update with a loaded document creates and fills
 * the lists; selecting a row commits the shown string, then loads, measures and previews the new
 * record. currentId_ names the record the edit zone belongs to, and empty means there is nothing
 * to commit, so code that drops the shown text clears it as well. Long work runs on a progress
 * window's worker, which computes results that the UI thread then puts into the lists.
 */
#include "ui/editors/lang/xlang_form_view.h"

#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "client/client.h"
#include "libcommon/client_state.h"
#include "libcommon/comm_ini.h"
#include "libcommon/langcode.h"
#include "libcommon/wformat.h"
#include "platform/text.h"
#include "ui/controls/text_fit.h"
#include "ui/editors/ed_panel_view.h"
#include "ui/controls/control_events.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/find_scope.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"
#include "ui/shell/text_undo.h"
#include "ui/logic/commands.h"
#include "ui/logic/ws_popup.h"
#include "ui/shell/progress_window.h"

namespace vkt::ui {

wxIMPLEMENT_DYNAMIC_CLASS(CXLangFormView, CAPFormView);

namespace {

constexpr const wchar_t* kFormFilterTip =
    L"Input key word to search resource.\r\nSpecial key word support:\r\n*: search modified resource\r\n"
    L"!: search overlength resource\r\n?: search empty string content resource";

// Runs `body` on the worker of a modal progress window; answers the window's
// exit code (0 when the body succeeded, -1 otherwise). The checks report
// their steps on channel 2, whose context is the progress window itself.
int runProgress(wxWindow* parent, const wxString& title, bool spin, const std::function<bool()>& body) {
  ProgressParam param;
  param.title = title.ToStdWstring();
  param.hideCancel = true;
  param.spin = spin;
  // The worker holds `body` by reference; that holds because ShowModal below does not return
  // before the run is over.
  CProgressWindow win(parent, param, [&body, spin](ProgressThreadParam* p) {
    if (spin) {
      RegisterUICallback(p);
    } else {
      Client_setUICallback(&VKTUICallback, p->progress);
    }
    const bool ok = body();
    if (p->progress != nullptr) p->progress->postDone(ok ? 1 : 0);
    // The callback is removed before the worker ends, so that no later step is sent to a window
    // that is gone.
    Client_clearUICallback();
    return ok ? 0 : -1;
  });
  return win.ShowModal();
}

// One status step of a check through the UI callback; false: cancelled.
bool reportStep(const std::wstring& text) {
  // The text field alone takes 16384 characters, so the message is put on the heap and not on the
  // worker's stack.
  auto message = std::make_unique<_VKT_UI_MESSAGE>();
  *message = {};
  message->severity = 2;
  plat::copyToField(message->text, 16384, text);
  return Client_callUICallback(2, message.get()) != 2;
}

bool confirm(const wxString& text, wxWindow* parent) {
  return ShowMessageBox(text, "Confirm", wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

}  // namespace

CXLangFormView::CXLangFormView() = default;

// Removing the view here as well covers a view that is destroyed without OnClose; the registry
// must not keep a pointer to it.
CXLangFormView::~CXLangFormView() {
  LangEditorRegistry::Remove(this);
  delete tooltip_;
}

// Without a main frame there is no parent for the editor's frame and creation fails. The view is
// registered last, when its controls exist.
bool CXLangFormView::OnCreate(wxDocument* doc, long) {
  CMainFrame* main = GetMainFrame();
  if (main == nullptr) return false;
  auto* frame = new CXLangMDIFrm(doc, this, main, doc->GetUserReadableName());
  buildControls(frame);
  ShowInFrame(frame);
  LangEditorRegistry::Add(this);
  return true;
}

bool CXLangFormView::OnClose(bool deleteWindow) {
  LangEditorRegistry::Remove(this);
  return CAPFormView::OnClose(deleteWindow);
}

void CXLangFormView::OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) {
  CAPFormView::OnActivateView(activate, activeView, deactiveView);
  if (activate) LangEditorRegistry::Activate(this);
}

void CXLangFormView::buildControls(wxWindow* parent) {
  panel_ = MakeScrolledPanel(parent);
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
  filterRow->Add(new wxStaticText(panel_, IDC_FILTER_LABEL, "Filter:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  filter_ = new wxTextCtrl(panel_, IDC_FILTER, wxEmptyString, wxDefaultPosition, wxSize(150, -1), wxTE_PROCESS_ENTER);
  filterRow->Add(filter_, 0, wxALIGN_CENTER_VERTICAL);
  auto* submit = new wxButton(panel_, IDC_SUBMIT, "Submit", wxDefaultPosition, wxSize(90, -1));
  filterRow->Add(submit, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
  filterRow->AddStretchSpacer();
  displayLabel_ = new wxStaticText(panel_, IDC_DISPLAY_LABEL, "Display Name:");
  filterRow->Add(displayLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  display_ = new wxTextCtrl(panel_, IDC_DISPLAY, wxEmptyString, wxDefaultPosition, wxSize(150, -1), wxTE_READONLY);
  filterRow->Add(display_, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(filterRow, 0, wxEXPAND | wxALL, 5);

  tabs_ = new wxNotebook(panel_, IDC_TAB);
  tabs_->SetMinSize(wxSize(-1, 2 * kListLeastHeight));
  top->Add(tabs_, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);

  auto* zones = new wxBoxSizer(wxHORIZONTAL);
  auto* editBox = new wxStaticBoxSizer(new wxStaticBox(panel_, IDC_EDIT_ZONE, "Edit Zone"), wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 10);
  grid->AddGrowableCol(1);
  // Adds one row of label and text field to the two-column grid and returns the field, so the
  // order of the calls below is the order on screen.
  auto field = [&](int labelId, const char* label, int editId, long style) {
    // The label column takes the widest label's width.
    grid->Add(new wxStaticText(editBox->GetStaticBox(), labelId, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(editBox->GetStaticBox(), editId, wxEmptyString, wxDefaultPosition, wxSize(280, -1),
                                style);
    grid->Add(edit, 1, wxEXPAND);
    return edit;
  };
  id_ = field(IDC_ID_LABEL, "ID:", IDC_ID, wxTE_READONLY);
  desc_ = field(IDC_DESC_LABEL, "Description:", IDC_DESC, wxTE_READONLY);
  ref_ = field(IDC_REF_LABEL, "Reference:", IDC_REF, wxTE_READONLY);
  // The only one of the five fields created writable; EnableStringEdit later switches it for each
  // record.
  string_ = field(IDC_STRING_LABEL, "String:", IDC_STRING, wxTE_PROCESS_ENTER);
  refId_ = field(IDC_REFID_LABEL, "Ref ID:", IDC_REFID, wxTE_READONLY);
  editBox->Add(grid, 1, wxEXPAND | wxALL, 5);
  zones->Add(editBox, 0, wxEXPAND | wxRIGHT, 10);
  auto* previewBox = new wxStaticBoxSizer(new wxStaticBox(panel_, IDC_PREVIEW_ZONE, "Preview Zone"), wxVERTICAL);
  preview_ = new CxStatic(previewBox->GetStaticBox(), IDC_PREVIEW);
  previewBox->Add(preview_, 1, wxEXPAND | wxALL, 10);
  previewNote_ = new wxStaticText(previewBox->GetStaticBox(), wxID_ANY, wxEmptyString);
  previewBox->Add(previewNote_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  zones->Add(previewBox, 1, wxEXPAND);
  top->Add(zones, 0, wxEXPAND | wxALL, 5);
  panel_->SetSizer(top);

  submit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSubmit(); });
  filter_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSubmit(); });
  string_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { commitString(); });
  // Undo and Redo in the field reach the record at once, as Enter does: an
  // Undo after Enter takes the string back from the record too.
  string_->Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
    // Skipping lets the control go on with its own handling of the event.
    e.Skip();
    if (IsUndoingTyping()) commitString();
  });
  string_->Bind(wxEVT_KEY_UP, &CXLangFormView::onStringKeyUp, this);
  tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CXLangFormView::onTabChanged, this);
  // The list events are bound on the notebook, the parent of the lists, because the lists
  // themselves are created later, in initialUpdate.
  tabs_->Bind(EVT_DELTALIST_SELCHANGE, &CXLangFormView::onSelChange, this);
  BindDeltaListRoutes(*tabs_, {{EVT_DELTALIST_EDIT_FOCUS,
                                [this](const std::wstring&) {
                                  if (!string_->IsEditable()) return;
                                  string_->SelectAll();
                                  string_->SetFocus();
                                }},
                               {EVT_DELTALIST_ADD_DELTA_ON_BASE, [this](const std::wstring&) { AddDeltaOnBase(); }},
                               {EVT_DELTALIST_DELETE, [this](const std::wstring&) { DeleteDeltaOnBase(); }},
                               {EVT_DELTALIST_SCAN, [this](const std::wstring&) { OnCheckLength(); }},
                               {EVT_DELTALIST_CHECK_REFID, [this](const std::wstring&) { OnCheckRefID(); }}});
  tabs_->Bind(
      wxEVT_MENU,
      [this](wxCommandEvent&) {
        // The workspace runs the String Layout Manager of the table's category.
        if (CWSFrame* ws = GetWorkspaceWnd()) {
          ws->Post(WorkspaceRequest{WS_STRING_LAYOUT, VKT_LEVEL_CATEGORY, VKT_CATE_LANG, Doc().Path().category});
        }
      },
      WSCMD_STRING_LAYOUT);
}

// Updates that come before the document has a node path are ignored; the first one after that sets
// the view up, once.
void CXLangFormView::OnUpdate(wxView*, wxObject*) {
  if (!initialised_ && GetDocument() != nullptr && !Doc().NodePath().empty()) initialUpdate();
}

void CXLangFormView::initialUpdate() {
  // Set before the load below, whose modal window runs an event loop: another update arriving
  // there must not start the setup again.
  initialised_ = true;
  escape_ = LangEscapeMode();
  sort_ = Doc().IsSorted();
  const LangTablePath path = Doc().Path();
  if (tabs_->GetPageCount() == 0) {
    const LangTabPlan plan = LangTabsOf(Doc().GetEditMode(), path.group);
    // Page i and lists_[i] belong together, and the rest of the view uses the tab number as the
    // index into lists_. An entry without a tab stays null, so users of lists_ test for that.
    for (std::size_t i = 0; i < plan.tabs.size(); ++i) {
      auto* list = new CLangItemDeltaTreeList(tabs_, plan.tabs[i].listMode, sort_, Doc().NodePath());
      list->SetListTitle("String Table");
      lists_[i] = list;
      tabs_->AddPage(list, plan.tabs[i].title);
    }
    // ChangeSelection sends no page event, so onTabChanged does not run and the two tab members
    // are set by hand.
    tabs_->ChangeSelection(static_cast<std::size_t>(plan.selected));
    currentList_ = plan.selected;
    prevTab_ = plan.selected;
  }
  // The theme must be known before runLoad, which derives the theme table's path from it.
  Solution_GetActiveTheme(Solution_rootNode(GetSolutionHandle()), theme_);
  runLoad(wxString::Format("Loading %s...", wxString(path.table)));
  ShowDisplayName();
  tooltip_ = new CAPToolTip;
  tooltip_->AddTool(filter_, kFormFilterTip);
  // No record is shown yet, so there is nothing the field could be stored to.
  EnableStringEdit(false);
}

// Builds the rows of each existing list from the document, the filter and the list's mode. Only
// the active list gets a theme lookup. It changes no control, which lets runLoad call it on the
// worker; rows of a missing list stay empty.
std::array<std::vector<LangItemRow>, 3> CXLangFormView::computeRows() {
  std::array<std::vector<LangItemRow>, 3> rows;
  for (int i = 0; i < 3; ++i) {
    if (lists_[i] == nullptr) continue;
    const LangThemeLookup theme = i == LIST_ACTIVE ? themeLookup(activeThemePath_) : LangThemeLookup{};
    rows[i] = BuildLangItemRows(Doc(), filterText_, lists_[i]->GetListMode(), theme);
  }
  return rows;
}

void CXLangFormView::fillLists(const std::array<std::vector<LangItemRow>, 3>& rows) {
  for (int i = 0; i < 3; ++i) {
    if (lists_[i] == nullptr) continue;
    // FillList only adds, so the old rows have to go first.
    lists_[i]->ResetList();
    lists_[i]->FillList(rows[i]);
  }
}

void CXLangFormView::runLoad(const wxString& title) {
  // Set before the worker starts, because computeRows reads it there.
  activeThemePath_ = LangThemeTablePath(theme_, Doc().Path(), true);
  // The worker only computes the rows; the lists are filled here, on the UI thread.
  std::array<std::vector<LangItemRow>, 3> rows;
  const int code = runProgress(GetFrame(), title, true, [&] {
    rows = computeRows();
    return true;
  });
  fillLists(rows);
  if (code != -1 && panel_ != nullptr) panel_->Layout();
}

// Does the work of runLoad without the progress window, and with the theme path found earlier.
bool CXLangFormView::LoadLists() {
  fillLists(computeRows());
  return true;
}

// Reads the active theme again and refills only the active list. When there is no path for the
// theme, the list and activeThemePath_ stay as they are; otherwise the new path is kept so that
// refreshRow looks in the same theme.
void CXLangFormView::ReloadActiveThemeList() {
  Solution_GetActiveTheme(Solution_rootNode(GetSolutionHandle()), theme_);
  const std::wstring path = LangThemeTablePath(theme_, Doc().Path(), false);
  if (path.empty() || lists_[LIST_ACTIVE] == nullptr) return;
  activeThemePath_ = path;
  lists_[LIST_ACTIVE]->ResetList();
  lists_[LIST_ACTIVE]->FillList(BuildLangItemRows(Doc(), filterText_, LANG_LIST_ACTIVE, themeLookup(path)));
}

// Answers a function that reads a string's record from the theme table, or an empty one when there
// is no path. The path is captured by value, since the function may be called after the argument
// is gone; the document is captured as a pointer and must outlive it.
LangThemeLookup CXLangFormView::themeLookup(const std::wstring& themePath) const {
  if (themePath.empty()) return {};
  CXLangDocModel* doc = &Doc();
  return [doc, themePath](const std::wstring& id, LangDocRecord& out) {
    return doc->GetRecordOfItem(GetSolutionHandle(), id, themePath, out);
  };
}

// Lays the active theme's record over `rec`. `rec` is written only in the last step, so on false
// it is still the document's own record and callers may ignore the answer.
bool CXLangFormView::themeOverlay(const std::wstring& id, LangDocRecord& rec) const {
  const std::wstring path = LangThemeTablePath(theme_, Doc().Path(), true);
  if (path.empty()) return false;
  _VKT_FILE_CONTEXT context{};
  // Only the success of the call matters here; the context is not used further.
  if (Project_getContext(Solution_rootNode(GetSolutionHandle()), context, path) != VKT_SUCCESS) return false;
  LangDocRecord theme;
  if (!Doc().GetRecordOfItem(GetSolutionHandle(), id, path, theme)) return false;
  rec = LangOverlayTheme(rec, theme);
  return true;
}

// Language type 0 hides the label and the field. Otherwise the name is found in three steps, table
// to language name, name to code, code to display text, and a failing step leaves the field's text
// unchanged.
void CXLangFormView::ShowDisplayName() {
  const bool show = Doc().GetLangType() != 0;
  displayLabel_->Show(show);
  display_->Show(show);
  if (!show) return;
  std::wstring name, code, text;
  if (Doc().GetLangCode(GetSolutionHandle(), name) && LangCode_getCodeByName(name, code) == VKT_SUCCESS &&
      commGetLangDisplayStringW(code, text)) {
    display_->SetValue(text);
  }
}

LangEditorInfo CXLangFormView::EditorInfo() const {
  const LangTablePath p = Doc().Path();
  return {p.group, p.project, p.table, p.category, Doc().GetLangType(), Doc().GetEditMode()};
}

int CXLangFormView::GetSelectedTab() const { return tabs_ == nullptr ? -1 : tabs_->GetSelection(); }

// Null when the index is out of range or its tab does not exist, so callers test the answer.
CLangItemDeltaTreeList* CXLangFormView::currentList() const {
  return currentList_ >= 0 && currentList_ < 3 ? lists_[currentList_] : nullptr;
}

wxTextCtrl* CXLangFormView::GetField(int id) const {
  switch (id) {
    case IDC_ID: return id_;
    case IDC_DESC: return desc_;
    case IDC_REF: return ref_;
    case IDC_STRING: return string_;
    case IDC_REFID: return refId_;
    case IDC_FILTER: return filter_;
    case IDC_DISPLAY: return display_;
    default: return nullptr;
  }
}

// ---- edit zone ------------------------------------------------------------------------------------

void CXLangFormView::ClearEditZone() {
  // ChangeValue sends no text event, so emptying the fields commits nothing. currentId_ is left
  // alone: a caller that keeps no record shown clears it too, or the next commit would store the
  // empty text.
  for (wxTextCtrl* edit : {id_, desc_, ref_, string_, refId_}) edit->ChangeValue(wxEmptyString);
}

void CXLangFormView::EnableStringEdit(bool editable) { string_->SetEditable(editable); }

// Called by the document after a successful save. In delta mode the other two lists carry marks as
// well as the first.
void CXLangFormView::ClearModifiedMarks() {
  if (lists_[LIST_FIRST] != nullptr) lists_[LIST_FIRST]->ClearModified();
  if (Doc().GetEditMode() == Side::Delta) {
    for (int i : {LIST_DELTA, LIST_ACTIVE}) {
      if (lists_[i] != nullptr) lists_[i]->ClearModified();
    }
  }
}

// Tells which side of the record the String field edits. A negative tab means the selected one;
// onTabChanged passes the tab being left instead. No value means that the string cannot be edited
// there.
std::optional<Side> CXLangFormView::GetEditSide(const std::wstring& id, int tab) const {
  return LangEditSide(Doc().GetEditMode(), tab < 0 ? GetSelectedTab() : tab, Doc().GetRecordState(id));
}

bool CXLangFormView::SelectAndShow(const std::wstring& id) {
  const int tab = GetSelectedTab();
  // The list finds rows by leaf name, while the record is found by the whole ID.
  if (tab < 0 || lists_[tab] == nullptr || !lists_[tab]->SelectItem(LeafOfNamePath(id))) return false;
  return OnSelChange(id);
}

// Fills the edit zone from the record and makes it the one to commit. Editing is switched on first
// and then taken away by the cases below, so a case added later has to come after that first line.
void CXLangFormView::showRecord(const std::wstring& id, const LangDocRecord& rec, std::optional<Side> side) {
  EnableStringEdit(true);
  currentId_ = id;
  id_->ChangeValue(id);
  // A delta description hides the base one; the base shows only when the delta is empty.
  desc_->ChangeValue(rec.deltaDescription.empty() ? rec.baseDescription : rec.deltaDescription);
  ref_->ChangeValue(LangReadable(rec.refString));
  refId_->ChangeValue(rec.refID);
  if (side == Side::Base) {
    string_->ChangeValue(LangReadable(rec.baseString));
    // In delta mode the base string is shown for reading only.
    if (Doc().GetEditMode() == Side::Delta) EnableStringEdit(false);
  } else if (side == Side::Delta) {
    string_->ChangeValue(LangReadable(rec.deltaString));
  } else {
    ClearEditZone();
    EnableStringEdit(false);
  }
  // A string with a Ref ID follows the string it names.
  if (!rec.refID.empty()) EnableStringEdit(false);
}

// Moves the edit zone to another record: commits the old string, reads the new record, shows it
// and measures it. False means that the old string was refused or the new record is missing.
bool CXLangFormView::OnSelChange(const std::wstring& id) {
  // The record already shown is not loaded again, which keeps text that is typed but not yet
  // committed. Code that wants a reload empties the ID field first.
  if (id_->GetValue().ToStdWstring() == id && !id.empty()) return true;
  // A refused string stops the move here, so the typed text stays in the field for correction.
  if (!CommitEdit(-1)) return false;
  const int tab = GetSelectedTab();
  currentList_ = tab;
  CLangItemDeltaTreeList* list = currentList();
  if (list == nullptr || list->GetItemState(LeafOfNamePath(id)) == REC_IMAGE_FOLDER) {
    currentId_.clear();
    return true;
  }
  const std::optional<Side> side = GetEditSide(id, -1);
  LangDocRecord rec;
  if (!Doc().GetRecord(id, rec)) {
    EnableStringEdit(false);
    return false;
  }
  // The theme's texts are laid over the record for a delta string, and for a base string only in
  // the active tab.
  if ((tab == LIST_ACTIVE && side == Side::Base) || side == Side::Delta) themeOverlay(id, rec);
  showRecord(id, rec, side);
  CheckFit(id, LangCutForFit(string_->GetValue().ToStdWstring(), L"......"), true);
  return true;
}

// Collects the strings of the same category whose Ref ID is `id`; they take over its text.
// Language type 1 has a query of its own, and without a category the result is empty.
std::vector<std::wstring> CXLangFormView::referringIds(const std::wstring& id) const {
  std::vector<std::wstring> ids;
  std::wstring category;
  if (Path_getParent(Doc().NodePath(), category) != VKT_SUCCESS) return ids;
  if (Doc().GetLangType() == 1) {
    LangCate_getLabelCommonListByRefID(Solution_rootNode(GetSolutionHandle()), category, id, ids);
  } else {
    LangCate_getLabelNTListByRefID(Solution_rootNode(GetSolutionHandle()), category, id, ids);
  }
  return ids;
}

// Stores the String field into the current record and into the strings that refer to it. True also
// covers the cases with nothing to store: no current record, an unchanged text or a side that is
// read-only here. False comes from a text that is too long or a missing category.
bool CXLangFormView::CommitEdit(int tab) {
  if (currentId_.empty()) return true;
  const std::wstring typed = string_->GetValue().ToStdWstring();
  const std::optional<Side> side = GetEditSide(currentId_, tab);
  // Counted in UTF-16 units, so a character above U+FFFF takes two of the allowed places.
  if (plat::utf16Length(typed) > kLangMaxEditChars) {
    ShowMessageBox(wxString(vkt::wformat(L"Invalid string! The string length is over %d characters.",
                                         static_cast<int>(kLangMaxEditChars))),
                   "Warning", wxOK | wxICON_WARNING, GetFrame());
    return false;
  }
  // The comparisons below use the stored form, as the record does; comparing the typed form could
  // report a change where escapes differ.
  const std::wstring stored = LangStoredForm(typed, escape_);
  LangDocRecord rec;
  if (!Doc().GetRecord(currentId_, rec)) return true;
  if (Doc().GetEditMode() == Side::Base) {
    if (stored == rec.baseString) return true;
  } else {
    if (side == Side::Base || !side) return true;
    // The field was filled with the theme laid over the record, so the comparison needs the same
    // overlay. Without it an untouched theme string would look like an edit and be written.
    themeOverlay(currentId_, rec);
    if (stored == rec.deltaString) return true;
  }
  Doc().ChangeRecord(currentId_, side, LANG_OP_SET_STRING, stored, false);
  refreshRow(currentId_);
  std::wstring category;
  if (Path_getParent(Doc().NodePath(), category) != VKT_SUCCESS) return false;
  // If B and C have the Ref ID A, typing "OK" for A writes "OK" to all three. B and C are measured
  // without a preview, which keeps showing A.
  for (const std::wstring& r : referringIds(currentId_)) {
    Doc().ChangeRecord(r, side, LANG_OP_SET_STRING, stored, false);
    CheckFit(r, typed, false);
    refreshRow(r);
  }
  return true;
}

// Measures a text, records the result in the document and the Length cell, and on request draws
// the preview. It touches controls, so the length check's worker calls LangCheckFit directly and
// not this method.
bool CXLangFormView::CheckFit(const std::wstring& id, const std::wstring& text, bool showPreview) {
  if (showPreview) {
    // The old picture and note go first, so if no new image can be made the preview does not show
    // another string.
    preview_->ClearImage();
    preview_->Refresh();
    setPreviewNote({});
  }
  LangFit fit = LangCheckFit(id, text, Doc().GetLangType(), &systemFont_);
  // Without an answer there is no width to record: the document's mark and the Length cell stay as
  // they are.
  if (!fit.answered) {
    if (showPreview) showUnmeasured(id);
    return fit.fits;
  }
  Doc().SetOverLength(id, !fit.fits, fit.width);
  showLength(id, fit.fits, fit.width);
  if (showPreview) {
    wxImage image;
    if (VktImageToWx(fit.image, image)) preview_->SetImage(image);
    preview_->Refresh();
    if (fit.systemFont) setPreviewNote(LangSystemFontNote(systemFont_.Name(), fit.fontType));
  }
  return fit.fits;
}

// Puts the mark into the first list in base mode and into the other two in delta mode. The cell
// wants "over length", the opposite of `fits`.
void CXLangFormView::showLength(const std::wstring& id, bool fits, int width) {
  if (Doc().GetEditMode() == Side::Base) {
    if (lists_[LIST_FIRST] != nullptr) lists_[LIST_FIRST]->SetLengthMark(id, !fits, width);
  } else {
    for (int i : {LIST_DELTA, LIST_ACTIVE}) {
      if (lists_[i] != nullptr) lists_[i]->SetLengthMark(id, !fits, width);
    }
  }
}

void CXLangFormView::setPreviewNote(const std::wstring& text) {
  if (previewNote_->GetLabel() == wxString(text)) return;
  // Escaping makes an ampersand in the note appear as text and not as a shortcut mark. The label
  // is set before Wrap, which breaks the lines of the label it finds.
  previewNote_->SetLabel(wxControl::EscapeMnemonics(wxString(text)));
  // A zone 300 pixels wide wraps the note at 280; one of 90 pixels still gets 120.
  previewNote_->Wrap(std::max(120, previewNote_->GetParent()->GetClientSize().x - 20));
  panel_->Layout();
}

// The zone says why it shows no string, in the window's own font.
void CXLangFormView::showUnmeasured(const std::wstring& id) {
  const wxString text = wxControl::EscapeMnemonics(wxString(LangUnmeasuredText(id)));
  const wxSize area = preview_->GetParent()->GetClientSize();
  // A zone 400 pixels wide gives a bitmap of 360, and the text gets 352 of them, starting 4 from
  // the left.
  const int width = std::max(120, area.x - 40);
  wxBitmap bitmap(width, 3 * preview_->GetCharHeight(), 24);
  {
    // The inner block ends the DC, and with it its hold on the bitmap, before the bitmap is
    // converted.
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(preview_->GetFont());
    dc.SetTextForeground(*wxBLACK);
    dc.DrawLabel(wxControl::Ellipsize(text, dc, wxELLIPSIZE_END, width - 8), wxRect(4, 0, width - 8, bitmap.GetHeight()),
                 wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  }
  preview_->SetImage(bitmap.ConvertToImage());
  preview_->Refresh();
}

// Brings one string's row up to date in every list after its record changed. The filter is not
// applied here, so a row may appear that a new search would leave out.
void CXLangFormView::refreshRow(const std::wstring& id) {
  for (int i = 0; i < 3; ++i) {
    CLangItemDeltaTreeList* list = lists_[i];
    if (list == nullptr) continue;
    LangItemRow row;
    const LangThemeLookup theme = i == LIST_ACTIVE ? themeLookup(activeThemePath_) : LangThemeLookup{};
    // False means that the string has no place in this list's mode, so a row left from before is
    // removed.
    if (BuildLangItemRow(Doc(), id, list->GetListMode(), theme, row)) {
      list->PutRow(row);
    } else if (list->HasRow(id)) {
      list->DeleteItem(LeafOfNamePath(id));
    }
  }
}

// Keeps the filter text for later fills as well, and lets go of the current record before loading,
// so the emptied String field cannot be committed to it.
void CXLangFormView::OnSubmit() {
  filterText_ = filter_->GetValue().ToStdWstring();
  currentId_.clear();
  ClearEditZone();
  EnableStringEdit(false);
  runLoad("Search...");
}

// ---- list and key events -------------------------------------------------------------------------------

void CXLangFormView::onSelChange(DeltaListEvent& event) {
  // The row's text is its leaf; an ID with folders is its whole path.
  wxString path = event.name;
  auto* list = dynamic_cast<CLangItemDeltaTreeList*>(event.GetEventObject());
  // When the list knows no path for the row, the row's own text serves as the ID.
  if (list != nullptr && !list->GetItemPath(event.name, path)) path = event.name;
  OnSelChange(path.ToStdWstring());
}

void CXLangFormView::onTabChanged(wxBookCtrlEvent& event) {
  // The notebook has already changed pages, so the edit side has to be worked out for the tab that
  // was left. The result is not used, because the change of page can no longer be refused here.
  CommitEdit(prevTab_);
  currentId_.clear();
  ClearEditZone();
  EnableStringEdit(false);
  prevTab_ = event.GetSelection();
  // Kept in step with the new page, because currentList and with it moveRow and the search work on
  // this index.
  currentList_ = prevTab_;
  event.Skip();
}

// A refused text stays in the field and is not measured. Otherwise the preview is drawn again,
// even if the text did not change.
void CXLangFormView::commitString() {
  if (!CommitEdit(-1)) return;
  CheckFit(currentId_, LangCutForFit(string_->GetValue().ToStdWstring(), L"......"), true);
}

// Goes to the row above or below the current one while the focus stays in the String field.
void CXLangFormView::moveRow(bool down) {
  CLangItemDeltaTreeList* list = currentList();
  if (list == nullptr || currentId_.empty()) return;
  const wxString leaf = LeafOfNamePath(currentId_);
  const wxString next = down ? list->GetNextItemName(leaf, true) : list->GetPrevItemName(leaf);
  // At either end of the list there is no next name and nothing happens. The commit comes before
  // the selection moves, so a refused string keeps its row selected.
  if (next.empty() || !CommitEdit(-1)) return;
  list->SelectItem(next);
  wxString path = next;
  list->GetItemPath(next, path);
  // If selecting the row has already loaded the record through its event, this call finds the same
  // ID in the zone and returns at once.
  OnSelChange(path.ToStdWstring());
  string_->SetInsertionPointEnd();
}

// The arrow keys are used up here; other keys go on to the control.
void CXLangFormView::onStringKeyUp(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_UP || event.GetKeyCode() == WXK_DOWN) {
    moveRow(event.GetKeyCode() == WXK_DOWN);
    return;
  }
  event.Skip();
}

// Gives the search the current list, its text columns and a way to open a hit. The result holds
// pointers to this view and the list, so it must not be used after either is gone.
std::unique_ptr<CFindScope> CXLangFormView::FindScopeNow() {
  CLangItemDeltaTreeList* list = currentList();
  if (list == nullptr) return nullptr;
  return DeltaListFindScope(
      list,
      [this, list](const wxString& name) {
        wxString id;
        OnSelChange((list->GetItemPath(name, id) ? id : name).ToStdWstring());
      },
      {LANG_COL_DESCRIPTION, LANG_COL_REFERENCE, LANG_COL_STRING, LANG_COL_REFID});
}

// ---- commands -------------------------------------------------------------------------------------

std::vector<std::wstring> CXLangFormView::validActiveIds(int state) const {
  std::vector<std::wstring> out;
  CLangItemDeltaTreeList* active = lists_[LIST_ACTIVE];
  if (active == nullptr) return out;
  std::list<std::wstring> selected;
  active->GetSelectedItems(selected, true);
  for (const std::wstring& name : selected) {
    const wxTreeListItem item = active->FindLeafItem(name);
    wxString path;
    // `state` is compared with the row's image, so selected rows of another kind drop out without
    // a message: with five rows selected, two of them base rows, adding a delta works on those
    // two.
    if (item.IsOk() && active->GetImage(item) == state && active->GetItemPath(name, path)) {
      out.push_back(path.ToStdWstring());
    }
  }
  return out;
}

// Starts an empty delta string for each selected base row of the active list, and for the strings
// that refer to it. False when the category is not found or no selected row qualifies.
bool CXLangFormView::AddDeltaOnBase() {
  std::wstring category;
  if (Path_getParent(Doc().NodePath(), category) != VKT_SUCCESS) return false;
  const std::vector<std::wstring> ids = validActiveIds(REC_IMAGE_BASE);
  if (ids.empty()) {
    ShowMessageBox("No valid ID to add delta on base!", "Warning", wxOK | wxICON_WARNING, GetFrame());
    return false;
  }
  for (const std::wstring& id : ids) {
    // DeleteDeltaOnBase writes a plain empty string to remove a delta, so a delta that is meant to
    // exist with an empty text needs this marker.
    Doc().ChangeRecord(id, Side::Delta, LANG_OP_SET_STRING, kLangEmptyEscText, false);
    refreshRow(id);
    for (const std::wstring& r : referringIds(id)) {
      Doc().ChangeRecord(r, Side::Delta, LANG_OP_SET_STRING, kLangEmptyEscText, false);
      refreshRow(r);
    }
  }
  // The shown text is not the record's any more: nothing left to commit.
  currentId_.clear();
  ClearEditZone();
  // The ID field is empty by now, so OnSelChange does not take the string for the one already
  // shown and reads its new record.
  OnSelChange(ids.back());
  return true;
}

// Removes the delta of each selected delta-on-base row of the active list. Answering No to the
// question counts as handled and gives true; false means no valid row or no category.
bool CXLangFormView::DeleteDeltaOnBase() {
  const std::vector<std::wstring> ids = validActiveIds(REC_IMAGE_DELTA_ON_BASE);
  if (ids.empty()) {
    ShowMessageBox("No valid ID to delete!", "Warning", wxOK | wxICON_WARNING, GetFrame());
    return false;
  }
  if (!confirm(wxString(vkt::wformat(L"Delete the %s item(s)?", std::to_wstring(ids.size()))), GetFrame())) {
    return true;
  }
  std::wstring category;
  if (Path_getParent(Doc().NodePath(), category) != VKT_SUCCESS) return false;
  // Looked up before the loop, because refreshing the rows may take the last one out of the list
  // and with it the starting point.
  const wxString next = lists_[LIST_ACTIVE]->GetNextItemName(LeafOfNamePath(ids.back()), true);
  for (const std::wstring& id : ids) {
    Doc().ChangeRecord(id, Side::Delta, LANG_OP_SET_STRING, L"", false);
    refreshRow(id);
    if (id == currentId_) {
      LangDocRecord rec;
      Doc().GetRecord(id, rec);
      themeOverlay(id, rec);
      string_->ChangeValue(LangReadable(rec.baseString));
    }
    for (const std::wstring& r : referringIds(id)) {
      // Referring strings in any other record state are left as they are.
      if (Doc().GetRecordState(r) != 3) continue;
      Doc().ChangeRecord(r, Side::Delta, LANG_OP_SET_STRING, L"", false);
      refreshRow(r);
    }
  }
  currentId_.clear();
  ClearEditZone();
  if (!next.empty()) {
    for (int i : {LIST_DELTA, LIST_ACTIVE}) {
      if (lists_[i] != nullptr) lists_[i]->SelectItem(next);
    }
    OnSelChange(ids.back());
  }
  return true;
}

// Applies changes made elsewhere to this document and its lists, one by one in list order, since a
// later change may name an ID that an earlier one created or renamed. Language type 1 takes the
// common list, other types the second one.
bool CXLangFormView::ApplyChanges(const LangChangeList& common, const LangChangeList& nt) {
  const LangChangeList& list = Doc().GetLangType() == 1 ? common : nt;
  for (const LangChange& c : list) {
    // A change that the document did not take leaves the rows alone.
    if (!LangApplyToDoc(Doc(), GetSolutionHandle(), c)) continue;
    switch (c.action) {
      case LANG_ACT_ADD_BEFORE:
      case LANG_ACT_ADD_AFTER:
        // For an added string, `text` carries the new ID, so that is the row to build.
        refreshRow(c.text);
        break;
      case LANG_ACT_DISABLE:
        // A disabled string leaves the lists until they are filled again.
        for (CLangItemDeltaTreeList* l : lists_) {
          if (l != nullptr) l->DeleteItem(LeafOfNamePath(c.id));
        }
        break;
      case LANG_ACT_RENAME:
        for (CLangItemDeltaTreeList* l : lists_) {
          // The row first moves from the old ID in `id` to the new one in `text`; the refresh
          // below then rebuilds it from the record, now found under the new ID.
          if (l != nullptr) l->RenameRow(c.id, c.text);
        }
        refreshRow(c.text);
        break;
      case LANG_ACT_LAYOUT_DELETE:
        for (CLangItemDeltaTreeList* l : lists_) {
          // For layout changes `id` names a layout and not a string, and the list finds the rows
          // that belong to it.
          if (l != nullptr) l->DeleteLayoutRows(c.id);
        }
        break;
      case LANG_ACT_LAYOUT_RENAME:
        for (CLangItemDeltaTreeList* l : lists_) {
          if (l != nullptr) l->RenameLayoutRows(c.id, c.text);
        }
        break;
      default:
        refreshRow(c.id);
        break;
    }
    // Of the changes to the shown string only those to its texts or Ref ID reload the edit zone. A
    // new Ref ID also changes whether the string may be edited, which showRecord decides.
    if (c.id == currentId_ && (c.action == LANG_ACT_REFID || c.action == LANG_ACT_REFSTRING ||
                               c.action == LANG_ACT_DESCRIPTION || c.action == LANG_ACT_STRING)) {
      LangDocRecord rec;
      if (Doc().GetRecord(c.id, rec)) {
        showRecord(c.id, rec, GetEditSide(c.id, -1));
        CheckFit(c.id, LangCutForFit(string_->GetValue().ToStdWstring(), L"......"), true);
      }
    }
  }
  return true;
}

// ---- checks ---------------------------------------------------------------------------------------

namespace {

// The rows a list shows now: ID, String and Ref ID columns.
std::vector<LangItemRow> shownRows(const CLangItemDeltaTreeList& list) {
  // Taken from the list and not from the document, so a check covers just the rows the filter let
  // through. The other columns stay empty.
  std::vector<LangItemRow> rows;
  for (const std::wstring& id : list.RowIds()) {
    LangItemRow row;
    row.id = id;
    wxString text;
    list.GetColumn(id, LANG_COL_STRING, text);
    row.cols[LANG_COL_STRING] = text.ToStdWstring();
    list.GetColumn(id, LANG_COL_REFID, text);
    row.cols[LANG_COL_REFID] = text.ToStdWstring();
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

// Measures every string in the selected tab on a worker and marks the rows. The rows and glyphs
// are prepared on the UI thread, the worker only fills `answers`, and the cells are written after
// it ends. False when declined, when there is no list or when the run did not succeed.
bool CXLangFormView::OnCheckLength() {
  if (!confirm("Maybe a few minutes\nDo you still want to check length?", GetFrame())) return false;
  const int tab = GetSelectedTab();
  if (tab < 0 || tab > 2 || lists_[tab] == nullptr) return false;
  const std::vector<LangItemRow> rows = shownRows(*lists_[tab]);
  const std::uint32_t langType = Doc().GetLangType();
  // The worker may not draw with the toolkit: the system font's glyphs of
  // every string (and its sample parameters) are drawn here first.
  for (const LangItemRow& row : rows) {
    const std::wstring text = LangCutForFit(row.cols[LANG_COL_STRING], L"...");
    std::wstring filled;
    systemFont_.Prepare(text);
    // Measuring may use the text with its parameters filled in, which can contain characters the
    // row itself lacks.
    if (commFormatStringParams(row.id, text, filled, static_cast<int>(langType))) systemFont_.Prepare(filled);
  }
  // The blank is drawn in any case, even when no row contains one.
  systemFont_.Prepare(L" ");
  std::map<std::wstring, LangLengthAnswer> answers;
  const int code = runProgress(GetFrame(), "Checknig string length...", false, [&] {
    return LangCheckLength(
        Doc(), rows, [this, langType](const std::wstring& id, const std::wstring& text) {
          return LangCheckFit(id, text, langType, &systemFont_);
        },
        reportStep, answers);
  });
  // Done before the exit code is looked at, so the strings measured before a cancelled run ended
  // are marked too.
  for (const auto& [id, answer] : answers) showLength(id, answer.fits, answer.width);
  if (code == -1) return false;
  panel_->Layout();
  ShowMessageBox(LangCheckLengthReport(rows.size(), answers, systemFont_.Name()), "Check Length",
                 wxOK | wxICON_INFORMATION, GetFrame());
  return true;
}

// Checks the Ref IDs of the rows in the selected tab on a worker and refreshes the rows it fixed.
// False when declined, when there is no list or when the run did not succeed.
bool CXLangFormView::OnCheckRefID() {
  if (!confirm("Maybe a few minutes\nDo you still want to check Ref ID?", GetFrame())) return false;
  const int tab = GetSelectedTab();
  if (tab < 0 || tab > 2 || lists_[tab] == nullptr) return false;
  const std::vector<LangItemRow> rows = shownRows(*lists_[tab]);
  // The strings are copied out of the lists here because the worker must not read the controls.
  const std::map<std::wstring, std::wstring> first = lists_[LIST_FIRST]->StringsById();
  const std::map<std::wstring, std::wstring> delta =
      lists_[LIST_DELTA] != nullptr ? lists_[LIST_DELTA]->StringsById() : std::map<std::wstring, std::wstring>{};
  std::vector<LangRefIdFix> fixes;
  const int code = runProgress(GetFrame(), "Checknig Ref ID...", false, [&] {
    return LangCheckRefId(Doc(), rows, first, delta, reportStep, fixes);
  });
  // Fixes collected before a run stopped are shown as well, and the document is marked modified
  // whenever it holds changes, whatever the exit code.
  for (const LangRefIdFix& fix : fixes) refreshRow(fix.id);
  if (Doc().GetChangeCount() != 0) GetDocument()->Modify(true);
  if (code != -1) panel_->Layout();
  return code != -1;
}

}  // namespace vkt::ui
