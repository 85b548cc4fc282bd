/*
 * Edits the font types of a category and the fonts assigned to them, keeping the edits in `doc_`
 * until OK. The constructor builds the controls, loads the document under a progress window and
 * then fills the lists. After that each editing action asks the document's check, changes the
 * document and refills the lists from it, so the lists show the document and hold no edits of
 * their own. The selected rows are kept as plain indexes, and `current_` holds the name of the
 * type that assigning and unassigning work on. OK saves and closes the document; Cancel first
 * takes back what a failed OK had sent.
 */
#include "ui/editors/font/xfont_cate_dlg.h"

#include <limits>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/controls/input_dlg.h"
#include "ui/editors/font/xfont_form_view.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/ap_doc.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/progress_window.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

CGridList* makeList(wxWindow* parent, int id, wxSize size) {
  auto* list = new CGridList(parent, id, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  list->SetMinSize(size);
  return list;
}

wxSizer* labelled(wxWindow* parent, const char* label, wxWindow* control) {
  auto* box = new wxBoxSizer(wxVERTICAL);
  box->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxBOTTOM, 3);
  box->Add(control, 1, wxEXPAND);
  return box;
}

// The open font editors take the font types the manager just sent.
void refreshFontEditors(const FontTypeMap& map) {
  CAPDocManager* dm = GetAPDocManager();
  if (dm == nullptr) return;
  for (wxDocument* doc : dm->GetDocumentsVector()) {
    for (wxView* view : doc->GetViewsVector()) {
      // Views of other kinds give null here and are passed over.
      if (auto* v = dynamic_cast<CXFontFormView*>(view)) {
        if (!v->RefreshFontTypes(map)) return;
      }
    }
  }
}

}  // namespace

CXFontCateDlg::CXFontCateDlg(wxWindow* parent, const std::wstring& categoryPath)
    : CAPDialog(parent, 272, "Font Type Manager"), category_(categoryPath), doc_(ReadFontEditMode(GetSolutionHandle())) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  types_ = makeList(this, IDC_TYPE_LIST, wxSize(620, 140));
  auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
  typeRow->Add(types_, 1, wxEXPAND | wxRIGHT, 6);
  auto* typeButtons = new wxBoxSizer(wxVERTICAL);
  typeButtons->Add(new wxButton(this, IDC_ADD, "Add"), 0, wxBOTTOM, 4);
  typeButtons->Add(new wxButton(this, IDC_REMOVE, "Remove"));
  typeRow->Add(typeButtons);
  top->Add(typeRow, 1, wxEXPAND | wxALL, 8);

  auto* currentRow = new wxBoxSizer(wxHORIZONTAL);
  currentRow->Add(new wxStaticText(this, wxID_ANY, "Current Font Type:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  current_ = new wxTextCtrl(this, IDC_CURRENT, wxEmptyString, wxDefaultPosition, wxSize(260, -1), wxTE_READONLY);
  currentRow->Add(current_, 1);
  top->Add(currentRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  available_ = makeList(this, IDC_AVAILABLE, wxSize(310, 200));
  assigned_ = makeList(this, IDC_ASSIGNED, wxSize(220, 200));
  auto* fontRow = new wxBoxSizer(wxHORIZONTAL);
  fontRow->Add(labelled(this, "Font Available:", available_), 1, wxEXPAND);
  auto* moves = new wxBoxSizer(wxVERTICAL);
  moves->AddStretchSpacer();
  moves->Add(new wxButton(this, IDC_ASSIGN, ">>", wxDefaultPosition, wxSize(50, -1)), 0, wxBOTTOM, 6);
  moves->Add(new wxButton(this, IDC_UNASSIGN, "<<", wxDefaultPosition, wxSize(50, -1)));
  moves->AddStretchSpacer();
  fontRow->Add(moves, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  fontRow->Add(labelled(this, "Font Assigned:", assigned_), 1, wxEXPAND);
  top->Add(fontRow, 1, wxEXPAND | wxALL, 8);
  ok_ = AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  // Cancel, Escape and the window's close (bound after the row's own Cancel, so run first).
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); }, wxID_CANCEL);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); }, IDC_ADD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); }, IDC_REMOVE);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAssign(); }, IDC_ASSIGN);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnUnassign(); }, IDC_UNASSIGN);
  Bind(EVT_GRIDLIST_DROP, [this](GridListEvent& e) { OnDrop(e.draggedRow, e.targetRow); }, IDC_TYPE_LIST);
  // Up and Down in the type list move the selected type.
  Bind(EVT_GRIDLIST_KEYUP, [this](GridListEvent& e) {
    if (e.keyCode != WXK_UP && e.keyCode != WXK_DOWN) return;
    // The list has moved its selection by the time the key comes up, so the row is read back from
    // it. With nothing selected this is -1, which fillAssigned treats as no type.
    selType_ = static_cast<int>(types_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    fillAssigned();
  }, IDC_TYPE_LIST);
  types_->BindRowClick([this](int row) { OnClickTypeList(row); });
  available_->BindRowClick([this](int row) { OnClickAvailable(row); });
  assigned_->BindRowClick([this](int row) { OnClickAssigned(row); });

  // Dragging reorders the types, so it is allowed in that list alone and only while the document
  // can be edited.
  types_->EnableRowDrag(doc_.Editable());
  assigned_->EnableRowDrag(false);
  available_->EnableRowDrag(false);

  ProgressParam param;
  param.title = L"Initializing...";
  param.hideCancel = true;
  param.spin = true;
  // The lists show what was read, also after a failed load.
  CProgressWindow progress(this, param, [this](ProgressThreadParam* p) {
    const bool loaded = doc_.Load(GetSolutionHandle(), category_);
    if (p->progress != nullptr) p->progress->postDone(loaded ? 1 : 0);
    return loaded ? 0 : -1;
  });
  // This must stand before the fills below: they read `doc_`, which the task of this window loads.
  progress.ShowModal();

  types_->AppendColumn("Font Type Name", wxLIST_FORMAT_LEFT, 600);
  available_->AppendColumn("Name", wxLIST_FORMAT_LEFT, 200);
  available_->AppendColumn("SRN", wxLIST_FORMAT_LEFT, 50);
  available_->AppendColumn("LRN", wxLIST_FORMAT_LEFT, 50);
  assigned_->AppendColumn("Name", wxLIST_FORMAT_LEFT, 200);
  fillTypes();
  // No type is selected yet; the click on a type row turns the button on.
  enable(IDC_REMOVE, false);
  long n = 0;
  for (const auto& [name, info] : doc_.GetFontMap()) {
    available_->InsertItem(n, info.name);
    available_->SetItem(n, 1, info.firstRow);
    available_->SetItem(n, 2, info.lastRow);
    ++n;
  }
  fillAssigned();
  // The click handlers ask Editable() again before enabling a button, so the four stay off for the
  // dialog's life. Cancel remains as the way out.
  if (!doc_.Editable()) {
    for (int id : {IDC_ADD, IDC_REMOVE, IDC_ASSIGN, IDC_UNASSIGN}) enable(id, false);
    ok_->Disable();
  }
}

void CXFontCateDlg::enable(int id, bool on) {
  if (wxWindow* w = FindWindow(id)) w->Enable(on);
}

// A message that tests false means the check passed. On true the user has been told, and the
// caller must return before it changes the document.
bool CXFontCateDlg::refused(const FontTypeMessage& m) {
  if (!m) return false;
  ShowMessageBox(m.text, m.caption, wxOK, this);
  return true;
}

void CXFontCateDlg::fillTypes() {
  types_->DeleteAllItems();
  long n = 0;
  for (const std::wstring& type : doc_.GetFontTypeList()) types_->InsertItem(n++, type);
}

void CXFontCateDlg::fillAssigned() {
  assigned_->DeleteAllItems();
  // Refilling drops the row selection that the move buttons depend on, so both go off until a font
  // is clicked again.
  enable(IDC_ASSIGN, false);
  enable(IDC_UNASSIGN, false);
  // Covers -1 for no selection as well as an index left over from a longer list; either way the
  // name and the assigned fonts are emptied.
  if (selType_ < 0 || selType_ >= types_->GetItemCount()) {
    current_->ChangeValue(wxEmptyString);
    return;
  }
  const std::wstring type = types_->GetItemText(selType_).ToStdWstring();
  current_->ChangeValue(type);
  long n = 0;
  for (const std::wstring& font : doc_.FontsOf(type)) assigned_->InsertItem(n++, font);
}

void CXFontCateDlg::OnClickTypeList(int row) {
  selType_ = row;
  enable(IDC_REMOVE, row != -1 && doc_.Editable());
  fillAssigned();
}

void CXFontCateDlg::OnClickAvailable(int row) {
  selAvailable_ = row;
  // Assigning needs a type and an available font. The click also turns off the opposite button, so
  // at most one direction is offered at a time.
  const bool both = selType_ != -1 && row != -1;
  enable(IDC_ASSIGN, both && doc_.Editable());
  enable(IDC_UNASSIGN, false);
}

void CXFontCateDlg::OnClickAssigned(int row) {
  selAssigned_ = row;
  const bool both = selType_ != -1 && row != -1;
  enable(IDC_ASSIGN, false);
  enable(IDC_UNASSIGN, both && doc_.Editable());
}

void CXFontCateDlg::OnAdd() {
  if (!doc_.Editable()) return;
  enable(IDC_ASSIGN, false);
  enable(IDC_UNASSIGN, false);
  wxString typed;
  // The field hands over all it holds: the check names a name too long.
  CInputDlg input(this, "Add Font ID", "Put your ID here.", &typed, std::numeric_limits<int>::max(), false, false,
                  true);
  if (CWSFrame::RunDialog(input) != wxID_OK) return;
  std::wstring id;
  // The check hands back in `id` the name to add; from here on that is used and not the typed
  // text.
  if (refused(doc_.CheckNewType(typed.ToStdWstring(), id))) return;
  doc_.AddFontType(id);
  fillTypes();
  fillAssigned();
}

void CXFontCateDlg::OnRemove() {
  if (!doc_.Editable()) return;
  enable(IDC_ASSIGN, false);
  enable(IDC_UNASSIGN, false);
  // Without a usable row the selection is reset and the assigned side emptied, so nothing is
  // removed by a stale index.
  if (selType_ < 0 || selType_ >= types_->GetItemCount()) {
    selType_ = -1;
    fillAssigned();
    return;
  }
  const std::wstring type = types_->GetItemText(selType_).ToStdWstring();
  if (refused(doc_.CheckRemove(type))) return;
  doc_.RemoveFontType(type);
  // Cleared before the refill, or the index would name the type that moved up: with A, B and C in
  // the list and A removed, row 0 would now be B, and its fonts would appear as if it had been
  // picked.
  selType_ = -1;
  fillTypes();
  fillAssigned();
  // Refilling does not touch this button, so it is turned off by hand now that no type is
  // selected.
  enable(IDC_REMOVE, false);
}

void CXFontCateDlg::OnAssign() { moveFont(available_, selAvailable_, true); }

void CXFontCateDlg::OnUnassign() { moveFont(assigned_, selAssigned_, false); }

void CXFontCateDlg::moveFont(CGridList* list, int row, bool assign) {
  // The remembered row can outlive its list. With two assigned fonts and row 1 unassigned, the
  // refilled list has one row while the index is still 1, so a second call ends here.
  if (!doc_.Editable() || row < 0 || row >= list->GetItemCount()) return;
  const std::wstring font = list->GetItemText(row).ToStdWstring();
  // The type comes from the text shown as current, which is empty without a selected type; the
  // checks then decide on the empty name.
  const std::wstring type = current_->GetValue().ToStdWstring();
  if (refused(assign ? doc_.CheckAssign(type, font) : doc_.CheckUnassign(type, font))) return;
  if (assign) {
    doc_.AssignFont(type, font);
  } else {
    doc_.UnassignFont(type, font);
  }
  fillAssigned();
}

void CXFontCateDlg::OnDrop(int dragged, int target) {
  // The list is refilled only when the document reports that the move took place.
  if (doc_.Editable() && doc_.MoveFontType(dragged, target)) fillTypes();
}

void CXFontCateDlg::OnOK() {
  if (!doc_.Editable()) return;
  // A failed save keeps the dialog and its changes, so nothing is lost.
  if (!sent_.Save(GetSolutionHandle(), category_,
                  [this] { return doc_.Save(GetSolutionHandle(), refreshFontEditors); })) {
    ShowMessageBox(kSaveFontTypesFailText, "Error", wxOK, this);
    return;
  }
  // Reached only after a successful save; a failed one returned above with the document still
  // open.
  doc_.Close();
  Finish(wxID_OK);
}

void CXFontCateDlg::OnCancel() {
  // What a failed OK sent to the category is taken back.
  DeclineSentChanges(sent_);
  // Edits that no OK has sent exist only in this document and end with the dialog.
  doc_.Close();
  Finish(wxID_CANCEL);
}

}  // namespace vkt::ui
