/*
 * Edits the string IDs of one language category through up to three tree lists, an edit zone and
 * the document model behind both. Picking a row leads to ShowRecord, which first has
 * CommitEditZone send the previous record's changes and then loads the new one. currentId_ names
 * the record in the zone and the preview holds the name it will get, so a difference between the
 * two is a rename, and if either is empty nothing is committed. List commands change the model
 * first and then rebuild the affected rows from it. OK saves the document; Cancel drops what is
 * unsaved.
 */
#include "ui/editors/lang/lang_cate_dlg.h"

#include <algorithm>
#include <array>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "client/client.h"
#include "client/client_comm.h"
#include "platform/text.h"
#include "ui/controls/small_screen_fit.h"
#include "ui/controls/input_dlg.h"
#include "ui/controls/multi_co_dlg.h"
#include "ui/editors/lang/xnew_multi_lang_dlg.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ui_callback.h"
#include "ui/logic/workers.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

constexpr const wchar_t* kFilterTip =
    L"Input key word to search resource.\r\nSpecial key word support:\r\n*: search modified resource";

// Asked anew from the solution handle on each use, so no root pointer is kept in the dialog.
CXResBase* rootNode() { return Solution_rootNode(GetSolutionHandle()); }

void warn(wxWindow* parent, const wxString& text, const wxString& caption = "Warning") {
  ShowMessageBox(text, caption, wxOK | wxICON_WARNING, parent);
}

bool confirm(wxWindow* parent, const wxString& text) {
  return ShowMessageBox(text, "Confirm", wxYES_NO | wxICON_QUESTION, parent) == wxYES;
}

std::vector<std::wstring> gridRows(const CGridList* grid) {
  std::vector<std::wstring> rows;
  for (long i = 0; i < grid->GetItemCount(); ++i) rows.push_back(grid->GetItemText(i).ToStdWstring());
  return rows;
}

// Replaces the whole content, the counterpart of gridRows: reading the rows, reordering them and
// writing them back is how a parameter drop is carried out.
void setGridRows(CGridList* grid, const std::vector<std::wstring>& rows) {
  grid->DeleteAllItems();
  for (const std::wstring& r : rows) grid->InsertItem(grid->GetItemCount(), r);
}

// Folder and title texts reach ShowRecord by the same selection event as string IDs, so they have
// to be told apart by their text before the ID format check would warn about them.
bool isHeading(const std::wstring& id) {
  return id == kLangCateCommon || id == kLangCateNT || id == kLangCateTitle;
}

}  // namespace

// The order matters: buildControls makes the widgets and the option panel that the later steps
// use, initTabs makes the lists from the category path, and loadLists comes last because it fills
// just the lists that exist by then.
CLangCateDlg::CLangCateDlg(wxWindow* parent, const std::wstring& categoryPath)
    : CAPDialog(parent, 148, "String ID Manager"), categoryPath_(categoryPath) {
  sort_ = LangSortResource();
  buildControls();
  // Loaded at once: the manager opens on a filled list.
  doc_.OnLoadDocument({}, categoryPath_);
  layouts_.clear();
  LangCate_getLayoutList(rootNode(), VKT_PATH_GLOBAL_LANG, layouts_);
  initRefTables();
  initTabs();
  layout_->Append("LIL");
  layout_->Disable();
  layoutPreview_->Disable();
  format_->Insert("Pure String", 0);
  format_->Insert("String with % Symbol", 1);
  // Needs options_, which buildControls has made. The zone starts empty and locked because no
  // record is chosen yet; ShowRecord unlocks the parts that the record's state permits.
  clearEditZone();
  disableZone();
  tooltip_.AddTool(filter_, kFilterTip);
  loadLists("Loading String ID Manager...");
}

CLangCateDlg::~CLangCateDlg() {
  if (find_ != nullptr) find_->Destroy();
}

// ---- controls -----------------------------------------------------------------------------------

void CLangCateDlg::buildControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
  filterRow->Add(new wxStaticText(this, wxID_ANY, "Filter:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  filter_ = new wxTextCtrl(this, IDC_FILTER, wxEmptyString, wxDefaultPosition, wxSize(180, -1), wxTE_PROCESS_ENTER);
  filterRow->Add(filter_, 0, wxALIGN_CENTER_VERTICAL);
  auto* submit = new wxButton(this, IDC_SUBMIT, "Submit");
  filterRow->Add(submit, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 4);
  filterRow->AddStretchSpacer();
  filterRow->Add(new wxStaticText(this, wxID_ANY, "Reference String Table:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  refTable_ = new wxComboBox(this, IDC_REF_TABLE, wxEmptyString, wxDefaultPosition, wxSize(160, -1), 0, nullptr,
                             wxCB_DROPDOWN | wxCB_SORT);
  refTable_->Disable();
  filterRow->Add(refTable_, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(filterRow, 0, wxEXPAND | wxALL, 6);

  tabs_ = new wxNotebook(this, IDC_TABS, wxDefaultPosition, wxSize(900, 300));
  top->Add(tabs_, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);

  auto* zone = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Edit Zone"), wxVERTICAL);
  // The controls inside a static box take the box itself as parent, not the dialog, which is how
  // wxWidgets wants the content of a wxStaticBoxSizer to be made.
  wxWindow* box = zone->GetStaticBox();
  auto* fields = new wxFlexGridSizer(2, 4, 8);
  fields->AddGrowableCol(1);
  const auto label = [&](const char* text) {
    fields->Add(new wxStaticText(box, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL);
  };
  label("Preview:");
  preview_ = new wxTextCtrl(box, IDC_PREVIEW, wxEmptyString, wxDefaultPosition, wxSize(360, -1), wxTE_READONLY);
  fields->Add(preview_, 1, wxEXPAND);
  label("Format:");
  format_ = new wxChoice(box, IDC_FORMAT, wxDefaultPosition, wxSize(200, -1));
  fields->Add(format_);
  label("ID:");
  id_ = new wxTextCtrl(box, IDC_ID, wxEmptyString, wxDefaultPosition, wxSize(360, -1));
  fields->Add(id_, 1, wxEXPAND);
  label("Description:");
  description_ = new wxTextCtrl(box, IDC_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxSize(360, -1));
  fields->Add(description_, 1, wxEXPAND);
  label("Ref ID:");
  refId_ = new wxComboBox(box, IDC_REFID, wxEmptyString, wxDefaultPosition, wxSize(360, -1), 0, nullptr,
                          wxCB_DROPDOWN | wxCB_SORT);
  fields->Add(refId_, 1, wxEXPAND);
  zone->Add(fields, 0, wxEXPAND | wxALL, 4);
  layout_ = new wxChoice(box, IDC_LAYOUT);
  // Hidden but still in use: ShowRecord and addProposed set its selection and clearEditZone resets
  // it, so the control has to exist.
  layout_->Hide();
  layoutPreview_ = new CxStatic(box, IDC_LAYOUT_PREVIEW);
  layoutPreview_->Hide();

  auto* panels = new wxBoxSizer(wxHORIZONTAL);
  auto* options = new wxStaticBoxSizer(new wxStaticBox(box, wxID_ANY, "Compile Options"), wxVERTICAL);
  wxWindow* obox = options->GetStaticBox();
  auto* lists = new wxBoxSizer(wxHORIZONTAL);
  auto* availableCol = new wxBoxSizer(wxVERTICAL);
  availableCol->Add(new wxStaticText(obox, wxID_ANY, "Available"));
  available_ = new CGridList(obox, IDC_AVAILABLE, wxLC_REPORT | wxLC_SORT_ASCENDING);
  available_->SetMinSize(wxSize(180, 110));
  availableCol->Add(available_, 1, wxEXPAND);
  lists->Add(availableCol, 1, wxEXPAND);
  auto* moves = new wxBoxSizer(wxVERTICAL);
  assign_ = new wxButton(obox, IDC_ASSIGN, ">>", wxDefaultPosition, wxSize(40, -1));
  remove_ = new wxButton(obox, IDC_REMOVE, "<<", wxDefaultPosition, wxSize(40, -1));
  moves->Add(assign_, 0, wxALL, 3);
  moves->Add(remove_, 0, wxALL, 3);
  lists->Add(moves, 0, wxALIGN_CENTER_VERTICAL);
  auto* assignedCol = new wxBoxSizer(wxVERTICAL);
  assignedCol->Add(new wxStaticText(obox, wxID_ANY, "Assigned"));
  assigned_ = new CGridList(obox, IDC_ASSIGNED, wxLC_REPORT | wxLC_SINGLE_SEL);
  assigned_->SetMinSize(wxSize(180, 110));
  assignedCol->Add(assigned_, 1, wxEXPAND);
  lists->Add(assignedCol, 1, wxEXPAND);
  options->Add(lists, 1, wxEXPAND);
  auto* typed = new wxBoxSizer(wxHORIZONTAL);
  optionText_ = new wxTextCtrl(obox, IDC_OPTION_TEXT, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
  addOption_ = new wxButton(obox, IDC_ADD_OPTION, "-->", wxDefaultPosition, wxSize(40, -1));
  typed->Add(optionText_, 1, wxEXPAND);
  typed->Add(addOption_, 0, wxLEFT, 3);
  options->Add(typed, 0, wxEXPAND | wxTOP, 3);
  auto* optionFields = new wxFlexGridSizer(2, 3, 6);
  optionFields->AddGrowableCol(1);
  optionFields->Add(new wxStaticText(obox, 1627, "Description:"), 0, wxALIGN_CENTER_VERTICAL);
  optionDescription_ = new wxTextCtrl(obox, IDC_OPTION_DESCRIPTION, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxTE_READONLY);
  optionFields->Add(optionDescription_, 1, wxEXPAND);
  optionFields->Add(new wxStaticText(obox, 1628, "Assigned Result:"), 0, wxALIGN_CENTER_VERTICAL);
  result_ = new wxTextCtrl(obox, IDC_ASSIGNED_RESULT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  optionFields->Add(result_, 1, wxEXPAND);
  options->Add(optionFields, 0, wxEXPAND | wxTOP, 3);
  panels->Add(options, 2, wxEXPAND | wxRIGHT, 6);

  auto* paramBox = new wxStaticBoxSizer(new wxStaticBox(box, wxID_ANY, "String Param"), wxVERTICAL);
  wxWindow* pbox = paramBox->GetStaticBox();
  params_ = new CGridList(pbox, IDC_PARAMS, wxLC_REPORT | wxLC_SINGLE_SEL);
  params_->SetMinSize(wxSize(170, 110));
  // Dragging a row ends in EVT_GRIDLIST_DROP, bound below, which changes the parameter order.
  params_->EnableRowDrag(true);
  paramBox->Add(params_, 1, wxEXPAND);
  auto* paramButtons = new wxBoxSizer(wxHORIZONTAL);
  addParam_ = new wxButton(pbox, IDC_ADD_PARAM, "Add", wxDefaultPosition, wxSize(55, -1));
  deleteParam_ = new wxButton(pbox, IDC_DELETE_PARAM, "Delete", wxDefaultPosition, wxSize(55, -1));
  editParam_ = new wxButton(pbox, IDC_EDIT_PARAM, "Edit", wxDefaultPosition, wxSize(55, -1));
  for (wxButton* b : {addParam_, deleteParam_, editParam_}) paramButtons->Add(b, 0, wxALL, 2);
  paramBox->Add(paramButtons, 0, wxALIGN_CENTER);
  panels->Add(paramBox, 1, wxEXPAND);
  zone->Add(panels, 1, wxEXPAND | wxALL, 4);
  top->Add(zone, 0, wxEXPAND | wxALL, 6);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, IDC_OK, "OK");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  buttons->Add(ok, 0, wxALL, 4);
  buttons->Add(cancel, 0, wxALL, 4);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 4);
  SetSizerAndFit(top);
  ScrollOnSmallScreens(this);

  available_->AppendColumn("Option", wxLIST_FORMAT_CENTRE, 150);
  assigned_->AppendColumn("Option", wxLIST_FORMAT_CENTRE, 150);
  params_->AppendColumn("Parameter", wxLIST_FORMAT_CENTRE, 150);

  submit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSubmitFilter(); });
  filter_->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { OnSubmitFilter(); });
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkButton(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancelButton(); });
  // Closing the window by its frame takes the same way as Cancel, so unsaved changes are dropped
  // and the document is closed there too.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnCancelButton(); });
  format_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnFormatSelected(); });
  // Typing in the name box rebuilds the preview, and a changed preview is what the commit takes
  // for a rename. Code that fills the box uses ChangeValue, which sends no text event, so loading
  // a record does not set this off.
  id_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ComposePreviewID(); });
  id_->Bind(wxEVT_CHAR, [](wxKeyEvent& e) {
    // The name is upper case.
    const int c = e.GetUnicodeKey();
    // Ctrl combinations pass through, so shortcuts such as Ctrl+C keep working.
    if (c >= 'a' && c <= 'z' && !e.ControlDown()) {
      // Capitals lie 32 below the small letters: 'a' is 97 and becomes 65, 'A'. WriteText puts the
      // letter at the caret and raises the text event, so the preview follows; returning without
      // Skip keeps the small letter from being typed as well.
      if (auto* edit = dynamic_cast<wxTextCtrl*>(e.GetEventObject())) edit->WriteText(wxString(wxUniChar(c - 32)));
      return;
    }
    e.Skip();
  });
  refId_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { OnRefIDSelected(); });
  CompileOptionHooks hooks;
  hooks.describe = [](const std::wstring& option) { return ProjectOptionComment(rootNode(), option); };
  // A delta project's base records are shown for reference only.
  hooks.editable = [this] {
    // The option mode is an optional Side. When it holds no value it compares unequal to
    // Side::Base, so just a definite base mode in a delta project locks the options.
    return !(editMode() == Side::Delta && optionEditModeOf(preview_->GetValue().ToStdWstring()) == Side::Base);
  };
  // The entries wait for the commit of the edit zone.
  hooks.take = [this](const std::wstring& entry) {
    // Queued and not sent, so the model stays untouched until CommitEditZone replays the queue.
    // ShowRecord empties it when another record is loaded.
    pending_.push_back({LANGCATE_FIELD_ADD_OPTION, entry});
    return OptionTake::Taken;
  };
  hooks.giveUp = [this](const std::wstring& entry) {
    pending_.push_back({LANGCATE_FIELD_REMOVE_OPTION, entry});
    return OptionGiveUp::Removed;
  };
  hooks.warn = [this](const CompileOptionRefusal& r) { ShowMessageBox(r.text, r.caption, wxOK, this); };
  // The hooks capture this; the panel that holds them is owned by the dialog through options_.
  options_ = std::make_unique<CompileOptionPanel>(
      CompileOptionHost::StringIds,
      CompileOptionPanel::Parts{available_, assigned_, assign_, remove_, optionDescription_, result_, optionText_,
                                addOption_},
      std::move(hooks));
  addParam_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddParam(); });
  deleteParam_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteParam(); });
  editParam_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditParam(); });
  params_->Bind(EVT_GRIDLIST_DROP, [this](GridListEvent& e) {
    OnParamDrop(e.draggedRow, e.targetRow);
    // OnParamDrop has already rewritten the grid in the new order, so the event is vetoed to keep
    // the row from being moved a second time.
    e.Veto();
  });
  tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    // Book events are command events and travel up from child windows, so the source is checked
    // before the zone is committed and emptied.
    if (e.GetEventObject() == tabs_) OnTabChanged();
  });
  // Connects the events of the lists on the tabs to the dialog. Handlers that ignore the clicked
  // name either work on the whole selection through selectedOf, as delete, add delta on base and
  // compile options do, or open a dialog of their own, as the multiple add does.
  BindDeltaListRoutes(*tabs_, {{EVT_DELTALIST_SELCHANGE, [this](const std::wstring& n) { ShowRecord(n); }},
                               {EVT_DELTALIST_ADD, [this](const std::wstring& n) { OnAddString(n); }},
                               {EVT_DELTALIST_ADD_MULTI, [this](const std::wstring&) { OnAddMultiple(); }},
                               {EVT_DELTALIST_ADD_DELTA_ON_BASE, [this](const std::wstring&) { OnAddDeltaOnBase(); }},
                               {EVT_DELTALIST_ADD_DELTA_PURE, [this](const std::wstring& n) { OnAddDeltaPure(n); }},
                               {EVT_DELTALIST_DELETE, [this](const std::wstring&) { OnDeleteStrings(); }},
                               {EVT_DELTALIST_DISABLE_BASE, [this](const std::wstring& n) { OnDisableBase(n); }},
                               {EVT_DELTALIST_ENABLE_BASE, [this](const std::wstring& n) { OnEnableBase(n); }},
                               {EVT_DELTALIST_EDIT_CO, [this](const std::wstring&) { OnEditCompileOptions(); }},
                               {EVT_DELTALIST_CLEAR_STRING, [this](const std::wstring& n) { OnClearString(n); }},
                               {EVT_DELTALIST_QUERY_STRING, [this](const std::wstring& n) { OnQueryString(n); }}});
  // The hook sees a key before the focused control does, which lets Enter, Ctrl+F and the arrows
  // work from anywhere in the dialog.
  Bind(wxEVT_CHAR_HOOK, &CLangCateDlg::onCharHook, this);
  Bind(wxEVT_FIND, &CLangCateDlg::onFind, this);
  Bind(wxEVT_FIND_NEXT, &CLangCateDlg::onFind, this);
}

// Fills the reference table choice and preselects the current one. When either query fails the
// choice stays without a selection, and OnOkButton then leaves the reference language alone.
void CLangCateDlg::initRefTables() {
  std::wstring refLang;
  std::vector<std::wstring> names;
  if (LangCate_getRefLang(rootNode(), categoryPath_, refLang) != VKT_SUCCESS) return;
  if (LangCate_getLangCommon(rootNode(), categoryPath_, names) != VKT_SUCCESS) return;
  for (const std::wstring& n : names) refTable_->Append(n);
  for (unsigned i = 0; i < refTable_->GetCount(); ++i) {
    // The stored language is matched as a prefix, ignoring case, and the first hit wins: "eng"
    // would pick a table named "English".
    if (refTable_->GetString(i).Lower().StartsWith(wxString(refLang).Lower())) {
      refTable_->SetSelection(static_cast<int>(i));
      refLang_ = refLang;
      break;
    }
  }
}

void CLangCateDlg::initTabs() {
  // The pages are made once; a second call would overwrite the pointers in lists_ while the old
  // pages stayed in the notebook.
  if (tabs_->GetPageCount() != 0) return;
  std::wstring group;
  commGetPathPartW(categoryPath_, 2, group);
  const std::vector<LangCateTab> plan = LangCateTabsOf(editMode(), group);
  // The index in the plan is also the slot in lists_, and other methods rely on the slots: base
  // additions go to slot 0, delta additions to 1 and 2. Reordering the plan would send rows to the
  // wrong tab. Slots beyond the plan stay null.
  for (std::size_t i = 0; i < plan.size(); ++i) {
    lists_[i] = new CLangCateDeltaTreeList(tabs_, plan[i].listMode, sort_);
    tabs_->AddPage(lists_[i], plan[i].title, plan[i].shown);
  }
  // The last page opens first: with three tabs this is index 2. currentList_ has to agree with the
  // notebook, since MoveSelection and FindNext take their list from it. ChangeSelection switches
  // the page without sending a page event.
  currentList_ = static_cast<int>(plan.size()) - 1;
  tabs_->ChangeSelection(static_cast<std::size_t>(currentList_));
}

// Skips the slots that the plan left empty, so callers can update a record's row in each existing
// list without null checks.
std::vector<CLangCateDeltaTreeList*> CLangCateDlg::allLists() const {
  std::vector<CLangCateDeltaTreeList*> out;
  for (CLangCateDeltaTreeList* l : lists_) {
    if (l != nullptr) out.push_back(l);
  }
  return out;
}

void CLangCateDlg::loadLists(const wxString& title) {
  // The worker only computes the rows; the lists are filled here, on the UI thread.
  std::array<std::vector<LangCateRow>, 3> rows;
  ProgressParam param;
  param.title = title.ToStdWstring();
  param.hideCancel = true;
  param.spin = true;
  // The lambda writes into rows by reference, one vector for each list slot, so rows has to stay
  // alive until the worker has finished.
  CProgressWindow progress(this, param, [&](ProgressThreadParam* p) {
    // Registered on the worker before the rows are built and cleared after it has posted its end,
    // so the callback covers just this run.
    RegisterUICallback(p);
    for (std::size_t i = 0; i < lists_.size(); ++i) {
      if (lists_[i] != nullptr) BuildLangCateRows(Model(), filterText_, lists_[i]->GetListMode(), rows[i]);
    }
    if (p->progress != nullptr) p->progress->postDone(1);
    Client_clearUICallback();
    return 0;
  });
  progress.ShowModal();
  for (std::size_t i = 0; i < lists_.size(); ++i) {
    if (lists_[i] == nullptr) continue;
    // FillList adds to what is there; without the reset a search would append its hits below the
    // old rows.
    lists_[i]->ResetList();
    lists_[i]->FillList(rows[i]);
  }
  // The Ref ID choices come from the model's IDs and not from the filtered rows, so a search does
  // not change them and the rebuild is left out. The flag holds for one load and is lowered right
  // after.
  if (!filtering_) rebuildRefChoices();
  filtering_ = false;
}

void CLangCateDlg::rebuildRefChoices() {
  refId_->Clear();
  // The blank entry stands for "no Ref ID" and has to be at index 0: CheckRefID falls back to
  // selection 0, and the searches for a real ID start at 1. The combo is sorted, and an empty text
  // sorts first.
  refId_->Append(wxString());
  for (const std::wstring& id : Model().Ids()) refId_->Append(id);
}

void CLangCateDlg::addRefChoice(const std::wstring& id) {
  // The lookup is case sensitive and keeps an ID from being listed twice when it is added or
  // enabled again.
  if (refId_->FindString(id, true) == wxNOT_FOUND) refId_->Append(id);
}

void CLangCateDlg::removeRefChoice(const std::wstring& id) {
  const wxString key = wxString(id).Lower();
  // Starts at 1 so that the blank entry is never removed. As the list is sorted, "TXT_LIL_N_A"
  // comes before "TXT_LIL_N_AB", so the exact entry is met before a longer one with the same
  // beginning.
  for (unsigned i = 1; i < refId_->GetCount(); ++i) {
    if (refId_->GetString(i).Lower().StartsWith(key)) {
      refId_->Delete(i);
      return;
    }
  }
}

// ---- frame --------------------------------------------------------------------------------------

void CLangCateDlg::OnSubmitFilter() {
  filterText_ = filter_->GetValue().ToStdWstring();
  clearEditZone();
  disableZone();
  // Without a current ID the next commit returns at once, so nothing is written to a record that
  // the search may have taken out of the lists.
  currentId_.clear();
  filtering_ = true;
  loadLists("Search...");
}

void CLangCateDlg::OnTabChanged() {
  // Has to come first, since it reads currentId_ and the fields that the next lines empty.
  CommitEditZone();
  currentId_.clear();
  disableZone();
  clearEditZone();
}

void CLangCateDlg::OnApply() {
  // After a good commit the record is loaded again under its preview name, which shows what the
  // model now holds. The commit inside ShowRecord then finds no difference and sends nothing.
  if (CommitEditZone() && !preview_->GetValue().empty()) ShowRecord(preview_->GetValue().ToStdWstring());
}

void CLangCateDlg::OnOkButton() {
  // A refused commit has already shown its message; the dialog stays open so the field can be
  // corrected.
  if (!CommitEditZone()) return;
  // The save sends the lists to the model first and hands them to the open
  // editors only after it went through, so a retry never doubles an edit.
  // What a failed one left in the category is noted for Cancel.
  // The model says which file it could not write and why: the box and the
  // message pane say it too.
  ModelErrorCapture capture;
  if (!doc_.SaveToModel(wxString())) {
    ShowModelFailure(L"Sync to library fail.", "Error", capture, this);
    return;
  }
  const int sel = refTable_->GetSelection();
  // The reference language is written after the save has succeeded. Its path is the category path,
  // a backslash and the name of the table chosen. If this write fails the dialog stays open and
  // the document is not closed.
  if (sel != wxNOT_FOUND) {
    const std::wstring item = categoryPath_ + L"\\" + refTable_->GetString(static_cast<unsigned>(sel)).ToStdWstring();
    if (LangCate_setRefLang(rootNode(), item) != VKT_SUCCESS) {
      ShowModelFailure(L"Sync to library fail.", "Error", capture, this);
      return;
    }
  }
  doc_.OnCloseDocument();
  Finish(wxID_OK);
}

void CLangCateDlg::OnCancelButton() {
  // A failed OK's lists are taken back out of the category.
  doc_.DropUnsavedChanges();
  doc_.OnCloseDocument();
  Finish(wxID_CANCEL);
}

// Moves to the neighbour in the current list. False means there is nowhere to go, and the key hook
// then hands the arrow to the focused control. True is returned even when the commit was refused,
// so the key is used up while the selection stays on the faulty record.
bool CLangCateDlg::MoveSelection(bool down) {
  CLangCateDeltaTreeList* list = lists_[static_cast<std::size_t>(currentList_)];
  if (list == nullptr || currentId_.empty()) return false;
  const wxString next = down ? list->GetNextItemName(currentId_, true) : list->GetPrevItemName(currentId_);
  if (next.empty()) return false;
  if (CommitEditZone()) {
    list->SelectItem(next);
    ShowRecord(next.ToStdWstring());
  }
  return true;
}

bool CLangCateDlg::FindNext(const wxString& text, bool down, bool matchCase) {
  CLangCateDeltaTreeList* list = lists_[static_cast<std::size_t>(currentList_)];
  if (list == nullptr) return false;
  // A search that ignores case raises both sides to capitals: "lil" becomes "LIL" and then matches
  // "TXT_LIL_N_A".
  const wxString key = matchCase ? text : text.Upper();
  wxString at;
  // The search starts next to the selected row, so repeating it goes on from the last hit, which
  // SelectItem has made the selection.
  list->GetSelectedItemName(at);
  for (;;) {
    at = down ? list->GetNextItemName(at, true) : list->GetPrevItemName(at);
    // An empty name marks the end of the list. The search does not wrap round; it tells the user
    // and leaves the selection as it was.
    if (at.empty()) {
      warn(this, down ? "Search Down: No data found!" : "Search Up: No data found!");
      return false;
    }
    wxString description, refId;
    list->GetItemDescription(at.ToStdWstring(), description);
    list->GetItemRefID(at.ToStdWstring(), refId);
    bool hit = false;
    // The loop variable is a copy, so raising it to capitals leaves the name in at unchanged for
    // SelectItem and for the next step.
    for (wxString t : {at, description, refId}) {
      if (!matchCase) t.MakeUpper();
      hit = hit || t.Contains(key);
    }
    if (hit) break;
  }
  list->SelectItem(at);
  ShowRecord(at.ToStdWstring());
  return true;
}

void CLangCateDlg::onFind(wxFindDialogEvent& e) {
  const int flags = e.GetFlags();
  FindNext(e.GetFindString(), (flags & wxFR_DOWN) != 0, (flags & wxFR_MATCHCASE) != 0);
}

void CLangCateDlg::onCharHook(wxKeyEvent& e) {
  const int key = e.GetKeyCode();
  wxWindow* focus = FindFocus();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    if (focus == filter_) {
      OnSubmitFilter();
    } else {
      // Enter outside the filter box commits the record. Returning without Skip also keeps the key
      // from pressing a default button.
      OnApply();
    }
    return;
  }
  if (key == 'F' && e.ControlDown()) {
    if (find_ != nullptr) find_->Destroy();
    // The find dialog keeps a pointer to this object, so it is a member and not a local. Setting
    // it anew starts each search with an empty text and the direction down.
    findData_ = wxFindReplaceData(wxFR_DOWN);
    find_ = new wxFindReplaceDialog(this, &findData_, "Find", wxFR_NOWHOLEWORD);
    find_->Show();
    return;
  }
  if (key == WXK_UP || key == WXK_DOWN) {
    // These controls use the arrows themselves to move through their entries or text. The parent
    // check covers the case where the focus is on a text field inside the Ref ID combo and not on
    // the combo itself.
    const bool field = focus == refTable_ || focus == format_ || focus == refId_ || focus == layout_ ||
                       focus == filter_ || focus == available_ || focus == assigned_ || focus == params_ ||
                       (focus != nullptr && focus->GetParent() == refId_);
    if (!field && MoveSelection(key == WXK_DOWN)) return;
  }
  e.Skip();
}

// ---- edit zone ----------------------------------------------------------------------------------

void CLangCateDlg::clearEditZone() {
  // ChangeValue sends no text event; with SetValue, emptying the name box would call
  // ComposePreviewID in the middle of the clearing. currentId_ and the change flags are left alone
  // and are the caller's concern.
  for (wxTextCtrl* t : {preview_, id_, description_, optionDescription_, result_, optionText_}) t->ChangeValue({});
  format_->SetSelection(wxNOT_FOUND);
  refId_->SetSelection(wxNOT_FOUND);
  // A combo can hold typed text that matches no entry, so the text is emptied as well as the
  // selection.
  refId_->ChangeValue({});
  layout_->SetSelection(wxNOT_FOUND);
  options_->ClearLists();
  params_->DeleteAllItems();
}

void CLangCateDlg::enableEditZone(bool enable) {
  // Text boxes are made read-only and not disabled, so their content can still be selected and
  // copied.
  id_->SetEditable(enable);
  description_->SetEditable(enable);
  optionText_->SetEditable(enable);
  format_->Enable(enable);
  refId_->Enable(enable);
  layout_->Enable(enable);
}

void CLangCateDlg::enableOptionButtons(bool enable) {
  for (wxButton* b : {assign_, remove_, addOption_}) b->Enable(enable);
}

void CLangCateDlg::enableParamButtons(bool enable) {
  for (wxButton* b : {addParam_, deleteParam_, editParam_}) b->Enable(enable);
}

void CLangCateDlg::disableZone() {
  enableEditZone(false);
  enableOptionButtons(false);
  enableParamButtons(false);
}

void CLangCateDlg::ComposePreviewID() {
  // The preview is more than a display: CommitEditZone takes its text as the new ID, so a change
  // of format or name here becomes a rename at the next commit.
  preview_->ChangeValue(LangCateComposeID(format_->GetSelection(), id_->GetValue().ToStdWstring()));
}

void CLangCateDlg::OnFormatSelected() {
  const int format = format_->GetSelection();
  if (format == wxNOT_FOUND) return;
  // A pure string has no parameters, so its rows go at once. The flag makes the next commit clear
  // them in the record too; until then the model still has them.
  if (format == 0) {
    enableParamButtons(false);
    params_->DeleteAllItems();
    paramsChanged_ = true;
  } else {
    enableParamButtons(true);
  }
  ComposePreviewID();
}

// Tells whether the Ref ID text may stand for the shown record. With an empty preview there is no
// record to check, so it passes. A refused one is reported and reset to the blank entry, so the
// same check passes the next time.
bool CLangCateDlg::CheckRefID() {
  const std::wstring shown = preview_->GetValue().ToStdWstring();
  if (shown.empty()) return true;
  const wxString typed = refId_->GetValue();
  int found = wxNOT_FOUND;
  for (unsigned i = 0; i < refId_->GetCount(); ++i) {
    // The first entry that begins with the typed text wins, ignoring case, so "txt_lil_n_ab" is
    // completed to "TXT_LIL_N_ABC" if that is the first such entry. An empty text matches the
    // blank entry 0, leaves ref empty and skips the group check below.
    if (refId_->GetString(i).Lower().StartsWith(typed.Lower())) {
      found = static_cast<int>(i);
      break;
    }
  }
  std::wstring message;
  std::wstring ref;
  if (found == wxNOT_FOUND) {
    message = L"Can not find the Ref ID";
  } else if (!typed.empty() && typed.ToStdWstring() == shown) {
    message = L"Ref ID can not be the itself ID";
  } else {
    refId_->SetSelection(found);
    ref = refId_->GetString(static_cast<unsigned>(found)).ToStdWstring();
  }
  if (message.empty() && !ref.empty()) {
    // Slot 2 in a delta project and slot 0 otherwise, the same choice that addProposed and
    // OnQueryString make when they need a group.
    CLangCateDeltaTreeList* list = lists_[editMode() == Side::Delta ? 2 : 0];
    LangCateRefQuery q;
    q.shownId = shown;
    q.refId = ref;
    // The preview may already hold a new name that no row has yet, so the group is looked up under
    // currentId_, the name the list still knows.
    const int shownGroup = list->GroupOf(currentId_.empty() ? shown : currentId_);
    q.shownGroup = shownGroup < 0 ? LANGCATE_GROUP_COMMON : shownGroup;
    const int refGroup = list->GroupOf(ref);
    q.refGroup = refGroup < 0 ? LANGCATE_GROUP_COMMON : refGroup;
    message = LangCateRefIDError(Model(), q);
  }
  if (message.empty()) return true;
  warn(this, message);
  // Goes back to the blank entry, "no Ref ID".
  refId_->SetSelection(0);
  return false;
}

void CLangCateDlg::OnRefIDSelected() {
  // The commit sends the Ref ID when this flag is set, so a refused choice does not mark the
  // record as changed.
  if (CheckRefID()) refChanged_ = true;
}

// Decides which side's options may be edited for an ID. The answer depends on the visible tab as
// well as on the record's state, so it has to be asked again after a tab change and not stored.
std::optional<Side> CLangCateDlg::optionEditModeOf(const std::wstring& id) const {
  return LangCateOptionEditMode(editMode(), tabs_->GetSelection(), Model().GetRecordState(id));
}

// Loads a record into the edit zone after committing the one before. False means the call came
// from inside a commit or the previous record could not be committed; headings and badly formed
// IDs give true, with the zone emptied.
bool CLangCateDlg::ShowRecord(const std::wstring& id) {
  // A list reports a selection when the commit puts a renamed row back in
  // its place: that is the commit's own doing, not a record the user chose,
  // and committing again from inside it would send the rename twice.
  if (committing_ != 0) return false;
  bool skip = isHeading(id);
  if (!skip) {
    const std::wstring format = LangCateIDFormatError(id);
    if (!format.empty()) {
      warn(this, format);
      skip = true;
    }
  }
  if (skip || !CheckRefID()) {
    CommitEditZone();
    currentId_.clear();
    clearEditZone();
    disableZone();
    return true;
  }
  const int tab = tabs_->GetSelection();
  currentList_ = tab < 0 ? 0 : tab;
  CLangCateDeltaTreeList* list = lists_[static_cast<std::size_t>(currentList_)];
  const int state = list != nullptr ? list->GetItemState(id) : REC_IMAGE_MISSING;
  if (!CommitEditZone()) {
    // The refused record stays in the zone with its edits, so the list selection is put back on it
    // to match.
    if (list != nullptr) list->SelectItem(currentId_);
    return false;
  }
  if (state == REC_IMAGE_FOLDER) {
    // A folder has no record. Without a current ID the following commits do nothing.
    currentId_.clear();
    return true;
  }
  clearEditZone();
  LangCateRecord rec;
  Model().GetRecord(id, rec);
  // A record that comes back without an ID leaves the asked name in place, so currentId_ is not
  // emptied by it.
  currentId_ = rec.ID.empty() ? id : rec.ID;
  // The commit above has used up these marks. They are lowered here, so that what is raised from
  // now on belongs to the new record; otherwise queued options of the old record could be sent to
  // this one.
  refChanged_ = false;
  paramsChanged_ = false;
  pending_.clear();

  std::wstring layout, name;
  int kind = 2;
  LangCateSplitID(currentId_, layout, kind, name);
  preview_->ChangeValue(currentId_);
  for (unsigned i = 0; i < layout_->GetCount(); ++i) {
    if (layout_->GetString(i).StartsWith(layout)) {
      layout_->SetSelection(static_cast<int>(i));
      break;
    }
  }
  // A kind of 2 means the ID names no format, so nothing is selected. 0 and 1 are the positions of
  // the two entries inserted by the constructor, and just 1 has parameters.
  format_->SetSelection(kind == 2 ? wxNOT_FOUND : kind);
  if (kind == 1) {
    setGridRows(params_, {rec.params.begin(), rec.params.end()});
    enableParamButtons(true);
  } else {
    params_->DeleteAllItems();
    enableParamButtons(false);
  }
  id_->ChangeValue(name);
  if (!rec.refID.empty()) {
    for (unsigned i = 1; i < refId_->GetCount(); ++i) {
      // The sorted list puts an exact entry before longer ones with the same beginning, so
      // stopping at the first hit finds it. Index 0, the blank entry, is passed over.
      if (refId_->GetString(i).Lower().StartsWith(wxString(rec.refID).Lower())) {
        refId_->SetSelection(static_cast<int>(i));
        break;
      }
    }
  }
  fillOptionLists(rec);
  // Outside a delta project the whole zone is open on the base description. In a delta project the
  // state decides: a base record is read-only, a delta on base takes typed options, and a pure
  // delta is open on its own description.
  if (editMode() != Side::Delta) {
    enableEditZone(true);
    description_->ChangeValue(rec.baseDescription);
  } else {
    const int docState = Model().GetRecordState(currentId_);
    if (docState == REC_IMAGE_BASE) {
      enableEditZone(false);
      description_->ChangeValue(rec.baseDescription);
      enableParamButtons(false);
    } else if (docState == REC_IMAGE_DELTA_ON_BASE) {
      enableEditZone(false);
      optionText_->SetEditable(true);
      description_->ChangeValue(rec.baseDescription);
      enableParamButtons(false);
    } else if (docState == REC_IMAGE_PURE_DELTA) {
      enableEditZone(true);
      description_->ChangeValue(rec.deltaDescription);
    } else if (docState == REC_IMAGE_DISABLED_BASE) {
      clearEditZone();
      enableEditZone(false);
      enableParamButtons(false);
    }
  }
  enableOptionButtons(false);
  options_->ShowResult();
  // The clearing for a disabled base has emptied the preview too, so the name is put back.
  preview_->ChangeValue(currentId_);
  return true;
}

// Sends the differences between the zone and the record to the model, and to the rows of the
// lists. True also covers an empty zone and an unchanged record; false means a message was shown
// and the caller should stay on this record.
bool CLangCateDlg::CommitEditZone() {
  // Counts committing_ up for as long as this call runs and down again on each way out. ShowRecord
  // returns early while it is not zero.
  const wxRecursionGuard guard(committing_);
  const std::wstring newId = preview_->GetValue().ToStdWstring();
  if (currentId_.empty() || newId.empty()) return true;
  const std::wstring text = description_->GetValue().ToStdWstring();
  std::wstring heldBy;
  const bool renamed = newId != currentId_;
  // The customer groups' categories follow this one's rename: an ID of a
  // customer project's own there would become the renamed label.
  if (renamed && newId.size() <= kLangCateMaxIdChars && !text.empty() &&
      !ResGroup_findLabelID(rootNode(), newId, heldBy))
    heldBy = Model().CustomerCategoryHolding(GetSolutionHandle(), newId);
  // Checked before anything is written, so a refusal here leaves the model and the lists as they
  // were. heldBy stays empty unless one of the lookups above found the new name in use.
  const std::wstring error = LangCateCommitError(newId, text, renamed, heldBy);
  if (!error.empty()) {
    warn(this, error);
    return false;
  }
  const Side mode = editMode();
  LangCateRecord rec;
  // Read before the rename: the group is needed for the path of the row under its old name, and
  // the old descriptions are what the text is compared with below.
  Model().GetRecord(currentId_, rec);
  bool changed = false;
  if (renamed) {
    // The rename goes first, because the calls after it address the record by its new name. A
    // refusal returns before any other field is sent.
    if (!Model().ModifyRecord(currentId_, mode, LANGCATE_FIELD_RENAME, newId)) {
      warn(this, "Update fail: Duplicate Label ID!");
      return false;
    }
    const std::wstring path = LangCatePathOf(rec.group, currentId_);
    for (CLangCateDeltaTreeList* l : allLists()) l->RenameItemKeepColumns(path, newId);
    // From here on currentId_ and the preview agree, so a later commit does not take the same name
    // for a rename again.
    currentId_ = newId;
    changed = true;
  }
  const bool pure = Model().GetRecordState(currentId_) == REC_IMAGE_PURE_DELTA;
  // Compares with the same text that ShowRecord put in the box: the delta description for a pure
  // delta, otherwise the base one. An untouched box therefore sends nothing.
  if (text != (pure ? rec.deltaDescription : rec.baseDescription)) {
    Model().ModifyRecord(currentId_, mode, LANGCATE_FIELD_DESCRIPTION, text);
    for (CLangCateDeltaTreeList* l : allLists()) l->SetItemDescription(currentId_, text);
    changed = true;
  }
  if (refChanged_) {
    const int sel = refId_->GetSelection();
    // No selection, like the blank entry, gives an empty text, which is sent as the record's Ref
    // ID.
    const std::wstring ref = sel == wxNOT_FOUND ? std::wstring() : refId_->GetString(static_cast<unsigned>(sel)).ToStdWstring();
    Model().ModifyRecord(currentId_, mode, LANGCATE_FIELD_REFID, ref);
    for (CLangCateDeltaTreeList* l : allLists()) l->SetItemRefID(currentId_, ref);
    refChanged_ = false;
    changed = true;
  }
  // Replayed in the order of the clicks. An option added and then given up is queued as an add and
  // a remove; in the reverse order it would end up assigned.
  for (const PendingOption& p : pending_) {
    Model().ModifyRecord(currentId_, mode, p.field, p.text);
    changed = true;
  }
  pending_.clear();
  if (paramsChanged_) {
    // The list is sent as a whole, since a drag changes the order and not the set. Rows A, B
    // dragged to B, A are sent as clear, add B, add A.
    Model().ModifyRecord(currentId_, mode, LANGCATE_FIELD_CLEAR_PARAMS);
    for (const std::wstring& p : ParamRows()) Model().ModifyRecord(currentId_, mode, LANGCATE_FIELD_ADD_PARAM, p);
    paramsChanged_ = false;
    changed = true;
  }
  if (changed) {
    markModified(currentId_, true);
    if (!filtering_) {
      // The rebuild empties the combo, so the shown Ref ID is remembered and selected again
      // afterwards. It is needed because a rename changes the IDs on offer.
      const wxString keep = refId_->GetValue();
      rebuildRefChoices();
      refId_->SetStringSelection(keep);
    }
  }
  return true;
}

void CLangCateDlg::markModified(const std::wstring& id, bool flag) {
  for (CLangCateDeltaTreeList* l : allLists()) l->SetItemModified(id, flag);
}

// ---- compile options and parameters -------------------------------------------------------------

std::vector<std::wstring> CLangCateDlg::ParamRows() const { return gridRows(params_); }

bool CLangCateDlg::fillOptionLists(const LangCateRecord& rec) {
  // Empty when neither side applies. The comparison with Side::Delta further down is then false,
  // so the rows are merged as for the base side.
  const std::optional<Side> m = optionEditModeOf(rec.ID);
  std::vector<std::wstring> options;
  if (Project_getOptionMakList(rootNode(), options) != VKT_SUCCESS) {
    // Without the project's options nothing can be offered, and the assigned list stays as
    // clearEditZone left it.
    options_->ShowAvailable({});
    return false;
  }
  // Sorted before they are handed over, so the choices appear in the same order for each record.
  std::sort(options.begin(), options.end());
  options_->ShowAvailable(options);
  // The delta side lists the base options grey, then its own.
  const std::vector<std::wstring> base(rec.baseOptions.begin(), rec.baseOptions.end());
  const std::vector<std::wstring> delta(rec.deltaOptions.begin(), rec.deltaOptions.end());
  options_->ShowAssigned(options_->Logic().MergeRows(base, delta, m == Side::Delta), editMode() == Side::Delta);
  return true;
}

void CLangCateDlg::OnAddParam() {
  wxString result;
  CInputDlg dlg(this, "String Param", wxString(), &result, 256, false, false, true);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return;
  params_->InsertItem(params_->GetItemCount(), result);
  // Changes the grid alone; the flag has the next commit send the whole parameter list. Edit,
  // delete and drop work in the same way.
  paramsChanged_ = true;
}

void CLangCateDlg::OnEditParam() {
  const int row = params_->GetCurCell();
  // Without a current cell the row is out of range, and the command quietly does nothing.
  if (row < 0 || row >= params_->GetItemCount()) return;
  const wxString text = params_->GetItemText(row);
  if (text.empty()) return;
  wxString result;
  CInputDlg dlg(this, "String Param", text, &result, 256, false, false, true);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return;
  params_->SetItemText(row, result);
  paramsChanged_ = true;
}

void CLangCateDlg::OnDeleteParam() {
  const int row = params_->GetCurCell();
  if (row < 0 || row >= params_->GetItemCount()) return;
  const wxString text = params_->GetItemText(row);
  if (text.empty()) return;
  // Asked with OK and Cancel, so anything other than OK keeps the parameter.
  if (ShowMessageBox("Delete " + text + " ?", "Confirm", wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK) return;
  params_->DeleteItem(row);
  paramsChanged_ = true;
}

void CLangCateDlg::OnParamDrop(int dragged, int target) {
  // The new order is worked out on a copy of the rows and then written back as a whole.
  setGridRows(params_, LangCateDropRow(ParamRows(), dragged, target));
  paramsChanged_ = true;
}

// ---- list commands ------------------------------------------------------------------------------

std::wstring CLangCateDlg::insertNeighbour(const std::wstring& id, int group) const {
  std::wstring neighbour;
  if (Model().FindInsertAfter(id, neighbour, group)) return neighbour;
  // No ID sorts after the new one: it goes after the last ID of its group,
  // not to the front of the category.
  for (auto it = Model().Ids().rbegin(); it != Model().Ids().rend(); ++it) {
    const LangCateRecord* rec = Model().FindRecord(*it);
    // Walked from the back: with the IDs A, C, Z, where Z belongs to another group, Z is passed
    // over and C is the neighbour. The new ID itself is skipped, so it is never placed after
    // itself.
    if (rec != nullptr && rec->group == group && *it != id) return *it;
  }
  // The group has no other record, so there is no neighbour to name.
  return {};
}

// Builds the row anew from the model and adds or updates it, so the model has to be changed before
// this is called. A list that does not exist, or for which no row can be built, is left alone.
void CLangCateDlg::putRow(int list, const std::wstring& id, bool select) {
  CLangCateDeltaTreeList* l = lists_[static_cast<std::size_t>(list)];
  LangCateRow row;
  if (l == nullptr || !BuildLangCateRow(Model(), id, l->GetListMode(), row)) return;
  l->PutRow(row, true);
  if (select) l->SelectItem(id);
}

std::vector<std::wstring> CLangCateDlg::selectedOf(int list) const {
  // A slot out of range or without a list gives an empty selection. The commands then stop at
  // their "no valid ID" message before they touch the list.
  std::vector<std::wstring> out;
  if (list < 0 || list > 2 || lists_[static_cast<std::size_t>(list)] == nullptr) return out;
  std::list<std::wstring> names;
  lists_[static_cast<std::size_t>(list)]->GetSelectedItems(names, true);
  out.assign(names.begin(), names.end());
  return out;
}

bool CLangCateDlg::OnAddString(const std::wstring& clicked) { return addProposed(Side::Base, clicked); }

bool CLangCateDlg::OnAddDeltaPure(const std::wstring& clicked) {
  if (lists_[2] == nullptr) return false;
  return addProposed(Side::Delta, clicked);
}

// Makes a record with a proposed ID and opens it in the zone at once. The model gets the record
// first, since putRow reads it from there.
bool CLangCateDlg::addProposed(Side side, const std::wstring& clicked) {
  const bool delta = side == Side::Delta;
  // The first format and the first layout go with the fixed beginning of the proposed ID,
  // "TXT_LIL_N_".
  format_->SetSelection(0);
  layout_->SetSelection(0);
  const std::wstring proposal = LangCateProposeID(Model(), delta ? std::wstring() : Model().ProjectName(), counter_);
  // The beginning is 10 characters long, so "TXT_LIL_N_ABC" leaves "ABC" in the name box while the
  // preview shows the whole ID.
  id_->ChangeValue(proposal.substr(std::wstring(L"TXT_LIL_N_").size()));
  preview_->ChangeValue(proposal);
  // The new record joins the group of the clicked row, or the common group when that item is not
  // in the list.
  const int group = groupOf(delta ? 2 : 0, clicked);
  LangCateLabel label{proposal, {}, {}, {}};
  (delta ? label.deltaDescription : label.baseDescription) = kLangCateNoDescription;
  Model().AddRecord(insertNeighbour(proposal, group), side, label, group, true);
  // Gives the zone the same placeholder description as the new record, so the commit inside
  // ShowRecord has no difference to send.
  clearNewRecordFields();
  if (delta) {
    // A pure delta is shown in both delta lists; a base record has its row in slot 0 alone.
    putRow(1, proposal, true);
    putRow(2, proposal, true);
  } else {
    putRow(0, proposal, true);
  }
  // Set before ShowRecord, whose first step is a commit: the ID then equals the preview, so that
  // commit does not see a rename.
  currentId_ = proposal;
  ShowRecord(proposal);
  addRefChoice(proposal);
  return true;
}

void CLangCateDlg::clearNewRecordFields() {
  description_->ChangeValue(kLangCateNoDescription);
  optionDescription_->ChangeValue({});
  result_->ChangeValue({});
  refId_->SetSelection(wxNOT_FOUND);
  params_->DeleteAllItems();
}

int CLangCateDlg::groupOf(int list, const std::wstring& id) const {
  const int found = lists_[static_cast<std::size_t>(list)]->GroupOf(id);
  // GroupOf gives -1 for an item that is missing, which becomes the common group.
  return found < 0 ? LANGCATE_GROUP_COMMON : found;
}

bool CLangCateDlg::OnAddMultiple() {
  CXNewMultiLangDlg dlg(this, Model());
  // A cancelled dialog counts as handled, so true is returned without a change.
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return true;
  for (const auto& [id, rec] : dlg.Records()) {
    // The label is made of ID, Ref ID, base description and delta description, in this order. The
    // base description is cut to 256 characters and the delta one stays empty.
    const LangCateLabel label{id, rec.refID, rec.baseDescription.substr(0, 256), {}};
    Model().AddRecord(insertNeighbour(id, rec.group), Side::Base, label, rec.group, true);
    id_->ChangeValue({});
    clearNewRecordFields();
    putRow(0, id, true);
    addRefChoice(id);
  }
  return true;
}

bool CLangCateDlg::OnAddDeltaOnBase() {
  std::vector<std::wstring> ids;
  for (const std::wstring& id : selectedOf(2)) {
    // Records that already have a delta part, and pure deltas, are passed over; otherwise their
    // description would be overwritten by the placeholder.
    if (lists_[2]->GetItemState(id) == REC_IMAGE_BASE) ids.push_back(id);
  }
  if (ids.empty()) {
    warn(this, "No valid ID to add delta on base!");
    return false;
  }
  for (const std::wstring& id : ids) {
    // Writing a description on the delta side is what gives the base record its delta part. The
    // rows are rebuilt afterwards so that they show the new state.
    Model().ModifyRecord(id, Side::Delta, LANGCATE_FIELD_DESCRIPTION, kLangCateNoDescription);
    putRow(1, id, false);
    putRow(2, id, false);
  }
  ShowRecord(ids.back());
  return true;
}

bool CLangCateDlg::OnDeleteStrings() {
  const bool delta = editMode() == Side::Delta;
  std::vector<std::wstring> ids;
  for (const std::wstring& id : selectedOf(currentList_)) {
    if (!delta) {
      ids.push_back(id);
    } else {
      const int state = lists_[2]->GetItemState(id);
      // In a delta project just the delta part can be deleted. Plain and disabled base records in
      // the selection are left out without a message, unless nothing remains.
      if (state == REC_IMAGE_DELTA_ON_BASE || state == REC_IMAGE_PURE_DELTA) ids.push_back(id);
    }
  }
  if (ids.empty()) {
    warn(this, "No valid ID to delete!");
    return false;
  }
  if (!confirm(this, wxString::Format("Delete the %zu item(s)?", ids.size()))) return true;
  wxString next;
  for (const std::wstring& id : ids) {
    // The zone lets go of a record before it is deleted; otherwise the commit inside the closing
    // ShowRecord would write to an ID that no longer exists.
    if (id == currentId_) {
      currentId_.clear();
      clearEditZone();
      disableZone();
    }
    if (!delta) {
      // Has to be read while the row is still in the tree, as a deleted row has no neighbour. The
      // value of the last pass is the one shown at the end.
      next = lists_[0]->GetNextItemName(id, false);
      // Turns the -1 of a missing row into group 0, so the model never gets a negative group.
      const int group = std::max(0, lists_[0]->GroupOf(id));
      Model().DeleteRecord(id, Side::Base, group);
      lists_[0]->DeleteItem(id);
      removeRefChoice(id);
      // Other records may name the deleted ID as their Ref ID. The call clears those in the model
      // and returns their IDs, so the column can be emptied in their rows as well.
      for (const std::wstring& naming : LangCateClearRefsTo(Model(), id, Side::Base))
        lists_[0]->SetItemRefID(naming, {});
      continue;
    }
    next = lists_[2]->GetNextItemName(id, false);
    const int group = std::max(0, lists_[2]->GroupOf(id));
    lists_[1]->DeleteItem(id);
    // A row in slot 0 means the ID has a base part too, which decides whether it survives the
    // delete.
    const bool onBase = lists_[0]->HasRow(id);
    // A delta on base loses its delta part (and its delta options) and stays a base record.
    Model().DeleteRecord(id, Side::Delta, group);
    if (onBase) {
      // The ID lives on as a base record, so its row is rebuilt and both the Ref ID choice and the
      // references to it stay.
      putRow(2, id, false);
    } else {
      // Nothing is left of a pure delta, so its row, its place among the Ref ID choices and the
      // references to it all go.
      lists_[2]->DeleteItem(id);
      removeRefChoice(id);
      for (const std::wstring& naming : LangCateClearRefsTo(Model(), id, Side::Delta)) {
        lists_[1]->SetItemRefID(naming, {});
        lists_[2]->SetItemRefID(naming, {});
      }
    }
  }
  if (!next.empty()) {
    for (CLangCateDeltaTreeList* l : allLists()) l->SelectItem(next);
    ShowRecord(next.ToStdWstring());
  }
  Model().SetModified(true);
  return true;
}

bool CLangCateDlg::OnDisableBase(const std::wstring& id) {
  // A "No" counts as handled and returns true; false is kept for a call outside a delta project.
  if (!confirm(this, "Disable Base: " + id + " ?")) return true;
  if (editMode() != Side::Delta) return false;
  Model().SetRecordDisabled(id, true);
  // The record moves from one delta tab to the other: slot 1 shows it as disabled and slot 2 no
  // longer lists it. OnEnableBase does the reverse.
  putRow(1, id, false);
  lists_[2]->DeleteItem(id);
  if (id == currentId_) currentId_.clear();
  // Emptied whichever record was shown. With the preview empty a following commit returns early,
  // even if currentId_ still names another record.
  clearEditZone();
  disableZone();
  Model().SetModified(true);
  // A disabled ID is no longer offered as a Ref ID.
  removeRefChoice(id);
  return true;
}

bool CLangCateDlg::OnEnableBase(const std::wstring& id) {
  if (!confirm(this, "Enable Base: " + id + " ?")) return true;
  if (editMode() != Side::Delta) return false;
  Model().SetRecordDisabled(id, false);
  // Built after the model has dropped the disabled state, since the row is derived from it.
  putRow(2, id, false);
  lists_[1]->DeleteItem(id);
  addRefChoice(id);
  Model().SetModified(true);
  return true;
}

bool CLangCateDlg::OnClearString(const std::wstring& id) {
  if (!confirm(this, "Clear String: " + id + " ?")) return true;
  // Goes straight to the model and not through the edit zone, so it takes effect without a commit.
  Model().ModifyRecord(id, editMode(), LANGCATE_FIELD_CLEAR_STRINGS);
  Model().SetModified(true);
  return true;
}

bool CLangCateDlg::OnQueryString(const std::wstring& id) {
  // The query needs the group as well as the ID, looked up in slot 2 for a delta project and in
  // slot 0 otherwise.
  const int group = groupOf(editMode() == Side::Delta ? 2 : 0, id);
  ShowMessageBox(LangCateQueryString(GetSolutionHandle(), categoryPath_, id, group), "Result", wxOK, this);
  return true;
}

bool CLangCateDlg::OnEditCompileOptions() {
  const bool delta = editMode() == Side::Delta;
  std::vector<std::wstring> ids;
  for (const std::wstring& id : selectedOf(currentList_)) {
    // Outside a delta project the lists are not asked for a state, and the last part of the
    // condition below lets each selected ID through.
    const int state = delta ? lists_[2]->GetItemState(id) : REC_IMAGE_BASE;
    if (state == REC_IMAGE_DELTA_ON_BASE || state == REC_IMAGE_PURE_DELTA || !delta) ids.push_back(id);
  }
  if (ids.empty()) {
    warn(this, "No available item for multiple compile options edit!");
    return false;
  }
  std::vector<std::wstring> options;
  if (Project_getOptionMakList(rootNode(), options) != VKT_SUCCESS) return false;
  MultiCOUnitMap units;
  const auto describe = [](const std::wstring& option) { return ProjectOptionComment(rootNode(), option); };
  if (!BuildLangCateCOUnits(Model(), ids, options, units, describe)) return false;
  CMultiCODlg dlg(this);
  dlg.SetProjectMode(MultiCOModeOf(editMode()));
  dlg.SetSelectedItems(std::deque<std::wstring>(ids.begin(), ids.end()));
  // The dialog starts from units that were built for just the chosen IDs and the project's
  // options.
  dlg.SetOptionUnits(units);
  if (CWSFrame::RunDialog(dlg) != wxID_OK) return true;
  std::vector<std::wstring> changed;
  // Applied after the dialog has ended with OK. The IDs returned in changed are the ones that get
  // the modified mark, and they get it even when the call reports a failure.
  const bool ok = ApplyLangCateCOUnits(Model(), ids, units, dlg.IsKeepOriginal(), changed);
  for (const std::wstring& id : changed) markModified(id, true);
  return ok;
}

}  // namespace vkt::ui
