// The fitting of controls placed by pixel to their texts: a label or button
// given the room of another font grows to its text, and what it then covers
// moves aside, so no two controls of a placement overlap afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "control_test_frame.h"
#include "layout_faults.h"
#include "ui/controls/text_fit.h"

namespace {

using vkt_test::ControlTest;

class PlacedLabelsTest : public ControlTest {};

// The fault: a label or button grown to its text covered its neighbour (the
// image editor's "..." beside the file box lay over the picture, "Zoom:"
// over its list and the "%" after it, stacked buttons over each other).
TEST_F(PlacedLabelsTest, ControlsGrownToTheirTextsNoLongerCoverTheirNeighbours) {
  struct Case {
    const char* placement;
    std::function<void(wxPanel*)> place;  // controls sized for a smaller font
  };
  const Case cases[] = {
      {"a browse button beside a box, a picture right after it",
       [](wxPanel* p) {
         new wxTextCtrl(p, wxID_ANY, "", wxPoint(10, 10), wxSize(150, 20));
         new wxButton(p, wxID_ANY, "...", wxPoint(165, 10), wxSize(20, 20));
         new wxWindow(p, wxID_ANY, wxPoint(190, 12), wxSize(7, 7));
       }},
      {"a label that pushes a list and the label after it",
       [](wxPanel* p) {
         new wxStaticText(p, wxID_ANY, "Zoom level:", wxPoint(10, 10), wxSize(20, 20));
         new wxChoice(p, wxID_ANY, wxPoint(32, 10), wxSize(30, -1));  // as high as the toolkit draws it
         new wxStaticText(p, wxID_ANY, "%", wxPoint(64, 10), wxSize(12, 20));
       }},
      {"buttons stacked closer than their height",
       [](wxPanel* p) {
         new wxButton(p, wxID_ANY, ">>", wxPoint(10, 10), wxSize(40, 20));
         new wxButton(p, wxID_ANY, "<<", wxPoint(10, 34), wxSize(40, 20));
         new wxButton(p, wxID_ANY, "-->", wxPoint(10, 58), wxSize(40, 20));
         new wxTextCtrl(p, wxID_ANY, "", wxPoint(10, 82), wxSize(150, 20));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placement);
    auto* panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(580, 380));
    c.place(panel);
    frame->Show();
    vkt::ui::FitPlacedLabels(panel);
    for (const std::string& fault : vkt_ui_test::layoutFaults(panel)) ADD_FAILURE() << fault;
    panel->Destroy();
  }
}

// A frame keeps what it holds: a panel with a control inside its rectangle
// is no pair to move apart.
TEST_F(PlacedLabelsTest, AControlInsideAFrameStaysWhereItWasPlaced) {
  auto* panel = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxSize(580, 380));
  new wxWindow(panel, wxID_ANY, wxPoint(10, 10), wxSize(300, 200));
  auto* inside = new wxButton(panel, wxID_ANY, "Play", wxPoint(40, 40), wxSize(20, 20));
  frame->Show();
  vkt::ui::FitPlacedLabels(panel);
  EXPECT_EQ(inside->GetPosition().x, 40);
  EXPECT_GE(inside->GetSize().x, vkt::ui::LabelNeed(inside).x);
}

}  // namespace
