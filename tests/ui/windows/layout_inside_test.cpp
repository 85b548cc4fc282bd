// A control outside its window's client area is one no user finds: the
// layout walk names it at the default size, and on a small screen unless the
// window scrolls to it. The melody editor, which ran past the main window's
// right edge, keeps its File button and its Play button (beside "Enable
// Client Mode") in sight; the string editor's Edit Zone, below its list on a
// small screen, comes into sight when its String field takes the keyboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "control_test_frame.h"
#include "layout_faults.h"
#include "real_input.h"
#include "record_rows.h"
#include "ui/editors/lang/xlang_form_view.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/logic/media_editor_logic.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

class LayoutInsideTest : public vkt_test::ControlTest {};

bool namesOutside(const std::vector<std::string>& faults, const std::string& label) {
  for (const std::string& f : faults) {
    if (f.find("\"" + label + "\"") != std::string::npos && f.find("lies outside") != std::string::npos) return true;
  }
  return false;
}

TEST_F(LayoutInsideTest, AControlOutsideItsWindowIsAFaultUnlessTheWindowScrollsToIt) {
  frame->Show();
  auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
  new wxButton(panel, wxID_ANY, "In", wxPoint(10, 10), wxSize(60, 30));
  auto* past = new wxButton(panel, wxID_ANY, "Past", wxPoint(260, 10), wxSize(60, 30));
  pumpFor(50);
  std::vector<std::string> faults = layoutFaults(panel);
  EXPECT_FALSE(namesOutside(faults, "In"));
  EXPECT_TRUE(namesOutside(faults, "Past"));
  past->SetSize(200, 150, 60, 30);
  EXPECT_FALSE(namesOutside(layoutFaults(panel), "Past"));
  past->SetSize(200, 190, 60, 30);  // below the bottom edge
  EXPECT_TRUE(namesOutside(layoutFaults(panel), "Past"));

  // A window that scrolls over 600 x 400 while showing 300 x 200.
  auto* scroller = new wxScrolledWindow(frame, wxID_ANY, wxPoint(0, 210), wxSize(300, 200));
  scroller->SetScrollRate(10, 10);
  scroller->SetVirtualSize(600, 400);
  new wxButton(scroller, wxID_ANY, "Far", wxPoint(500, 300), wxSize(60, 30));
  pumpFor(50);
  EXPECT_TRUE(namesOutside(layoutFaults(scroller, false), "Far"));
  EXPECT_FALSE(namesOutside(layoutFaults(scroller, true), "Far"));
  new wxButton(scroller, wxID_ANY, "Beyond", wxPoint(580, 300), wxSize(60, 30));
  EXPECT_TRUE(namesOutside(layoutFaults(scroller, true), "Beyond"));
}

class MelodyLayoutTest : public ExampleWalkTest {};

// On the default screen the melody fields end inside the window, the File
// "..." button stands whole at their end and Play beside "Enable Client
// Mode".
TEST_F(MelodyLayoutTest, TheFileButtonAndPlayStandInSightBesideTheirFields) {
  setMainSize(kDefaultScreen);
  const WSNodeRecord* item = firstNode(VKT_LEVEL_ITEM, VKT_CATE_MELODY);
  ASSERT_NE(item, nullptr);
  auto* view = OpenItemView<CXMediaFormView>(item->nodePath);
  ASSERT_NE(view, nullptr);
  pumpFor(100);
  wxWindow* frame = view->GetFrame();
  auto shownRect = [&](MediaCtl role) {
    wxWindow* w = view->GetControl(role);
    return wxRect(frame->ScreenToClient(w->GetScreenPosition()), w->GetSize());
  };
  const wxRect visible(wxPoint(0, 0), frame->GetClientSize());
  for (const MediaCtl role : {MC_FILE, MC_BROWSE, MC_DESC, MC_CLIENT, MC_PLAY}) {
    EXPECT_TRUE(visible.Contains(shownRect(role)))
        << describeWindow(view->GetControl(role)) << " at " << rectText(shownRect(role)) << " is not inside "
        << sizeText(visible.GetSize());
  }
  const wxRect file = shownRect(MC_FILE), browse = shownRect(MC_BROWSE);
  EXPECT_GE(browse.x, file.GetRight()) << "the File button is not after its field";
  const wxRect client = shownRect(MC_CLIENT), play = shownRect(MC_PLAY);
  EXPECT_GE(play.x, client.GetRight()) << "Play is not right of \"Enable Client Mode\"";
  EXPECT_LT(play.y, client.GetBottom()) << "Play is not on the line of \"Enable Client Mode\"";
  EXPECT_GT(play.GetBottom(), client.y) << "Play is not on the line of \"Enable Client Mode\"";
  for (const std::string& fault : layoutFaults(frame)) ADD_FAILURE() << fault;
}

// At 900 x 600 the string editor shows its filter and list; its Edit Zone
// lies below, where the page scrolls to. A click on a string and Enter give
// the String field the keyboard, which scrolls it into sight, and what is
// typed there goes into the string (the zone could not be reached: the list
// covered the page, so the wheel scrolled the list, and the page's scroll
// bar showed only while the pointer moved over it).
class StringEditorLayoutTest : public ExampleWalkTest {};

TEST_F(StringEditorLayoutTest, TheEditZoneComesIntoSightOnASmallScreen) {
  setMainSize(kSmallScreen);
  auto* view = OpenItemView<CXLangFormView>(L"\\Solution\\system\\global\\lang\\ENGLISH");
  ASSERT_NE(view, nullptr);
  pumpFor(200);
  wxWindow* frame = view->GetFrame();
  wxTextCtrl* field = view->GetStringEdit();
  auto inSight = [&] {
    const wxRect at(frame->ScreenToClient(field->GetScreenPosition()), field->GetSize());
    return wxRect(frame->GetClientSize()).Contains(at);
  };
  ASSERT_FALSE(inSight()) << "the zone fits: the road below proves nothing at this size";

  CDeltaTreeList* list = view->GetList(CXLangFormView::LIST_FIRST);
  wxDataViewCtrl* rows = list->GetTreeCtrl()->GetDataView();
  const wxRect row = LaidOutRowRect(rows, wxDataViewItem(list->FindItem("TXT_LIL_N_HELLO", true).GetID()));
  ASSERT_FALSE(row.IsEmpty());
  GetMainFrame()->Raise();
  pumpFor(100);
  wxUIActionSimulator sim;
  sim.MouseMove(rows->GetMainWindow()->ClientToScreen(wxPoint(row.x + row.width / 3, row.y + row.height / 2)));
  pumpFor(30);
  sim.MouseClick();
  ASSERT_TRUE(pumpUntil([&] { return view->GetCurrentId() == L"TXT_LIL_N_HELLO"; }, 3000));
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(pumpUntil([&] { return wxWindow::FindFocus() == field; }, 3000));
  EXPECT_TRUE(pumpUntil(inSight, 3000)) << "the String field stays out of sight";
  sim.Text("Hi there");
  sim.Char(WXK_RETURN);
  pumpUntil([&] { return field->GetValue() == "Hi there"; }, 5000);
  EXPECT_EQ(field->GetValue(), "Hi there");
  LangDocRecord record;
  ASSERT_TRUE(view->Doc().GetRecord(L"TXT_LIL_N_HELLO", record));
  EXPECT_EQ(LangReadable(record.baseString), L"Hi there");
  EXPECT_TRUE(view->GetDocument()->IsModified());
}

}  // namespace
