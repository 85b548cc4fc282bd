/*
 * Runs the dialog that creates a string table and the one that picks languages to export. The
 * first refills its language list on every ShowModal, copies the chosen code into the file name
 * field, and hands both to CreateNewLangTable with callbacks for warnings and for telling the
 * workspace about a new node. The second lists the names when it is built and turns the ticks into
 * chosen names on OK. Both stay open when OK cannot be carried out.
 */
#include "ui/editors/lang/vkt_new_lang_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "client/client.h"
#include "platform/text.h"
#include "ui/controls/upper_case_entry.h"
#include "ui/logic/lang_new_table.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/events.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/msgbox.h"
#include "ui/shell/ws_frame.h"

namespace vkt::ui {

// ---- CVKTNewLangDlg ---------------------------------------------------------------------------------

CVKTNewLangDlg::CVKTNewLangDlg(wxWindow* parent, int id) : CAPNewResDlg(parent, id, "Create a new String Table") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* typeBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Language Type");
  common_ = new wxRadioButton(typeBox->GetStaticBox(), IDC_COMMON, "Common", wxDefaultPosition, wxDefaultSize,
                              wxRB_GROUP);
  noTranslate_ = new wxRadioButton(typeBox->GetStaticBox(), IDC_NO_TRANSLATE, "No Translate");
  typeBox->Add(common_, 0, wxALL, 5);
  typeBox->Add(noTranslate_, 0, wxALL, 5);
  top->Add(typeBox, 0, wxEXPAND | wxALL, 8);

  auto* commonBox = new wxStaticBoxSizer(wxVERTICAL, this, "Common");
  auto* grid = new wxFlexGridSizer(3, 6, 6);
  wxWindow* box = commonBox->GetStaticBox();
  grid->Add(new wxStaticText(box, 1189, "File Name:"), 0, wxALIGN_CENTER_VERTICAL);
  fileEdit_ = new wxTextCtrl(box, IDC_FILE_NAME, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
  // The name is never typed: the two handlers of the language box write it.
  fileEdit_->Disable();
  grid->Add(fileEdit_, 1, wxEXPAND);
  grid->Add(new wxStaticText(box, wxID_ANY, ".xml"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(box, 1190, "Language ID:"), 0, wxALIGN_CENTER_VERTICAL);
  language_ = new wxComboBox(box, IDC_LANGUAGE_ID, wxEmptyString, wxDefaultPosition, wxSize(160, -1), 0, nullptr,
                             wxCB_DROPDOWN | wxCB_SORT);
  grid->Add(language_, 1, wxEXPAND);
  // Fills the third column, which the row above uses for ".xml", so that the grid's rows stay
  // complete.
  grid->AddSpacer(0);
  commonBox->Add(grid, 1, wxEXPAND | wxALL, 5);
  top->Add(commonBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  AddOKCancelAndFit(top, [this] { OnOK(); });
  // The file name is the language code, shown in upper case.
  language_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { fileEdit_->ChangeValue(language_->GetValue()); });
  // Typed codes come this way. ChangeValue sends no text event of its own, so writing the file
  // name starts no further handler.
  language_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    const wxString upper = KeepUpperCase(*language_);
    fileEdit_->ChangeValue(upper);
  });
}

void CVKTNewLangDlg::Prepare() {
  endCode_ = 0;
  noTranslate_->Disable();
  common_->SetValue(true);
  language_->Enable();
  // The list is emptied first, or a second showing would offer each code twice.
  language_->Clear();
  for (const std::wstring& code : NewLangCodeChoices(GetSolutionHandle())) language_->Append(code);
}

int CVKTNewLangDlg::ShowModal() {
  Prepare();
  return CAPNewResDlg::ShowModal();
}

void CVKTNewLangDlg::OnOK() {
  const NewLangOutcome out = CreateNewLangTable(
      GetSolutionHandle(), fileEdit_->GetValue().ToStdWstring(), language_->GetValue().ToStdWstring(),
      [this](const std::wstring& text, const std::wstring& caption) {
        ShowMessageBox(text, caption, wxOK | wxICON_WARNING, this);
      },
      [](const std::wstring& nodePath) {
        APNewItemNotice notice{};
        notice.level = 5;
        notice.cateType = VKT_CATE_LANG;
        plat::copyToField(notice.nodePath, 260, nodePath);
        // Without a workspace window the notice is dropped, and the creation goes on.
        if (CWSFrame* ws = GetWorkspaceWnd()) ws->OnAPNotify(2, &notice);
      });
  if (out.stayOpen) {
    // An outcome may keep the dialog open without a message; then nothing is shown here.
    if (!out.message.empty()) ShowMessageBox(out.message, out.caption, wxOK | wxICON_ERROR, this);
    return;
  }
  SetResults(out.filePath, out.nodePath);
  Finish(wxID_OK);
}

// ---- CXLangExportCSV -------------------------------------------------------------------------------

CXLangExportCSV::CXLangExportCSV(wxWindow* parent) : CAPDialog(parent, 302, "Language Export") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  list_ = new wxCheckListBox(this, IDC_LANGUAGES, wxDefaultPosition, wxSize(320, 320));
  top->Add(list_, 1, wxEXPAND | wxALL, 8);
  AddOKCancel(top, [this] { OnOK(); });
  SetSizerAndFit(top);
  InitList();
}

// Keeps names_ and the list rows parallel: row i shows names_[i], and OnOK relies on that, so the
// control must not sort its rows.
bool CXLangExportCSV::InitList() {
  list_->Clear();
  names_.clear();
  if (!ExportLanguageNames(GetSolutionHandle(), names_)) return false;
  for (const std::wstring& name : names_) list_->Append(name);
  return true;
}

void CXLangExportCSV::OnOK() {
  std::vector<bool> checked;
  // One flag per row: with the second of three rows ticked the flags are false, true, false.
  for (unsigned i = 0; i < list_->GetCount(); ++i) checked.push_back(list_->IsChecked(i));
  chosen_ = ExportChosenNames(names_, checked);
  // With nothing ticked the dialog stays open and the last chosen names are left as they were.
  if (chosen_.empty()) {
    ShowMessageBox("Please select one or more language!", "Message", wxOK | wxICON_INFORMATION, this);
    return;
  }
  SetLastExportChosenNames(chosen_);
  Finish(wxID_OK);
}

}  // namespace vkt::ui
