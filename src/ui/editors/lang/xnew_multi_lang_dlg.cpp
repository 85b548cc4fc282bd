/*
 * Builds a form of identical rows and turns its contents into language records. Editing a name or
 * format recomposes that row's preview, while saving or asking for more rows reads the whole form
 * into records_. That map lives as long as the dialog, so several rounds of "Add More..." feed the
 * same result, which the owner reads once the dialog has ended.
 */
#include "ui/editors/lang/xnew_multi_lang_dlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/controls/small_screen_fit.h"

namespace vkt::ui {

// Gives each row five ids that no other row uses, in three numbering schemes. Row 3 has k = 0 and
// gets 1915, 1111, 1914, 1119, 1913; row 9 starts the last scheme with 1933, 1125, 1932, 1126,
// 1931, where the step of 2 keeps Ref ID and description ids interleaved.
CXNewMultiLangDlg::RowIds CXNewMultiLangDlg::IdsOfRow(int n) {
  if (n == 1) return {1907, 1109, 1908, 1117, 1909};
  if (n == 2) return {1912, 1110, 1911, 1118, 1910};
  if (n <= 8) {
    const int k = n - 3;
    return {1915 + 3 * k, 1111 + k, 1914 + 3 * k, 1119 + k, 1913 + 3 * k};
  }
  const int k = n - 9;
  return {1933 + 3 * k, 1125 + 2 * k, 1932 + 3 * k, 1126 + 2 * k, 1931 + 3 * k};
}

// The document is kept by reference and its ids are read again at each refill, so it must outlive
// the dialog.
CXNewMultiLangDlg::CXNewMultiLangDlg(wxWindow* parent, const CXLangCateDocModel& doc)
    : CAPDialog(parent, 314, "Language Batch Editor"), doc_(doc) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  table_ = new wxComboBox(this, IDC_TABLE, wxEmptyString, wxDefaultPosition, wxSize(160, -1), 0, nullptr,
                          wxCB_DROPDOWN);
  top->Add(table_, 0, wxALL, 6);
  auto* grid = new wxFlexGridSizer(5, 4, 6);
  for (const char* heading : {"String ID:", "Reference ID:", "Format:", "Description:", "Preview ID:"}) {
    grid->Add(new wxStaticText(this, wxID_ANY, heading));
  }
  for (int r = 0; r < kRows; ++r) {
    const RowIds ids = IdsOfRow(r + 1);
    names_[r] = new wxTextCtrl(this, ids.name, wxEmptyString, wxDefaultPosition, wxSize(140, -1));
    refIds_[r] = new wxChoice(this, ids.refId, wxDefaultPosition, wxSize(160, -1), 0, nullptr, wxCB_SORT);
    formats_[r] = new wxChoice(this, ids.format, wxDefaultPosition, wxSize(120, -1));
    descriptions_[r] = new wxTextCtrl(this, ids.description, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
    previews_[r] = new wxTextCtrl(this, ids.preview, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_READONLY);
    grid->Add(names_[r]);
    grid->Add(refIds_[r]);
    grid->Add(formats_[r]);
    grid->Add(descriptions_[r]);
    grid->Add(previews_[r]);
    names_[r]->Bind(wxEVT_TEXT, [this, r](wxCommandEvent&) { OnRowChanged(r); });
    formats_[r]->Bind(wxEVT_CHOICE, [this, r](wxCommandEvent&) { OnRowChanged(r); });
  }
  top->Add(grid, 1, wxALL, 6);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* more = new wxButton(this, IDC_ADD_MORE, "Add More...");
  auto* save = new wxButton(this, wxID_OK, "Save");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  buttons->Add(more, 0, wxALL, 4);
  buttons->AddStretchSpacer();
  buttons->Add(save, 0, wxALL, 4);
  buttons->Add(cancel, 0, wxALL, 4);
  top->Add(buttons, 0, wxEXPAND | wxALL, 4);
  // The lists hold their entries before the sizer measures them: each is as
  // wide as its widest entry (a label of the table, "With % Symbol"), so the
  // one chosen shows whole, and no narrower than the form's columns.
  FillControls();
  // Row 0 can stand for all rows because FillControls gives every row the same entries.
  const int refWidth = std::max(160, refIds_[0]->GetBestSize().x);
  const int formatWidth = std::max(120, formats_[0]->GetBestSize().x);
  for (int r = 0; r < kRows; ++r) {
    refIds_[r]->SetMinSize(wxSize(refWidth, -1));
    formats_[r]->SetMinSize(wxSize(formatWidth, -1));
  }
  SetSizerAndFit(top);
  ScrollOnSmallScreens(this);
  more->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAddMore(); });
  save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
}

// Clears each list before filling it, so a second call adds no duplicates. Names and previews are
// left alone; OnAddMore empties those itself.
void CXNewMultiLangDlg::FillControls() {
  table_->Clear();
  table_->Insert("No Translate", 0);
  table_->Insert("Common", 1);
  // The group constant serves as a list index here and Collect compares the index with one, so the
  // order of the two entries must agree with the constants.
  table_->SetSelection(LANGCATE_GROUP_COMMON);
  for (int r = 0; r < kRows; ++r) {
    refIds_[r]->Clear();
    // The blank entry sorts to index 0 of this wxCB_SORT list and means "no reference"; Collect
    // therefore takes only a selection above 0.
    refIds_[r]->Append(wxString());
    for (const std::wstring& id : doc_.Ids()) refIds_[r]->Append(id);
    formats_[r]->Clear();
    formats_[r]->Insert("Pure String", 0);
    formats_[r]->Insert("With % Symbol", 1);
    formats_[r]->SetSelection(0);
    descriptions_[r]->ChangeValue(kLangCateNoDescription);
  }
}

void CXNewMultiLangDlg::OnRowChanged(int row) {
  const int format = formats_[row]->GetSelection();
  previews_[row]->ChangeValue(LangCateComposeID(format, names_[row]->GetValue().ToStdWstring()));
}

void CXNewMultiLangDlg::Collect() {
  std::vector<LangBatchRow> rows;
  for (int r = 0; r < kRows; ++r) {
    LangBatchRow row;
    row.name = names_[r]->GetValue().ToStdWstring();
    row.format = formats_[r]->GetSelection();
    const int ref = refIds_[r]->GetSelection();
    if (ref > 0) row.refId = refIds_[r]->GetString(static_cast<unsigned>(ref)).ToStdWstring();
    row.description = descriptions_[r]->GetValue().ToStdWstring();
    rows.push_back(std::move(row));
  }
  // The box also accepts typed text, which may leave no selection; whatever is not the NT entry
  // counts as common.
  const int group = table_->GetSelection() == LANGCATE_GROUP_NT ? LANGCATE_GROUP_NT : LANGCATE_GROUP_COMMON;
  LangBatchCollect(rows, group, records_);
}

void CXNewMultiLangDlg::OnSave() {
  Collect();
  Finish(wxID_OK);
}

void CXNewMultiLangDlg::OnAddMore() {
  // The rows must be collected before they are emptied, or their input would be lost.
  Collect();
  for (int r = 0; r < kRows; ++r) {
    // ChangeValue sends no text event, so OnRowChanged does not run and the preview needs its own
    // reset.
    names_[r]->ChangeValue(wxString());
    previews_[r]->ChangeValue(wxString());
  }
  FillControls();
}

}  // namespace vkt::ui
