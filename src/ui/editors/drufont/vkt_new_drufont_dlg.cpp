/*
 * Collects the ID, font file, glyph size and language of a new DRU font and has CreateDruFontItem
 * make the item. Prepare resets the fields, and TakeFile checks a chosen font file and derives the
 * ID from it. The file name field follows the ID through the ID's text event, so code that sets
 * the ID must raise that event. OnOK gathers the fields and leaves the outcome to EndCreated.
 */
#include "ui/editors/drufont/vkt_new_drufont_dlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "client/client.h"
#include "libcommon/langcode.h"
#include "ui/logic/engine_item_docs.h"
#include "ui/logic/solution_handle.h"
#include "ui/shell/choosers.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

CVKTNewDRUFontDlg::CVKTNewDRUFontDlg(wxWindow* parent, int id) : CVKTNewItemDlg(parent, id, "Create a new DRU Font") {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* fileBox = new wxStaticBoxSizer(wxVERTICAL, this, " File ");
  wxWindow* fb = fileBox->GetStaticBox();
  auto* fileGrid = new wxFlexGridSizer(3, 6, 6);
  fileGrid->AddGrowableCol(1);
  AddFileNameAndIdRows(fb, fileGrid, IDC_FILE_NAME, 220, IDC_ID);
  fontFile_ = AddFileRow(fb, fileGrid, "Select a Font file:", IDC_FONT_FILE, IDC_BROWSE);
  fileBox->Add(fileGrid, 1, wxEXPAND | wxALL, 5);
  top->Add(fileBox, 0, wxEXPAND | wxALL, 8);

  auto* sizeBox = new wxStaticBoxSizer(wxHORIZONTAL, this, " Font Dimension ");
  wxWindow* sb = sizeBox->GetStaticBox();
  sizeBox->Add(new wxStaticText(sb, wxID_ANY, "Width:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  width_ = new wxSpinCtrl(sb, IDC_WIDTH, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 255, 16);
  sizeBox->Add(width_, 0, wxALL, 5);
  sizeBox->Add(new wxStaticText(sb, wxID_ANY, "Height:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  height_ = new wxSpinCtrl(sb, IDC_HEIGHT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 255, 16);
  sizeBox->Add(height_, 0, wxALL, 5);
  // Base 16 changes how the number is shown and typed, not its value: the initial 16 reads as 10
  // in hexadecimal, and the limit 255 as FF.
  width_->SetBase(16);
  height_->SetBase(16);
  top->Add(sizeBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  language_ = AddLanguageBox(top, IDC_LANGUAGE);

  AddButtonsAndFit(top);

  // The ID names the item's file.
  idEdit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { fileEdit_->ChangeValue(idEdit_->GetValue()); });
}

void CVKTNewDRUFontDlg::Prepare() {
  endCode_ = 0;
  // SetValue, unlike ChangeValue, raises the text event, which empties the file name field as
  // well.
  idEdit_->SetValue(wxEmptyString);
  fontFile_->ChangeValue(wxEmptyString);
  width_->SetValue(16);
  height_->SetValue(16);
  FillLanguages(language_);
}

void CVKTNewDRUFontDlg::OnBrowse() {
  BrowseEngineFile(L"drufont", "DRU Font files (*.bdf)|*.bdf");
}

void CVKTNewDRUFontDlg::TakeFile(const std::wstring& chosen) {
  // A choice without a dot, an empty one included, is dropped with no message.
  if (chosen.find(L'.') == std::wstring::npos) return;
  // A refused file is reported and the fields keep what they held.
  if (const NewItemRefusal r = CheckDruFontFile(GetSolutionHandle(), chosen)) {
    ShowMessageBox(r.text, r.caption, wxOK, this);
    return;
  }
  // SetValue again, so that the file name takes over the new ID.
  idEdit_->SetValue(IdOfFontFile(chosen));
  fontFile_->ChangeValue(chosen);
}

bool CVKTNewDRUFontDlg::IsIDExisted(const wxString& id) {
  return DruFontIdExists(GetSolutionHandle(), id.ToStdWstring());
}

void CVKTNewDRUFontDlg::OnOK() {
  NewEngineItem item;
  item.id = idEdit_->GetValue().ToStdWstring();
  item.language = language_->GetStringSelection().ToStdWstring();
  item.file = fontFile_->GetValue().ToStdWstring();
  item.fileChosen = !item.file.empty();
  std::wstring node, file;
  const NewItemRefusal refusal =
      CreateDruFontItem(GetSolutionHandle(), item, width_->GetValue(), height_->GetValue(), node, file);
  // EndCreated takes the file before the node, the reverse of CreateDruFontItem. Both are wide
  // strings, so swapping them would still compile.
  EndCreated(refusal, file, node);
}

}  // namespace vkt::ui
