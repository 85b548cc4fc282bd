/*
 * Edits the three setting lists of a source category in memory and saves them together on OK. One
 * grid serves all three tabs: the selected tab picks the list in lists_, and row_ remembers the
 * clicked row of that list. Adding and editing get their text from the small value dialog, then
 * change the list, redraw the grid and enable OK through listChanged. Cancelling leaves the stored
 * settings alone, since only OnOK calls SaveCateSettingLists.
 */
#include "ui/editors/vdd/cate_setting_dlg.h"

#include <wx/stattext.h>

#include "libcommon/comm_paths.h"
#include "platform/fs.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

namespace {
CXResBase* rootNode() { return Solution_rootNode(GetSolutionHandle()); }
}  // namespace

// ---- Value Editor --------------------------------------------------------------------------------

CVddCateEditDlgDlg::CVddCateEditDlgDlg(const wxString& value, bool browse, wxWindow* parent)
    : CAPDialog(parent, 176, "Value Editor"), value_(value) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "Value:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
  edit_ = new wxTextCtrl(this, 1224, value, wxDefaultPosition, wxSize(360, -1));
  row->Add(edit_, 1, wxEXPAND);
  browse_ = new wxButton(this, 1225, "...", wxDefaultPosition, wxSize(40, -1));
  row->Add(browse_, 0, wxLEFT, 5);
  // Hidden before the sizer is fitted, so the dialog is sized without the button.
  browse_->Show(browse);
  top->Add(row, 0, wxEXPAND | wxALL, 10);
  AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  browse_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
}

void CVddCateEditDlgDlg::OnOK() {
  // value_ takes the typed text only here, so after a cancel GetValue still returns the value the
  // dialog was opened with.
  value_ = edit_->GetValue();
  Finish(wxID_OK);
}

void CVddCateEditDlgDlg::OnBrowse() {
  _VKT_NODE_INFO info{};
  // Without the project's information there is no base folder to make a path relative to, so the
  // button does nothing.
  if (VKT_FAILED(Project_getInfo(rootNode(), info))) return;
  std::wstring base = plat::toNativeSeparators(plat::fromField(info.file, 1024));
  // Cuts the file name off the project file: "/work/app/app.prj" gives "/work/app". A path without
  // a slash gives an empty base.
  base = base.substr(0, base.find_last_of(L'/') == std::wstring::npos ? 0 : base.find_last_of(L'/'));
  const wxString chosen = ChooseFolder(this, base);
  if (chosen.empty()) return;
  std::wstring relative;
  // Only a path relative to the project's folder is entered. If none can be made, the field keeps
  // its text.
  if (!commMakeRelativePathW(base, chosen.ToStdWstring(), relative, 260)) return;
  edit_->ChangeValue(relative);
}

// ---- the setting dialog ------------------------------------------------------------------------------

CSourceCateDlg::CSourceCateDlg(wxWindow* parent, const std::wstring& nodePath, bool theme)
    : CAPDialog(parent, theme ? 291 : 175, theme ? "RS Setting" : "VDF Setting"), path_(nodePath), theme_(theme) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  tabs_ = new wxNotebook(this, theme ? 1837 : 1223);
  for (const char* title : {"Include Path", "Include File", "Compiler Option"}) {
    // The pages are empty panels, used only for their tabs. The grid lies below the notebook and
    // is filled again on each tab change.
    tabs_->AddPage(new wxPanel(tabs_), title);
  }
  top->Add(tabs_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  grid_ = new CGridList(this, theme ? 1838 : 1218, wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
  grid_->InsertColumn(0, "Value", wxLIST_FORMAT_LEFT, 400);
  grid_->SetMinSize(wxSize(440, 220));
  top->Add(grid_, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto button = [&](const char* label, std::function<void()> action) {
    auto* b = new wxButton(this, wxID_ANY, label);
    // The action is captured by value because the parameter is gone by the time the button is
    // clicked.
    b->Bind(wxEVT_BUTTON, [action](wxCommandEvent&) { action(); });
    buttons->Add(b, 0, wxRIGHT, 5);
  };
  button("Add Before", [this] { OnAddBefore(); });
  button("Add After", [this] { OnAddAfter(); });
  button("Delete", [this] { OnDelete(); });
  button("Edit", [this] { OnEdit(); });
  top->Add(buttons, 0, wxALL, 10);
  ok_ = AddOKCancel(top, [this] { OnOK(); });
  // OK stays disabled until listChanged runs, so an unchanged dialog can't start a save.
  ok_->Enable(false);
  SetSizerAndFit(top);
  tabs_->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& e) { OnTabChanged(e.GetSelection()); });
  grid_->BindRowClick([this](int row) { OnGridClick(row); });
  grid_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
    // The activated row is stored first, because OnEdit works on row_ and not on the event.
    row_ = static_cast<int>(e.GetIndex());
    OnEdit();
  });
  LoadCateSettingLists(rootNode(), theme_, path_, lists_);
  showList();
}

// wxNotebook reports -1 when no page is selected. That is raised to 0, so the result can index
// lists_.
int CSourceCateDlg::tab() const { return std::max(0, tabs_->GetSelection()); }

void CSourceCateDlg::showList() {
  grid_->DeleteAllItems();
  for (const std::wstring& value : lists_[static_cast<std::size_t>(tab())]) {
    grid_->InsertItem(grid_->GetItemCount(), value);
  }
}

std::optional<std::wstring> CSourceCateDlg::askValue(const wxString& value) {
  // Only the first tab, the include paths, gets the folder button.
  CVddCateEditDlgDlg editor(value, tab() == 0, nullptr);
  if (CWSFrame::RunDialog(editor) != wxID_OK) return std::nullopt;
  return editor.GetValue().ToStdWstring();
}

void CSourceCateDlg::listChanged() {
  showList();
  ok_->Enable(true);
}

void CSourceCateDlg::OnTabChanged(int) {
  // A row number belongs to the list it was clicked in. Kept across tabs, it would make Edit or
  // Delete act on an unrelated row of the new list.
  row_.reset();
  showList();
}

void CSourceCateDlg::add(bool after) {
  auto& list = lists_[static_cast<std::size_t>(tab())];
  // The position is settled before the user is asked for a value, so no dialog opens when there is
  // no valid place to insert.
  const std::optional<std::size_t> position = CateInsertPosition(list, row_, after);
  if (!position) return;
  const std::optional<std::wstring> value = askValue(wxEmptyString);
  if (!value || !CateInsertValue(list, *position, *value)) return;
  listChanged();
}

void CSourceCateDlg::OnEdit() {
  auto& list = lists_[static_cast<std::size_t>(tab())];
  // Gives no row when row_ doesn't name one that can be edited, and the call then ends without
  // opening the dialog.
  const std::optional<std::size_t> row = CateEditRow(list, row_);
  if (!row) return;
  const std::optional<std::wstring> value = askValue(list[*row]);
  if (!value) return;
  list[*row] = *value;
  listChanged();
}

void CSourceCateDlg::OnDelete() {
  auto& list = lists_[static_cast<std::size_t>(tab())];
  const std::optional<std::size_t> row = CateEditRow(list, row_);
  if (!row) return;
  if (ShowMessageBox("Are you sure?", "Confirm", wxOK | wxCANCEL | wxICON_QUESTION, this) != wxOK) return;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(*row));
  listChanged();
}

void CSourceCateDlg::OnOK() {
  // The message and the closing are separate results: a save can report an error and still close
  // the dialog, or keep it open so the user can try again.
  const CateSaveOutcome outcome = SaveCateSettingLists(rootNode(), theme_, path_, lists_);
  if (!outcome.error.empty()) ShowMessageBox(outcome.error, outcome.caption, wxOK | wxICON_WARNING, this);
  if (outcome.closes) Finish(wxID_OK);
}

}  // namespace vkt::ui
