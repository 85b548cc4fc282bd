// The layout walk names a control placed smaller than what it shows needs:
// a choice or combo box lower than the toolkit draws it (the melody editor's
// Type box, placed 20 pixels high, showed half its text), a choice narrower
// than its chosen entry (the image editor's Zoom showed "·" for "100") or
// than another of its entries, also while it shows none (the image editor's
// Convert format showed "No c…" at 900 x 600, where the walk's record shows
// no entry in it), a spin control without room for its buttons (the new DRU
// font dialog's), a list too low to pick a row from (the melody editor's
// option lists on a small screen showed their headers alone).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>

#include "control_test_frame.h"
#include "layout_faults.h"

namespace {

using namespace vkt_ui_test;

class PlacedChoiceTest : public vkt_test::ControlTest {};

bool namesFault(const std::vector<std::string>& faults, int id) {
  for (const std::string& f : faults) {
    if (f.find("(id " + std::to_string(id) + ")") != std::string::npos) return true;
  }
  return false;
}

TEST_F(PlacedChoiceTest, AControlSmallerThanWhatItShowsIsAFault) {
  frame->Show();
  auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(580, 380));
  const wxString entries[] = {"Custom Melody", "System"};
  auto* choice = new wxChoice(panel, 101, wxPoint(10, 10), wxDefaultSize, 2, entries);
  choice->SetSelection(0);
  auto* combo = new wxComboBox(panel, 102, wxEmptyString, wxPoint(10, 60), wxDefaultSize, 2, entries);
  const wxString zooms[] = {"Fit to the window", "100"};
  auto* zoom = new wxChoice(panel, 103, wxPoint(10, 110), wxDefaultSize, 2, zooms);
  zoom->SetSelection(1);
  const wxString formats[] = {"No convert", "RGB565_A8"};
  auto* convert = new wxChoice(panel, 106, wxPoint(10, 210), wxDefaultSize, 2, formats);
  auto* spin = new wxSpinCtrl(panel, 104, wxEmptyString, wxPoint(10, 160), wxDefaultSize, wxSP_ARROW_KEYS, 0, 255, 16);
  auto* list = new wxListCtrl(panel, 105, wxPoint(300, 10), wxSize(200, 200), wxLC_REPORT);
  list->AppendColumn("Option", wxLIST_FORMAT_LEFT, 150);
  for (int row = 0; row < 6; ++row) list->InsertItem(row, "OPTION_" + std::to_string(row));
  pumpFor(50);
  const int choiceHigh = choice->GetBestSize().y;
  ASSERT_GT(choiceHigh, 20);
  const int zoomWide = choiceNeed(zoom, zoom->GetStringSelection());
  const int zoomWhole = zoom->GetBestSize().x;
  ASSERT_LT(zoomWide, zoomWhole) << "the chosen entry is not the longer one";
  const int convertWhole = convert->GetBestSize().x;
  const struct {
    const char* control;
    wxWindow* window;
    wxSize cut, whole;
  } cases[] = {
      {"choice too low", choice, {200, 20}, {200, choiceHigh}},
      {"combo box too low", combo, {200, 20}, {200, combo->GetBestSize().y}},
      {"choice narrower than its chosen entry", zoom, {zoomWide - 10, choiceHigh}, {zoomWhole, choiceHigh}},
      {"choice showing its chosen entry whole, narrower than another", zoom, {zoomWide, choiceHigh},
       {zoomWhole, choiceHigh}},
      {"choice showing no entry, narrower than its entries", convert, {convertWhole - 10, choiceHigh},
       {convertWhole, choiceHigh}},
      {"spin control narrower than its buttons", spin, {spin->GetBestSize().x - 20, spin->GetBestSize().y},
       spin->GetBestSize()},
      {"list showing its header alone", list, {200, 30}, {200, kLeastListHeight}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    c.window->SetSize(c.window->GetPosition().x, c.window->GetPosition().y, c.cut.x, c.cut.y);
    EXPECT_TRUE(namesFault(layoutFaults(panel), c.window->GetId()));
    c.window->SetSize(c.window->GetPosition().x, c.window->GetPosition().y, c.whole.x, c.whole.y);
    EXPECT_FALSE(namesFault(layoutFaults(panel), c.window->GetId()));
  }
}

}  // namespace
