/*
 * Runs a modal form for one setting node, with its controls built from the field table of the
 * node's kind. The calls go in a fixed order: Create(), SetNode(), then DoModal(), which makes a
 * new SettingNodeEditor, opens it and copies its values into the controls. On Update the values
 * are collected back and the editor decides whether to accept them; only then does the dialog end
 * and GetNode() give the resulting node. Array dimensions are the exception to this path: their
 * handlers change the editor's list and the grid together, at once.
 */
#include "ui/editors/setting/xsetting_node_dlg.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/controls/input_dlg.h"
#include "ui/shell/choosers.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {

enum { IDC_DIM_ADD = 1310, IDC_DIM_DELETE = 1312, IDC_DIM_EDIT = 1311 };

// The combo box has to be tested before the choice, because on some platforms wxComboBox derives
// from wxChoice. Tested as a choice, it would give the selected entry and lose text typed by hand.
// A control of another type gives an empty text.
wxString textOf(wxWindow* w) {
  if (auto* t = dynamic_cast<wxTextCtrl*>(w)) return t->GetValue();
  if (auto* c = dynamic_cast<wxComboBox*>(w)) return c->GetValue();
  if (auto* c = dynamic_cast<wxChoice*>(w)) return c->GetStringSelection();
  return {};
}

}  // namespace

// Null for a kind that has no form, so callers test the result before using it.
std::unique_ptr<CXSettingNodeDlg> CXSettingNodeDlg::Create(wxWindow* parent, int kind) {
  const SettingNodeForm* form = settingNodeForm(kind);
  if (form == nullptr) return nullptr;
  return std::unique_ptr<CXSettingNodeDlg>(new CXSettingNodeDlg(parent, *form));
}

CXSettingNodeDlg::CXSettingNodeDlg(wxWindow* parent, const SettingNodeForm& form)
    : CAPDialog(parent, form.dialogId, form.caption), form_(form) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  auto* flags = new wxBoxSizer(wxHORIZONTAL);
  for (const SettingField& f : form.fields) {
    wxWindow* control = nullptr;
    switch (f.control) {
      case SettingControl::Check:
      case SettingControl::CheckDisabled: {
        auto* box = new wxCheckBox(this, f.id, f.label);
        // A disabled box still shows its value, and collect() writes that value back unchanged.
        box->Enable(f.control == SettingControl::Check);
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ok_->Enable(); });
        // Check boxes are gathered in a row of their own below the grid; the continue keeps them
        // from also getting a label and a grid cell.
        flags->Add(box, 0, wxRIGHT, 10);
        controls_[f.id] = box;
        continue;
      }
      case SettingControl::Dims: {
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, f.label);
        dims_ = new CSettingRowGrid(box->GetStaticBox(), f.id, wxSize(200, 70));
        dims_->AppendColumn("Dim", wxLIST_FORMAT_LEFT, 180);
        box->Add(dims_, 1, wxEXPAND | wxALL, 4);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        const std::pair<int, const char*> names[] = {{IDC_DIM_ADD, "Add"}, {IDC_DIM_DELETE, "Delete"},
                                                     {IDC_DIM_EDIT, "Edit"}};
        for (const auto& [id, label] : names) {
          auto* b = new wxButton(box->GetStaticBox(), id, label);
          buttons->Add(b, 0, wxRIGHT, 4);
        }
        // The buttons are children of the static box, not of the dialog; FindWindow() still
        // reaches them because it searches all descendants.
        FindWindow(IDC_DIM_ADD)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddDim(); });
        FindWindow(IDC_DIM_DELETE)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDeleteDim(); });
        FindWindow(IDC_DIM_EDIT)->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnEditDim(); });
        dims_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnEditDim(); });
        // OnDimDrop() reorders both the list and the rows, and a move it refuses vetoes the event.
        dims_->Bind(EVT_GRIDLIST_DROP, [this](GridListEvent& e) {
          if (!OnDimDrop(e.draggedRow, e.targetRow)) e.Veto();
        });
        box->Add(buttons, 0, wxALL, 4);
        // The empty label fills the first of the two columns; without it the box would land there
        // and push the later fields out of line.
        grid->Add(new wxStaticText(this, wxID_ANY, wxEmptyString));
        grid->Add(box, 1, wxEXPAND);
        controls_[f.id] = dims_;
        continue;
      }
      case SettingControl::Combo:
        control = new wxComboBox(this, f.id, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
        // The Update button is created after all the fields, so a text event that arrives during
        // construction has to be held off by the test of ok_.
        control->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { if (ok_) ok_->Enable(); });
        break;
      case SettingControl::DropList:
        control = new wxChoice(this, f.id, wxDefaultPosition, wxSize(260, -1));
        control->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ok_->Enable(); });
        break;
      case SettingControl::MultiLine:
        control = new wxTextCtrl(this, f.id, wxEmptyString, wxDefaultPosition,
                                 wxSize(360, form.kind == VKT_SETTING_NODE_TEXT ? 240 : 80), wxTE_MULTILINE);
        control->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { if (ok_) ok_->Enable(); });
        break;
      case SettingControl::ReadOnly:
      case SettingControl::Edit:
        control = new wxTextCtrl(this, f.id, wxEmptyString, wxDefaultPosition, wxSize(260, -1),
                                 f.control == SettingControl::ReadOnly ? wxTE_READONLY : 0);
        control->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { if (ok_) ok_->Enable(); });
        break;
    }
    grid->Add(new wxStaticText(this, wxID_ANY, f.label), 0, wxALIGN_CENTER_VERTICAL);
    if (!f.chooserFilter.empty()) {
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      row->Add(control, 1, wxEXPAND);
      auto* choose = new wxButton(this, wxID_ANY, "...", wxDefaultPosition, wxSize(30, -1));
      // The lambda keeps its own copy of the filter, as it runs long after this loop has ended.
      const wxString filter = f.chooserFilter;
      choose->Bind(wxEVT_BUTTON, [this, control, filter](wxCommandEvent&) {
        // The cast is unchecked: only a field built as a wxTextCtrl may have a chooser filter.
        auto* edit = static_cast<wxTextCtrl*>(control);
        const wxString chosen =
            ChooseFile(this, "Open", filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST, edit->GetValue());
        // SetValue() sends a text event, unlike ChangeValue(), so choosing a file enables Update
        // just as typing does. A cancelled chooser leaves the path as it was.
        if (!chosen.empty()) edit->SetValue(chosen);
      });
      row->Add(choose, 0, wxLEFT, 4);
      grid->Add(row, 1, wxEXPAND);
    } else {
      grid->Add(control, 1, wxEXPAND);
    }
    controls_[f.id] = control;
  }
  top->Add(grid, 1, wxEXPAND | wxALL, 10);
  top->Add(flags, 0, wxLEFT | wxRIGHT, 10);
  ok_ = AddOKCancel(top, [this] { OnOK(); });
  ok_->SetLabel("Update");
  SetSizerAndFit(top);
}

// Only stores the arguments; they take effect when DoModal() builds the editor, so this has to be
// called first.
bool CXSettingNodeDlg::SetNode(std::uint32_t node, int mode, const std::wstring& item, const std::wstring& category) {
  node_ = node;
  mode_ = mode;
  item_ = item;
  category_ = category;
  return true;
}

wxWindow* CXSettingNodeDlg::Control(int id) const {
  auto it = controls_.find(id);
  return it == controls_.end() ? nullptr : it->second;
}

// Copies the editor's values into the controls. Texts are set with ChangeValue(), which sends no
// event, so filling the form does not count as a change by the user. The state of Update is set
// last, after the controls are filled.
void CXSettingNodeDlg::show() {
  SettingNodeEditor& e = *editor_;
  for (const SettingField& f : form_.fields) {
    wxWindow* w = Control(f.id);
    if (auto* box = dynamic_cast<wxCheckBox*>(w)) {
      box->SetValue(e.checks[f.id]);
    } else if (f.control == SettingControl::Dims) {
      dims_->DeleteAllItems();
      // The row clicked earlier belongs to the old contents, so it is forgotten along with them.
      dims_->ResetClicked();
      for (const std::wstring& d : e.dims) dims_->InsertItem(dims_->GetItemCount(), d);
    } else if (auto* combo = dynamic_cast<wxComboBox*>(w)) {
      combo->Clear();
      for (const std::wstring& entry : e.lists[f.id]) combo->Append(entry);
      combo->ChangeValue(e.texts[f.id]);
    } else if (auto* choice = dynamic_cast<wxChoice*>(w)) {
      choice->Clear();
      for (const std::wstring& entry : e.lists[f.id]) choice->Append(entry);
      // A stored text that is not among the entries leaves the choice without a selection.
      choice->SetStringSelection(e.texts[f.id]);
      // An initializer keeps its type.
      if (f.id == kSettingInitType) choice->Enable(mode_ == 1);
    } else if (auto* text = dynamic_cast<wxTextCtrl*>(w)) {
      text->ChangeValue(e.texts[f.id]);
    }
  }
  // The zone and text dialogs take OK only after a change.
  ok_->Enable(form_.kind != VKT_SETTING_NODE_FILE && form_.kind != VKT_SETTING_NODE_TEXT);
}

// The counterpart of show(). Dimensions are left out because their handlers already keep the
// editor's list up to date.
void CXSettingNodeDlg::collect() {
  SettingNodeEditor& e = *editor_;
  for (const SettingField& f : form_.fields) {
    wxWindow* w = Control(f.id);
    if (auto* box = dynamic_cast<wxCheckBox*>(w)) {
      e.checks[f.id] = box->GetValue();
    } else if (auto* choice = dynamic_cast<wxChoice*>(w); choice != nullptr && !choice->IsEnabled()) {
      continue;  // the initializer's fixed type keeps the stored text
    } else if (f.control != SettingControl::Dims && w != nullptr) {
      e.texts[f.id] = textOf(w).ToStdWstring();
    }
  }
}

// Each run gets a new editor, so nothing from an earlier run is carried over. Open() has to come
// before show(), which reads the editor's values.
int CXSettingNodeDlg::DoModal() {
  editor_ = std::make_unique<SettingNodeEditor>(GetSettingCalls(), form_.kind, node_, mode_ == 1, item_, category_);
  editor_->Open();
  show();
  return CWSFrame::RunDialog(*this);
}

void CXSettingNodeDlg::OnOK() {
  if (!editor_) return;
  collect();
  const SettingOutcome out = editor_->OK();
  // On a refusal the dialog stays open with the user's entries in place, and a message is shown if
  // the editor gave one.
  if (!out.ok) {
    if (!out.message.empty()) ShowMessageBox(out.message, out.caption, wxOK | wxICON_WARNING, this);
    return;
  }
  // The editor's node may differ from the one passed to SetNode(): when a zone is added, the
  // library root goes in and the caller reads the zone's node afterwards.
  node_ = editor_->GetNode();
  Finish(wxID_OK);
}

void CXSettingNodeDlg::OnAddDim() {
  if (!editor_ || dims_ == nullptr) return;
  if (editor_->dims.size() >= 2) {
    ShowMessageBox("Max dim is 2", "Warning", wxOK | wxICON_WARNING, this);
    return;
  }
  // The insert position depends on the row last clicked; an empty result means that nothing can be
  // inserted, so the user is not asked for a value.
  const std::optional<std::size_t> at = settingDimInsertIndex(editor_->dims, dims_->WasClicked(), dims_->Clicked());
  if (!at) return;
  wxString text;
  CInputDlg input(this, "Array Value Dialog", wxEmptyString, &text, 261, false, false, true);
  if (CWSFrame::RunDialog(input) != wxID_OK) return;
  if (editor_->AddDim(*at, text.ToStdWstring()).ok) {
    // The row is added only after the editor has accepted the value. The position is limited to
    // the row count, so with one row in the grid a position of 2 would become 1, the end.
    dims_->InsertItem(static_cast<long>(std::min(*at, static_cast<std::size_t>(dims_->GetItemCount()))), text);
    ok_->Enable();
  }
}

// The row last clicked, when it holds a text.
static int currentDim(const CSettingRowGrid* dims, const std::vector<std::wstring>& texts) {
  const int row = dims->Clicked();
  // The row is checked against the texts because a click can be remembered for a row that has no
  // entry there; callers take -1 to mean there is nothing to act on.
  if (row < 0 || static_cast<std::size_t>(row) >= texts.size() || texts[static_cast<std::size_t>(row)].empty())
    return -1;
  return row;
}

void CXSettingNodeDlg::OnDeleteDim() {
  if (!editor_ || dims_ == nullptr) return;
  const int current = currentDim(dims_, editor_->dims);
  if (current < 0) return;
  if (ShowMessageBox("Are you sure?", "Confirm", wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK) return;
  editor_->dims.erase(editor_->dims.begin() + current);
  dims_->DeleteItem(current);
  // The remembered row would otherwise point at its successor. After row 0 of two is deleted, a
  // second Delete would hit the former row 1 without a new click.
  dims_->SetClicked(-1);
  ok_->Enable();
}

// Reached by the Edit button and by activating a row. An empty text is treated like Cancel, so
// editing cannot blank a dimension.
void CXSettingNodeDlg::OnEditDim() {
  if (!editor_ || dims_ == nullptr) return;
  const int current = currentDim(dims_, editor_->dims);
  if (current < 0) return;
  wxString text;
  CInputDlg input(this, "Array Value Dialog", editor_->dims[static_cast<std::size_t>(current)], &text, 261, false,
                  false, true);
  if (CWSFrame::RunDialog(input) != wxID_OK || text.empty()) return;
  editor_->dims[static_cast<std::size_t>(current)] = text.ToStdWstring();
  dims_->SetItemText(current, text);
  ok_->Enable();
}

bool CXSettingNodeDlg::OnDimDrop(int from, int to) {
  // Negative rows are ruled out before the casts, since -1 as a size_t would become a huge index.
  // The grid row moves only after the list has moved, which keeps the two in the same order.
  if (!editor_ || dims_ == nullptr || from < 0 || to < 0 ||
      !settingMoveRow(editor_->dims, static_cast<std::size_t>(from), static_cast<std::size_t>(to)))
    return false;
  dims_->MoveRow(from, to);
  ok_->Enable();
  return true;
}

}  // namespace vkt::ui
