// The RS Setting of a theme category, driven as a person drives it on a copy
// of the example: Open... on default > Common > RS, clicks in the grid, Add
// Before / Add After, a value typed into the Value Editor, OK, then Save
// Solution and Close Solution; the category's file on disk holds what was
// entered, and nothing else in the folder changed. Before the grid was
// clicked neither Add button does anything; on an empty list Add After asks
// for a value and then adds nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "example_edits.h"
#include "grid_clicks.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/editors/vdd/cate_setting_dlg.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/ws_popup.h"

namespace rs_setting_road {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kRsCate = L"\\Solution\\default\\Common\\theme";
const std::wstring kVdfCate = L"\\Solution\\system\\global\\vdd";

class RsSettingRoadTest : public ExampleStudioTest {
 protected:
  // Open... on the category node; `drive` works the setting dialog; the
  // Value Editor answers with `typed` (Cancel when empty) each time it opens.
  void openSetting(const std::wstring& cate, const std::function<void(CSourceCateDlg&)>& drive) {
    editors = 0;
    EXPECT_TRUE(RunCategorySetting(
        cate,
        [this] {
          ++editors;
          return typed;
        },
        drive));
  }
  void saveAndClose() {
    g_app->OnSaveSolution();
    pumpFor(20);
    g_app->OnCloseSolution();
    pumpFor(20);
  }
  std::string themes() const { return dir.read(L"demo/default/Common/project/Themes.xml"); }

  wxString typed;
  int editors = 0;
};

TEST_F(RsSettingRoadTest, FirstValueAddedBeforeReachesThemesXmlAtSave) {
  const auto before = vkt_test::treeContents(dir.file(L"demo"));
  typed = "rs_inc1";
  openSetting(kRsCate, [&](CSourceCateDlg& dlg) {
    EXPECT_EQ(dlg.GetTitle(), "RS Setting");
    ASSERT_TRUE(dlg.Lists()[0].empty());
    // Before the first click in the grid neither button does anything.
    PressButton(dlg, "Add Before");
    PressButton(dlg, "Add After");
    EXPECT_EQ(editors, 0);
    EXPECT_FALSE(dlg.GetOKButton()->IsEnabled());
    // A click on the empty grid: Add After opens the Value Editor, but its
    // place lies past the end of the empty list, so nothing is added and OK
    // stays greyed; Add Before gives the first value.
    ClickGrid(dlg.GetGrid(), -1);
    PressButton(dlg, "Add After");
    EXPECT_EQ(editors, 1);
    EXPECT_TRUE(dlg.Lists()[0].empty());
    EXPECT_EQ(dlg.GetGrid()->GetItemCount(), 0);
    EXPECT_FALSE(dlg.GetOKButton()->IsEnabled());
    PressButton(dlg, "Add Before");
    EXPECT_EQ(editors, 2);
    EXPECT_EQ(dlg.Lists()[0], (std::deque<std::wstring>{L"rs_inc1"}));
    EXPECT_EQ(dlg.GetGrid()->GetItemCount(), 1);
    ASSERT_TRUE(dlg.GetOKButton()->IsEnabled());
    PressButton(dlg, "OK");
  });
  EXPECT_EQ(Solution_isModified(), 1);
  saveAndClose();
  const auto after = vkt_test::treeContents(dir.file(L"demo"));
  EXPECT_EQ(vkt_test::changedContents(before, after),
            (std::vector<std::string>{"default/Common/project/Themes.xml"}));
  EXPECT_NE(themes().find("\t<incpath_list>\r\n\t\t<item>rs_inc1</item>\r\n\t</incpath_list>"), std::string::npos)
      << themes();
}

TEST_F(RsSettingRoadTest, ValueAddedAfterAClickedRowIsSavedInItsPlace) {
  typed = "rs_inc1";
  openSetting(kRsCate, [&](CSourceCateDlg& dlg) {
    ClickGrid(dlg.GetGrid(), -1);
    PressButton(dlg, "Add Before");
    PressButton(dlg, "OK");
  });
  // Again: a click on the first row, Add After, Add Before on the same row.
  openSetting(kRsCate, [&](CSourceCateDlg& dlg) {
    ASSERT_EQ(dlg.Lists()[0], (std::deque<std::wstring>{L"rs_inc1"}));
    ClickGrid(dlg.GetGrid(), 0);
    typed = "rs_inc2";
    PressButton(dlg, "Add After");
    typed = "rs_inc0";
    PressButton(dlg, "Add Before");
    EXPECT_EQ(dlg.Lists()[0], (std::deque<std::wstring>{L"rs_inc0", L"rs_inc1", L"rs_inc2"}));
    PressButton(dlg, "OK");
  });
  saveAndClose();
  EXPECT_NE(themes().find("\t<incpath_list>\r\n\t\t<item>rs_inc0</item>\r\n\t\t<item>rs_inc1</item>\r\n"
                          "\t\t<item>rs_inc2</item>\r\n\t</incpath_list>"),
            std::string::npos)
      << themes();
}

TEST_F(RsSettingRoadTest, CancelledSettingWritesNothing) {
  const auto before = vkt_test::treeContents(dir.file(L"demo"));
  typed = "rs_inc1";
  openSetting(kRsCate, [&](CSourceCateDlg& dlg) {
    ClickGrid(dlg.GetGrid(), -1);
    PressButton(dlg, "Add Before");
    EXPECT_EQ(dlg.Lists()[0].size(), 1u);
    PressButton(dlg, "Cancel");
  });
  EXPECT_EQ(Solution_isModified(), 0);
  std::deque<std::wstring> paths;
  ASSERT_EQ(ThemeCate_getIncPath(Solution_rootNode(GetSolutionHandle()), kRsCate, paths), VKT_SUCCESS);
  EXPECT_TRUE(paths.empty());
  saveAndClose();
  EXPECT_TRUE(vkt_test::changedContents(before, vkt_test::treeContents(dir.file(L"demo"))).empty());
}

// Gold's RS Setting (its theme category taken from default) with a pasted
// control character: OK shows a box naming the value and its list and the
// dialog stays open; after Cancel, Save Solution and Close nothing in the
// folder changed.
TEST_F(RsSettingRoadTest, AValueWithAControlCharacterIsRefusedAtOk) {
  const auto before = vkt_test::treeContents(dir.file(L"demo"));
  typed = wxString(
      L"A\x01"
      L"B");
  openSetting(L"\\Solution\\Gold\\Common\\theme", [&](CSourceCateDlg& dlg) {
    ClickGrid(dlg.GetGrid(), -1);
    PressButton(dlg, "Add Before");
    ASSERT_EQ(dlg.Lists()[0], (std::deque<std::wstring>{L"A\x01"
                                                        L"B"}));
    boxes.clear();
    PressButton(dlg, "OK");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.ToStdWstring().find(L"The value \"A\\x01B\" of the include paths cannot be written"),
              std::wstring::npos)
        << boxes[0].text;
    EXPECT_NE(dlg.GetFinishCode(), wxID_OK);
    PressButton(dlg, "Cancel");
  });
  EXPECT_EQ(Solution_isModified(), 0);
  saveAndClose();
  EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(dir.file(L"demo"))), std::vector<std::string>{});
}

}  // namespace rs_setting_road
