#include "ui/editors/ed_panel_view.h"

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
  new wxStaticBox(panel_, boxId, "Properties");
  for (const LabelRow& label : labels) new wxStaticText(panel_, label.id, label.text);
}

wxTextCtrl* CXPanelFormView::AddReadOnlyEdit(int id) {
  return new wxTextCtrl(panel_, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
}

void CXPanelFormView::AddDescriptionEdit(int id, std::function<void(const std::wstring&)> onEdit) {
  auto* edit = new wxTextCtrl(panel_, id);
  edit->SetMaxLength(1023);
  edit->Bind(wxEVT_TEXT, [edit, onEdit = std::move(onEdit)](wxCommandEvent&) { onEdit(edit->GetValue().ToStdWstring()); });
  description_ = edit;
}

}  // namespace vkt::ui
