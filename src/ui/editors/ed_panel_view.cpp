/*
 * Builds the window side of an editor whose controls stand on one scrolled panel. OnCreate makes
 * the frame and panel, lets the derived view add its controls, and hands the frame a callback that
 * lays them out again through Relayout. Controls are looked up by number under the panel, so
 * placing or enabling a number without a control does nothing. ShowReadOnly relies on the frame
 * sizer set by MakeScrolledPanel; it locks the controls that exist at the call and keeps later
 * changes in check with an update handler.
 */
#include "ui/editors/ed_panel_view.h"

#include <algorithm>

#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ui/controls/scroll_into_sight.h"
#include "ui/controls/text_fit.h"
#include "ui/shell/main_frame.h"

namespace vkt::ui {

wxPanel* MakeScrolledPanel(wxWindow* frame, const wxSize& least) {
  auto* scroller = new wxScrolledWindow(frame, wxID_ANY);
  scroller->SetScrollRate(10, 10);
  auto* panel = new wxPanel(scroller);
  // The inner sizer keeps the panel at this size when the scroller is smaller, and that overhang
  // is what gives the scroller something to scroll.
  panel->SetMinSize(least);
  auto* inner = new wxBoxSizer(wxVERTICAL);
  inner->Add(panel, 1, wxEXPAND);
  scroller->SetSizer(inner);
  KeepFocusInSight(*panel, *scroller);
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(scroller, 1, wxEXPAND);
  frame->SetSizer(outer);
  return panel;
}

wxAuiMDIParentFrame* CXPanelFormView::MainFrame() { return GetMainFrame(); }

bool CXPanelFormView::OnCreate(wxDocument* doc, long) {
  CAPMDIFrm* frame = OpenFrame(doc);
  if (frame == nullptr) return false;
  // The controls must exist before the frame gets its layout callback, or a first layout would
  // find nothing to place.
  BuildControls();
  ShowInFrame(frame, panel_, [this] { Relayout(); });
  return true;
}

void CXPanelFormView::Relayout() {
  if (panel_ == nullptr) return;
  LayoutControls();
  FitPlacedLabels(panel_);
}

CAPMDIFrm* CXPanelFormView::OpenFrame(wxDocument* doc) {
  if (MainFrame() == nullptr) return nullptr;
  CAPMDIFrm* frame = MakeFrame(doc);
  // The frame's least size is the least the placement is written for.
  panel_ = MakeScrolledPanel(frame, frame->GetMinSize());
  return frame;
}

namespace {

// Whether a control of a read-only panel is greyed: every control that acts,
// not the labels and boxes nor the text fields (read only instead, so their
// text can still be selected and copied).
bool greyedWhenReadOnly(wxWindow* w) {
  // Panels are exempt too: disabling a window disables its children, so a greyed panel would also
  // take its text fields out of reach.
  return dynamic_cast<wxTextCtrl*>(w) == nullptr && dynamic_cast<wxStaticText*>(w) == nullptr &&
         dynamic_cast<wxStaticBox*>(w) == nullptr && dynamic_cast<wxPanel*>(w) == nullptr;
}

void lockControls(wxWindow* parent) {
  for (wxWindow* child : parent->GetChildren()) {
    if (auto* text = dynamic_cast<wxTextCtrl*>(child)) {
      text->SetEditable(false);
    } else if (greyedWhenReadOnly(child)) {
      child->Disable();
      // A disabled control already disables what stands in it, so its children are not visited.
      continue;
    }
    lockControls(child);
  }
}

}  // namespace

void CXPanelFormView::ShowReadOnly(const std::wstring& line) {
  wxWindow* frame = GetFrame();
  if (panel_ == nullptr || frame == nullptr || frame->GetSizer() == nullptr) return;
  // The line and both handlers are made once; the null check keeps a repeated call from stacking
  // them.
  if (readOnlyLine_ == nullptr) {
    readOnlyLine_ = new wxStaticText(frame, wxID_ANY, wxEmptyString);
    frame->GetSizer()->Prepend(readOnlyLine_, 0, wxEXPAND | wxALL, 6);
    // The line wraps to the frame's width, whatever the frame's size.
    frame->Bind(wxEVT_SIZE, [this, frame, text = wxString(line)](wxSizeEvent& e) {
      e.Skip();
      if (readOnlyLine_ == nullptr) return;
      // Wrap writes line breaks into the label, so the unbroken text is set first; otherwise a
      // widened frame would keep the old breaks.
      readOnlyLine_->SetLabel(text);
      // The 12 pixels are the sizer border of 6 on both sides: a client width of 800 wraps at 788,
      // and anything below 212 still wraps at 200.
      readOnlyLine_->Wrap(std::max(200, frame->GetClientSize().x - 12));
      frame->Layout();
    });
    // A view that enables a control later (a selection, a fill) finds it
    // greyed again before the user can reach it.
    panel_->Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& e) {
      e.Skip();
      auto* w = dynamic_cast<wxWindow*>(e.GetEventObject());
      if (w == nullptr) return;
      // These events come again and again in idle time, so the field is touched only when
      // something made it editable.
      if (auto* text = dynamic_cast<wxTextCtrl*>(w); text != nullptr && text->IsEditable()) text->SetEditable(false);
      if (greyedWhenReadOnly(w)) e.Enable(false);
    });
  }
  readOnlyLine_->SetLabel(wxString(line));
  readOnlyLine_->Wrap(std::max(200, frame->GetClientSize().x - 12));
  lockControls(panel_);
  frame->Layout();
}

void CXPanelFormView::Place(int id, int x, int y, int w, int h) {
  if (wxWindow* c = panel_->FindWindow(id)) c->SetSize(x, y, w, h);
}

void CXPanelFormView::EnableButton(int id, bool enable) {
  if (wxWindow* c = panel_->FindWindow(id)) c->Enable(enable);
}

void CXPanelFormView::PlaceLabelled(int labelId, int fieldId, int x, int y, int fieldWidth) {
  Place(labelId, x + 15, y, 100, 20);
  Place(fieldId, x + 115, y, fieldWidth, 20);
}

void CXPanelFormView::AddPropertyLabels(int boxId, std::initializer_list<LabelRow> labels) {
  // The box is made before the labels that lie in it, as wxWidgets asks for siblings of a static
  // box; made later, it could cover them.
  new wxStaticBox(panel_, boxId, "Properties");
  for (const LabelRow& label : labels) new wxStaticText(panel_, label.id, label.text);
}

wxTextCtrl* CXPanelFormView::AddReadOnlyEdit(int id) {
  return new wxTextCtrl(panel_, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
}

void CXPanelFormView::AddDescriptionEdit(int id, std::function<void(const std::wstring&)> onEdit) {
  auto* edit = new wxTextCtrl(panel_, id);
  edit->SetMaxLength(1023);
  // SetValue from code raises this event as well, while ChangeValue does not, so a fill that must
  // not reach `onEdit` uses ChangeValue.
  edit->Bind(wxEVT_TEXT, [edit, onEdit = std::move(onEdit)](wxCommandEvent&) { onEdit(edit->GetValue().ToStdWstring()); });
  description_ = edit;
}

}  // namespace vkt::ui
