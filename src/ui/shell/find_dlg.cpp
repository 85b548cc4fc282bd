/*
 * Builds the Find window and turns its buttons and keys into one queued event or a hide. The
 * constructor makes no window: Create must have succeeded before the query getters are used, since
 * they dereference the control pointers it fills.
 */
#include "ui/shell/find_dlg.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ui/shell/events.h"

namespace vkt::ui {

bool CAPFindReplaceDialog::Create(bool, const wxString& text, const wxString&, long, wxWindow* parent) {
  if (!wxDialog::Create(parent, 108, "Find", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE)) return false;
  find_ = new wxTextCtrl(this, 1489, text, wxDefaultPosition, wxSize(220, -1), wxTE_PROCESS_ENTER);
  scope_ = new wxChoice(this, 1488);
  // GetScope answers the bare selection index, so this order must match the Scope enum:
  // "Workspace" is row 1, as is ScopeWorkspace.
  scope_->Append("Document");
  scope_->Append("Workspace");
  scope_->Append("Solution");
  scope_->SetSelection(ScopeDocument);
  auto* options = new wxStaticBoxSizer(wxVERTICAL, this, " Find options ");
  matchCase_ = new wxCheckBox(options->GetStaticBox(), 1490, "Match case");
  wholeWord_ = new wxCheckBox(options->GetStaticBox(), 1491, "Match whole word");
  // The user cannot tick a disabled box, so MatchWholeWord stays false unless code sets it.
  wholeWord_->Disable();
  searchUp_ = new wxCheckBox(options->GetStaticBox(), 1492, "Search up");
  options->Add(matchCase_, 0, wxALL, 3);
  options->Add(wholeWord_, 0, wxALL, 3);
  options->Add(searchUp_, 0, wxALL, 3);
  auto* next = new wxButton(this, 1493, "Find Next");
  next->SetDefault();

  auto* grid = new wxFlexGridSizer(2, 6, 6);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_ANY, "Find what:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(find_, 1, wxEXPAND);
  grid->Add(new wxStaticText(this, wxID_ANY, "Lock in:"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(scope_, 1, wxEXPAND);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  bottom->Add(options, 1, wxEXPAND | wxRIGHT, 8);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(next, 0, wxEXPAND | wxBOTTOM, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxEXPAND);
  bottom->Add(buttons, 0);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(grid, 0, wxALL | wxEXPAND, 8);
  top->Add(bottom, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 8);
  SetSizerAndFit(top);

  next->Bind(wxEVT_BUTTON, &CAPFindReplaceDialog::OnFindNext, this);
  // With wxTE_PROCESS_ENTER the field receives Enter in place of the default button, so it needs
  // its own binding.
  find_->Bind(wxEVT_TEXT_ENTER, &CAPFindReplaceDialog::OnFindNext, this);
  // No button here carries wxID_OK; an OK command that reaches the dialog starts a search instead
  // of the toolkit's closing of it.
  Bind(wxEVT_BUTTON, &CAPFindReplaceDialog::OnFindNext, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CAPFindReplaceDialog::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, &CAPFindReplaceDialog::OnClose, this);
  return true;
}

void CAPFindReplaceDialog::OnFindNext(wxCommandEvent&) {
  if (wxWindow* main = wxTheApp->GetTopWindow()) {
    // The queue takes ownership of the event and delivers it after this handler has returned.
    // Without a top window nothing is sent.
    wxQueueEvent(main->GetEventHandler(), new wxCommandEvent(EVT_VKT_FINDREPLACE));
  }
}

void CAPFindReplaceDialog::OnCancel(wxCommandEvent&) { Hide(); }

void CAPFindReplaceDialog::OnClose(wxCloseEvent& event) {
  // A close that cannot be refused, such as Close(true), destroys the window, and pointers to it
  // must not be used afterwards.
  if (event.CanVeto()) {
    event.Veto();
    Hide();
  } else {
    Destroy();
  }
}

}  // namespace vkt::ui
