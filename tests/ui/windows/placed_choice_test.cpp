// The layout walk names a choice or a combo box lower than the toolkit draws
// it: its text shows cut (the melody editor's Type box, placed 20 pixels
// high, showed half its text).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/panel.h>

#include "control_test_frame.h"
#include "layout_faults.h"

namespace {

using namespace vkt_ui_test;

class PlacedChoiceTest : public vkt_test::ControlTest {};

bool namesCut(const std::vector<std::string>& faults, int id) {
  for (const std::string& f : faults) {
    if (f.find("(id " + std::to_string(id) + ")") != std::string::npos && f.find("its text needs") != std::string::npos)
      return true;
  }
  return false;
}

TEST_F(PlacedChoiceTest, AChoiceOrComboLowerThanTheToolkitDrawsItIsAFault) {
  frame->Show();
  auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
  const wxString entries[] = {"Custom Melody", "System"};
  auto* choice = new wxChoice(panel, 101, wxPoint(10, 10), wxDefaultSize, 2, entries);
  auto* combo = new wxComboBox(panel, 102, wxEmptyString, wxPoint(10, 100), wxDefaultSize, 2, entries);
  choice->SetSelection(0);
  pumpFor(50);
  const struct {
    const char* control;
    wxWindow* window;
  } controls[] = {{"choice", choice}, {"combo", combo}};
  for (const auto& c : controls) {
    SCOPED_TRACE(c.control);
    const int need = c.window->GetBestSize().y;
    ASSERT_GT(need, 20);
    c.window->SetSize(c.window->GetPosition().x, c.window->GetPosition().y, 200, 20);
    EXPECT_TRUE(namesCut(layoutFaults(panel), c.window->GetId()));
    c.window->SetSize(c.window->GetPosition().x, c.window->GetPosition().y, 200, need);
    EXPECT_FALSE(namesCut(layoutFaults(panel), c.window->GetId()));
  }
}

}  // namespace
