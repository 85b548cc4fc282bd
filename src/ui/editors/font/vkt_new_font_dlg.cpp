/*
 * Runs the dialog that turns a font source file into a new font item. Prepare resets the controls
 * for a run, TakeFile reads the chosen file and fills or locks the inputs by what it found, and
 * OnOK gathers the inputs into one record for CreateFontItem. The kind of the source, `kind_`,
 * ties these steps together: TakeFile sets it, the spacing handler acts on it and OnOK passes it
 * on. The ID field drives the file name field through its text event, so code that sets the ID
 * sets both.
 */
#include "ui/editors/font/vkt_new_font_dlg.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "client/client.h"
#include "libcommon/langcode.h"
#include "ui/logic/font_new_record.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/stringutllib.h"
#include "ui/shell/choosers.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

namespace {

// Holds one byte, 0 to 255, and shows it in base 16.
wxSpinCtrl* hexSpin(wxWindow* parent, int id) {
  auto* spin = new wxSpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxSize(140, -1), wxSP_ARROW_KEYS, 0, 255);
  spin->SetBase(16);
  return spin;
}

// A spin shows the text; its position follows the number in it.
void showInSpin(wxSpinCtrl* spin, const std::wstring& text) {
  if (text.empty()) {
    spin->SetValue(wxString());
    return;
  }
  spin->SetValue(static_cast<int>(CStringUtlLib().HexStrToInt(text)));
}

}  // namespace

CVKTNewFontDlg::CVKTNewFontDlg(wxWindow* parent, int id) : CVKTNewItemDlg(parent, id, "Create a new Font") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(3, 6, 6);
  grid->AddGrowableCol(1);
  AddFileNameAndIdRows(this, grid, IDC_FILE_NAME, 240, IDC_ID, 1169, 1170);
  grid->Add(new wxStaticText(this, 1159, "Select a Font file:"), 0, wxALIGN_CENTER_VERTICAL);
  fontFile_ = new wxTextCtrl(this, IDC_FONT_FILE, wxEmptyString);
  fontFile_->SetMaxLength(1023);
  grid->Add(fontFile_, 1, wxEXPAND);
  auto* browse = new wxButton(this, IDC_BROWSE, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  grid->Add(browse);
  top->Add(grid, 0, wxEXPAND | wxALL, 8);

  auto* spacing = new wxBoxSizer(wxHORIZONTAL);
  fixed_ = new wxRadioButton(this, IDC_FIXED, "Fixed", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  proportional_ = new wxRadioButton(this, IDC_PROPORTIONAL, "Proportational");
  autoBlank_ = new wxCheckBox(this, IDC_AUTO_BLANK, "Auto Blank");
  // The box stays hidden, so the user cannot tick it; OnOK still reads its value into the record.
  autoBlank_->Hide();
  autoBlank_->Disable();
  spacing->Add(fixed_, 0, wxRIGHT, 12);
  spacing->Add(proportional_, 0, wxRIGHT, 12);
  spacing->Add(autoBlank_);
  top->Add(spacing, 0, wxLEFT | wxRIGHT, 8);

  auto* sizes = new wxFlexGridSizer(2, 6, 6);
  startRow_ = hexSpin(this, IDC_START_ROW);
  width_ = hexSpin(this, IDC_WIDTH);
  height_ = hexSpin(this, IDC_HEIGHT);
  sizes->Add(new wxStaticText(this, 1160, "Starting-Row:"), 0, wxALIGN_CENTER_VERTICAL);
  sizes->Add(startRow_);
  sizes->Add(new wxStaticText(this, 1163, "Width:"), 0, wxALIGN_CENTER_VERTICAL);
  sizes->Add(width_);
  sizes->Add(new wxStaticText(this, 1164, "Height:"), 0, wxALIGN_CENTER_VERTICAL);
  sizes->Add(height_);
  top->Add(sizes, 0, wxALL, 8);

  language_ = AddLanguageBox(top, IDC_LANGUAGE);
  AddButtonsAndFit(top);

  browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnBrowse(); });
  // SetValue on the ID field lands here as well, which is how Prepare empties the file name and
  // TakeFile fills it. Each change of the ID replaces whatever the file name field held.
  idEdit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { fileEdit_->ChangeValue(idEdit_->GetValue()); });
  fixed_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnFixedOrProportional(); });
  proportional_->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { OnFixedOrProportional(); });
}

void CVKTNewFontDlg::Prepare() {
  endCode_ = 0;
  // Each run starts with empty texts and every input enabled; only the kind
  // of the last chosen file is kept.
  idEdit_->SetValue(wxEmptyString);
  // The path has no handler to run, so it is changed without a text event, unlike the ID above,
  // whose event must reach the file name.
  fontFile_->ChangeValue(wxEmptyString);
  for (wxWindow* w : std::initializer_list<wxWindow*>{startRow_, width_, height_, fixed_, proportional_}) w->Enable();
  fixed_->SetValue(true);
  startRow_->SetValue(0);
  // The value 16 reads as hexadecimal 10 in the spin.
  width_->SetValue(16);
  height_->SetValue(16);
  FillLanguages(language_);
}

void CVKTNewFontDlg::OnBrowse() {
  std::wstring folder = GlobalEngineFolder(GetSolutionHandle(), L"");
  // The check must stay ahead of pop_back, which is undefined on an empty string.
  if (folder.empty()) return;
  folder.pop_back();
  const wxString chosen = ChooseFile(this, "Open",
                                     "Font-Row files (*.bmp)|*.bmp|True Type Font (*.ttf)|*.ttf|BDF files "
                                     "(*.bdf)|*.bdf|Norvi Vector Font files (*.fnt)|*.fnt",
                                     wxFD_OPEN | wxFD_FILE_MUST_EXIST, folder);
  if (!chosen.empty()) TakeFile(chosen.ToStdWstring());
}

void CVKTNewFontDlg::TakeFile(const std::wstring& chosen) {
  NewFontFile file;
  NewItemRefusal refusal;
  // Nothing has been changed up to here, so a refused file leaves the kind and all inputs of the
  // last accepted one in place. A refusal without a message ends silently.
  if (!ReadNewFontFile(chosen, file, refusal)) {
    if (refusal) ShowMessageBox(refusal.text, refusal.caption, wxOK, this);
    return;
  }
  kind_ = file.kind;
  if (file.kind == FontSourceKind::Bitmap || !file.startRow.empty()) {
    showInSpin(startRow_, file.startRow);
  } else {
    startRow_->SetValue(wxString());
  }
  startRow_->Enable(file.startRowEditable);
  fixed_->Enable(file.spacingEnabled);
  proportional_->Enable(file.spacingEnabled);
  // When the file brings no size, the spins keep what they showed before.
  if (file.sizeFilled) {
    showInSpin(width_, file.width);
    showInSpin(height_, file.height);
  }
  width_->Enable(file.sizeEditable);
  height_->Enable(file.sizeEditable);
  // Set with SetValue so that the text event copies the upper-case ID into the file name field.
  idEdit_->SetValue(wxString(file.id).Upper());
  fontFile_->ChangeValue(chosen);
}

void CVKTNewFontDlg::OnFixedOrProportional() {
  // For the other kinds the enabled states that TakeFile took from the file must stand, so the
  // spacing choice unlocks nothing.
  if (kind_ != FontSourceKind::Bitmap) return;
  const bool on = fixed_->GetValue() || proportional_->GetValue();
  // Enabling does not show the Auto Blank box; it stays hidden.
  for (wxWindow* w : std::initializer_list<wxWindow*>{startRow_, autoBlank_, width_, height_}) w->Enable(on);
}

bool CVKTNewFontDlg::IsNameExisted(const wxString& name) {
  return FontCate_existedItemName(Solution_rootNode(GetSolutionHandle()), Path_getGlobalCategory(VKT_CATE_FONT),
                                  name.ToStdWstring());
}

bool CVKTNewFontDlg::IsIDExisted(const wxString& id) {
  // The ID is looked up among the display names of the category's items, whereas IsNameExisted
  // looks among their item names.
  return FontCate_existedItemDisplayName(Solution_rootNode(GetSolutionHandle()),
                                         Path_getGlobalCategory(VKT_CATE_FONT), id.ToStdWstring());
}

void CVKTNewFontDlg::OnOK() {
  NewFontInput in;
  in.kind = kind_;
  in.name = fileEdit_->GetValue().ToStdWstring();
  in.id = idEdit_->GetValue().ToStdWstring();
  in.path = fontFile_->GetValue().ToStdWstring();
  // Empty when no language is selected.
  in.language = language_->GetStringSelection().ToStdWstring();
  in.startRow = startRow_->GetValue();
  in.width = width_->GetValue();
  in.height = height_->GetValue();
  in.fixed = fixed_->GetValue();
  in.proportional = proportional_->GetValue();
  in.autoBlank = autoBlank_->GetValue();
  std::wstring node, file;
  // Both out strings have the same type and the two calls take them in opposite order, node then
  // file here and file then node in EndCreated; a swap would compile unnoticed.
  const NewItemRefusal refusal = CreateFontItem(GetSolutionHandle(), in, node, file);
  EndCreated(refusal, file, node);
}

}  // namespace vkt::ui
