/*
 * Keeps the message log and shows it in a read-only text control. Posts from any thread become
 * queued events, which OnPane handles on the UI thread in the order they were sent, so text posted
 * after a clear survives it. Each append builds the whole text anew and scrolls to its end.
 */
#include "ui/shell/ms_frame.h"

#include <wx/sizer.h>

#include "ui/logic/message_text.h"
#include "ui/shell/events.h"

namespace vkt::ui {

CMSFrame::CMSFrame(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  edit_ = new wxTextCtrl(this, 1005, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxTE_DONTWRAP);
  edit_->SetBackgroundColour(*wxWHITE);
  edit_->SetForegroundColour(*wxBLACK);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(edit_, 1, wxEXPAND);
  SetSizer(sizer);
  Bind(EVT_VKT_PANE, &CMSFrame::OnPane, this);
  edit_->Bind(wxEVT_KEY_DOWN, &CMSFrame::OnKey, this);
}

CMSFrame::~CMSFrame() { alive_.store(false); }

void CMSFrame::postClear() {
  auto* e = new wxThreadEvent(EVT_VKT_PANE);
  e->SetInt(3);
  wxQueueEvent(this, e);
}

void CMSFrame::postAppend(const std::wstring& text, bool trim) {
  auto* e = new wxThreadEvent(EVT_VKT_PANE);
  // The numbers are a private code between the posts and OnPane: 3 clears, 4 appends with trim, 5
  // appends without it.
  e->SetInt(trim ? 4 : 5);
  e->SetString(wxString(text));
  wxQueueEvent(this, e);
}

void CMSFrame::OnPane(wxThreadEvent& event) {
  switch (event.GetInt()) {
    case 3: ClearText(); break;
    case 4: AppendText(event.GetString().ToStdWstring(), true); break;
    case 5: AppendText(event.GetString().ToStdWstring(), false); break;
    default: break;
  }
}

void CMSFrame::AppendText(const std::wstring& text, bool trim) {
  if (text.empty()) return;
  text_ = appendMessageText(text_, text, trim);
  edit_->ChangeValue(wxString(text_));
  edit_->ShowPosition(edit_->GetLastPosition());
}

void CMSFrame::ClearText() {
  text_.clear();
  edit_->ChangeValue(wxEmptyString);
}

std::wstring CMSFrame::GetText() const { return text_; }

void CMSFrame::OnKey(wxKeyEvent& event) {
  // The log is not edited: only copying (Ctrl+C) and selecting all reach it.
  if (event.ControlDown() && (event.GetKeyCode() == 'C' || event.GetKeyCode() == 'A')) {
    event.Skip();
  }
}

}  // namespace vkt::ui
