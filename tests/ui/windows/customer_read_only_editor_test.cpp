// A customer project's editor of an item of a kind it keeps no customize
// files of (Copper > Phone > Third Party > THIRD_TONE over default's), as a
// user works it with the pointer and the keys: it opens read only under a
// line that names the base project's node, a click and typing in its
// Description change nothing, ">>" stays greyed with an option clicked, and
// Ctrl+S has nothing to save; default's own editor of the item still takes
// an edit. A save of the customer node that the model refuses names the
// node, in the box and in the message pane.
#include <gtest/gtest.h>

#include <string>

#include <wx/button.h>
#include <wx/uiaction.h>

#include "customer_group_road.h"
#include "real_input.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/editors/third/xthird_form_view.h"
#include "ui/logic/solution_handle.h"
#include "window_shot.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kCopperTone = L"\\Solution\\Copper\\Phone\\3rd\\THIRD_TONE";
const std::wstring kDefaultTone = L"\\Solution\\default\\Phone\\3rd\\THIRD_TONE";
const std::wstring kToneFile = L"demo/default/Phone/project/3rd/THIRD_TONE.xml";

class CustomerReadOnlyEditorTest : public ExampleStudioTest {
 protected:
  static void clickIn(wxWindow* window) {
    wxGetTopLevelParent(window)->Raise();
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(wxPoint(window->GetClientSize().x / 2, window->GetClientSize().y / 2)));
    pumpFor(30);
    sim.MouseClick();
    pumpFor(150);
  }
  static CXThirdFormView* open(const std::wstring& node) {
    CXThirdFormView* view = OpenItemView<CXThirdFormView>(node);
    pumpFor(200);
    return view;
  }
  // A click on the first row of the Available list.
  static void clickFirstOption(CXThirdFormView* view) {
    CGridList* available = view->GetOptionPanel().GetParts().available;
    wxRect row;
    ASSERT_GT(available->GetItemCount(), 0);
    ASSERT_TRUE(available->GetItemRect(0, row));
    wxUIActionSimulator sim;
    sim.MouseMove(available->ClientToScreen(wxPoint(row.x + row.width / 3, row.y + row.height / 2)));
    pumpFor(30);
    sim.MouseClick();
    pumpFor(200);
  }
};

TEST_F(CustomerReadOnlyEditorTest, ACustomerThirdPartyEditorIsReadOnlyAndNamesWhereToChangeIt) {
  makeCustomerGroup(L"Copper", "Phone");
  ASSERT_TRUE(FindWorkspaceItem(kCopperTone).IsOk());
  const std::string before = dir.read(kToneFile);
  boxes.clear();

  CXThirdFormView* copper = open(kCopperTone);
  ASSERT_NE(copper, nullptr);
  ASSERT_NE(copper->GetReadOnlyLine(), nullptr);
  EXPECT_TRUE(copper->GetReadOnlyLine()->IsShownOnScreen());
  const std::wstring line = copper->GetReadOnlyLine()->GetLabel().ToStdWstring();
  EXPECT_NE(line.find(L"default > Phone > Third Party > THIRD_TONE"), std::wstring::npos) << plat::toUtf8(line);
  {
    // At 900 x 600 the line wraps to the editor's width and shows whole.
    const wxSize was = GetMainFrame()->GetSize();
    GetMainFrame()->SetSize(900, 600);
    pumpFor(300);
    wxStaticText* shownLine = copper->GetReadOnlyLine();
    const wxRect room(wxPoint(0, 0), shownLine->GetParent()->GetClientSize());
    EXPECT_TRUE(room.Contains(shownLine->GetRect())) << shownLine->GetRect().width << " of " << room.width;
    EXPECT_GE(shownLine->GetSize().y, shownLine->GetBestSize().y);
    saveWindowShot("customer-third-party-read-only-900x600.png", wxGetTopLevelParent(shownLine));
    GetMainFrame()->SetSize(was);
    pumpFor(100);
  }
  wxTextCtrl* description = copper->GetDescriptionEdit();
  const wxString shown = description->GetValue();
  EXPECT_FALSE(description->IsEditable());
  clickIn(description);
  wxUIActionSimulator keys;
  keys.Char(WXK_END);
  keys.Text("xyz");
  pumpFor(200);
  EXPECT_EQ(description->GetValue(), shown);
  clickFirstOption(copper);
  EXPECT_FALSE(copper->GetPanel()->FindWindow(CXThirdFormView::IDC_ASSIGN)->IsEnabled());
  EXPECT_FALSE(copper->GetPanel()->FindWindow(CXThirdFormView::IDC_BROWSE)->IsEnabled());
  EXPECT_FALSE(copper->GetDocument()->IsModified());
  clickIn(description);
  keys.Char('s', wxMOD_CONTROL);
  pumpFor(200);
  EXPECT_TRUE(boxes.empty()) << boxes.front().text;

  // default's own editor of the item takes the same typing.
  CXThirdFormView* base = open(kDefaultTone);
  ASSERT_NE(base, nullptr);
  ASSERT_NE(base, copper);
  EXPECT_EQ(base->GetReadOnlyLine(), nullptr);
  clickIn(base->GetDescriptionEdit());
  keys.Char(WXK_END);
  keys.Text("xyz");
  EXPECT_TRUE(pumpUntil([&] { return base->GetDescriptionEdit()->GetValue() == shown + "xyz"; }))
      << base->GetDescriptionEdit()->GetValue();
  EXPECT_TRUE(base->GetDocument()->IsModified());
  base->GetDocument()->DropUnsavedChanges();
  EXPECT_EQ(dir.read(kToneFile), before);
}

// The model refuses the change of a customer node of this kind: the box and
// the message pane name Copper's node, not default's file, and default's
// file stays byte for byte.
TEST_F(CustomerReadOnlyEditorTest, ARefusedSaveOfACustomerNodeNamesTheNodeInTheBoxAndThePane) {
  makeCustomerGroup(L"Copper", "Phone");
  const std::string before = dir.read(kToneFile);
  CXThirdFormView* copper = open(kCopperTone);
  ASSERT_NE(copper, nullptr);
  // What the editor's fields would have sent, put into its document.
  copper->GetDocument()->GetModel().SetDescription(L"changed");
  copper->GetDocument()->Modify(true);
  GetMessageWnd()->ClearText();
  boxes.clear();
  clickIn(copper->GetDescriptionEdit());
  wxUIActionSimulator().Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(pumpUntil([&] { return !boxes.empty(); }));
  const std::wstring said = boxes[0].text.ToStdWstring();
  EXPECT_EQ(said.rfind(L"Save Copper > Phone > Third Party > THIRD_TONE failed!", 0), 0u) << plat::toUtf8(said);
  EXPECT_EQ(said.find(L"THIRD_TONE.xml failed"), std::wstring::npos) << plat::toUtf8(said);
  const std::wstring pane = GetMessageWnd()->GetText();
  EXPECT_NE(pane.find(L"Save Copper > Phone > Third Party > THIRD_TONE failed! Its changes are kept unsaved.\r\n["),
            std::wstring::npos)
      << plat::toUtf8(pane);
  EXPECT_TRUE(copper->GetDocument()->IsModified());
  copper->GetDocument()->DropUnsavedChanges();
  EXPECT_EQ(dir.read(kToneFile), before);
}

}  // namespace
