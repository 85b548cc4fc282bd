/*
 * Gives the new-item dialogs their common rows and their shared path from choosing a file to
 * closing. BrowseEngineFile passes a chosen file to the virtual TakeFile, and an implementation
 * can call TakeEngineFile to check it against the global engine folder and split it. After the
 * create call, EndCreated either keeps the dialog open or stores the results and ends it. The row
 * helpers assume a three-column grid and fill every cell of their rows.
 */
#include "ui/editors/ime/vkt_new_item_dlg.h"

#include <vector>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "libcommon/langcode.h"
#include "ui/logic/engine_item_docs.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

// The folder is only where the chooser starts. The user can leave it, which is why TakeEngineFile
// checks the location again.
void CVKTNewItemDlg::BrowseEngineFile(const std::wstring& folderWord, const wxString& filter) {
  const std::wstring folder = GlobalEngineFolder(GetSolutionHandle(), folderWord);
  if (folder.empty()) return;
  const wxString chosen = ChooseFile(this, "Open", filter, wxFD_OPEN | wxFD_FILE_MUST_EXIST, folder);
  // A cancelled chooser answers an empty path, and the earlier choice then stays.
  if (!chosen.empty()) TakeFile(chosen.ToStdWstring());
}

void CVKTNewItemDlg::EndCreated(const NewItemRefusal& refusal, const std::wstring& file, const std::wstring& node) {
  if (refusal) {
    // A refusal without text keeps the dialog open silently; the owned flag decides whether the
    // message box gets this dialog as its parent.
    if (!refusal.text.empty()) ShowMessageBox(refusal.text, refusal.caption, wxOK, refusal.owned ? this : nullptr);
    return;
  }
  // The results must be in place before Finish ends the dialog.
  SetResults(file, node);
  Finish(wxID_OK);
}

bool CVKTNewItemDlg::TakeEngineFile(const std::wstring& folderWord, bool leadingSeparator, const std::wstring& chosen,
                                    wxTextCtrl* file, std::wstring& sub, std::wstring& name) {
  const std::wstring folder = GlobalEngineFolder(GetSolutionHandle(), folderWord);
  // Splits into locals first, so the caller's strings and edit change only after the check has
  // passed.
  std::wstring subFolder, fileName;
  if (folder.empty() || !SplitNewItemSource(folder, chosen, leadingSeparator, subFolder, fileName)) {
    ShowMessageBox(InvalidFolderText(folder), "Warning", wxOK, this);
    return false;
  }
  file->ChangeValue(chosen);
  sub = subFolder;
  name = fileName;
  return true;
}

wxTextCtrl* CVKTNewItemDlg::AddEditRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, int id,
                                       int width, unsigned long maxLength) {
  grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* edit = new wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1));
  edit->SetMaxLength(maxLength);
  grid->Add(edit, 1, wxEXPAND);
  grid->AddSpacer(0);
  return edit;
}

// Adds six cells, two full rows: label, edit and ".xml", then label, edit and a spacer.
void CVKTNewItemDlg::AddFileNameAndIdRows(wxWindow* parent, wxFlexGridSizer* grid, int fileNameId, int fileWidth,
                                          int idId, int fileLabelId, int idLabelId) {
  grid->Add(new wxStaticText(parent, fileLabelId, "File Name:"), 0, wxALIGN_CENTER_VERTICAL);
  fileEdit_ =
      new wxTextCtrl(parent, fileNameId, wxEmptyString, wxDefaultPosition, wxSize(fileWidth, -1), wxTE_READONLY);
  grid->Add(fileEdit_, 1, wxEXPAND);
  grid->Add(new wxStaticText(parent, wxID_ANY, ".xml"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(new wxStaticText(parent, idLabelId, "ID:"), 0, wxALIGN_CENTER_VERTICAL);
  idEdit_ = new wxTextCtrl(parent, idId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  grid->Add(idEdit_, 1, wxEXPAND);
  grid->AddSpacer(0);
}

wxTextCtrl* CVKTNewItemDlg::AddFileRow(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, int fileId,
                                       int browseId) {
  grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* file = new wxTextCtrl(parent, fileId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
  grid->Add(file, 1, wxEXPAND);
  // As wide as its label needs: a fixed narrow button showed no "..." at all.
  auto* browse = new wxButton(parent, browseId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  grid->Add(browse);
  // OnBrowse is virtual, so the button reaches the derived dialog's version.
  browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
  return file;
}

wxChoice* CVKTNewItemDlg::AddLanguageBox(wxBoxSizer* top, int id) {
  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Language");
  // The choice is a child of the static box, as wxWidgets advises for controls inside a
  // wxStaticBoxSizer.
  auto* language = new wxChoice(box->GetStaticBox(), id, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_SORT);
  box->Add(language, 1, wxEXPAND | wxALL, 5);
  top->Add(box, 0, wxEXPAND | wxALL, 8);
  return language;
}

void CVKTNewItemDlg::FillLanguages(wxChoice* language) {
  language->Clear();
  std::vector<std::wstring> languages;
  // On failure the choice is left empty, with nothing selected.
  if (LangCode_getList(languages) != VKT_SUCCESS) return;
  for (const std::wstring& code : languages) language->Append(code);
  // The sorted list's entry of the preselected language.
  const int at = PreselectedLanguage(languages);
  // The index belongs to the unsorted vector, so the entry is selected by its text. With the codes
  // B, A and index 0, the choice shows A first, and selecting by position would pick A instead of
  // B.
  if (at >= 0) language->SetStringSelection(languages[static_cast<std::size_t>(at)]);
}

}  // namespace vkt::ui
