/*
 * Holds the common part of the new-resource dialogs and the chooser that picks a category. A
 * derived dialog either fills its own sizer and hands it to AddOKCancelAndFit, or takes the ready
 * form of BuildBaseForm; Finish records the end code for later reading. The chooser relies on one
 * shared index: an entry's place in NewResEntries is also its list item and its image, which is
 * how a selection leads back to a type.
 */
#include "ui/shell/new_res_dlg.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

#include "ui/controls/ap_dialog.h"
#include "ui/controls/upper_case_entry.h"
#include "ui/logic/doc_rules.h"
#include "ui/shell/msgbox.h"

namespace vkt::ui {

CAPNewResDlg::CAPNewResDlg(wxWindow* parent, int templateId, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption), templateId_(templateId) {
  UseDialogKeys(*this);
}

// Comes last, once `top` holds the dialog's other controls: the dialog takes the sizer over and is
// sized to it here. FitCaption follows the fit because it widens a window already laid out.
void CAPNewResDlg::AddOKCancelAndFit(wxBoxSizer* top, std::function<void()> onOK) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, "OK");
  auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(cancel);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
  SetSizerAndFit(top);
  FitCaption(*this);
  // The handler does not skip the event, so wx's own closing on wxID_OK does not run: the dialog
  // stays open until `onOK` calls Finish, which lets it reject bad input. `onOK` must not be
  // empty.
  ok->Bind(wxEVT_BUTTON, [onOK = std::move(onOK)](wxCommandEvent&) { onOK(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Finish(wxID_CANCEL); });
}

void CAPNewResDlg::Finish(int code) {
  endCode_ = code;
  FinishDialog(*this, code);
}

// Sets the dialog's sizer itself, so it is an alternative to AddOKCancelAndFit and not a step
// before it. The base's edits and labels stay null unless this has run.
void CAPNewResDlg::BuildBaseForm() {
  auto* grid = new wxFlexGridSizer(2, 6, 6);
  fileLabel_ = new wxStaticText(this, 1094, "File Name:");
  fileEdit_ = new wxTextCtrl(this, 1093, wxEmptyString, wxDefaultPosition, wxSize(220, -1), wxTE_READONLY);
  fileEdit_->Disable();
  idLabel_ = new wxStaticText(this, 1171, "ID:");
  idEdit_ = new wxTextCtrl(this, 1172, wxEmptyString, wxDefaultPosition, wxSize(220, -1));
  // The ID is typed in upper case.
  idEdit_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { KeepUpperCase(*idEdit_); });
  grid->Add(fileLabel_, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(fileEdit_, 1, wxEXPAND);
  grid->Add(idLabel_, 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(idEdit_, 1, wxEXPAND);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 1, wxALL | wxEXPAND, 10);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  FitCaption(*this);
}

namespace {

// The category icons (bitmap 130): one 16 x 15 glyph per entry, in the
// entry's colour.
wxImageList* CategoryImages(const std::vector<NewResEntry>& entries) {
  // The caller owns the returned list. Images are added in entry order, so image i belongs to
  // entry i.
  auto* images = new wxImageList(16, 15, true, static_cast<int>(entries.size()));
  for (const NewResEntry& entry : entries) {
    const unsigned c = entry.colour;
    wxBitmap bmp(16, 15, 24);
    {
      // The inner block ends the DC's life, and with it its hold on the bitmap, before the bitmap
      // goes into the list.
      wxMemoryDC dc(bmp);
      // Magenta is the mask colour: what the rounded rectangle leaves uncovered turns transparent.
      // An entry coloured 0xFF00FF would lose its fill as well.
      dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
      dc.Clear();
      // The colour is packed as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
      const wxColour colour((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
      dc.SetBrush(wxBrush(colour));
      dc.SetPen(wxPen(colour.ChangeLightness(70)));
      dc.DrawRoundedRectangle(1, 1, 14, 13, 3);
    }
    images->Add(bmp, wxColour(255, 0, 255));
  }
  return images;
}

}  // namespace

CAPMainNewResDlg::CAPMainNewResDlg(wxWindow* parent, int fullOffer)
    : wxDialog(parent, wxID_ANY, "Create a new resource"), fullOffer_(fullOffer != 0) {
  list_ = new wxListCtrl(this, 1000, wxDefaultPosition, wxSize(420, 220), wxLC_ICON | wxLC_SINGLE_SEL);
  const std::vector<NewResEntry> entries = NewResEntries();
  // AssignImageList, unlike SetImageList, makes the control delete the images.
  list_->AssignImageList(CategoryImages(entries), wxIMAGE_LIST_NORMAL);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    list_->InsertItem(static_cast<long>(i), wxString(entries[i].name), static_cast<int>(i));
  }
  auto* buttons = CreateStdDialogButtonSizer(wxOK | wxCANCEL);
  // The button sizer created OK as a child of this dialog, so it is found by id. It starts
  // disabled because nothing is selected yet.
  ok_ = FindWindow(wxID_OK);
  if (ok_ != nullptr) ok_->Disable();
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(list_, 1, wxALL | wxEXPAND, 10);
  top->Add(buttons, 0, wxALL | wxEXPAND, 10);
  SetSizerAndFit(top);
  UseDialogKeys(*this);
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, &CAPMainNewResDlg::OnSelected, this);
  list_->Bind(wxEVT_LIST_ITEM_DESELECTED, &CAPMainNewResDlg::OnDeselected, this);
}

void CAPMainNewResDlg::OnSelected(wxListEvent& event) { OnItemState(static_cast<int>(event.GetIndex()), true); }
void CAPMainNewResDlg::OnDeselected(wxListEvent& event) { OnItemState(static_cast<int>(event.GetIndex()), false); }

void CAPMainNewResDlg::OnItemState(int entry, bool selected) {
  // The selected entry decides, however it was selected: a keyboard
  // selection enables OK as a click does.
  const std::vector<NewResEntry> entries = NewResEntries();
  // Entry 0 never counts as a choice: with 5 entries, 1 to 4 are valid. A deselection is invalid
  // too and turns OK off until the next selection.
  const bool valid = selected && entry > 0 && entry < static_cast<int>(entries.size());
  // A deselection keeps the earlier type, and a type is stored even if the offer then leaves OK
  // disabled, so chosen_ means something only once OK was pressed.
  if (valid) chosen_ = entries[static_cast<std::size_t>(entry)].type;
  if (ok_ != nullptr) ok_->Enable(valid && NewResEntryEnablesOk(entry, fullOffer_));
}

}  // namespace vkt::ui
