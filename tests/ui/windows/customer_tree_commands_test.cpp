// The workspace tree's commands on a customer project's nodes, clicked as a
// user clicks them on a copy of the example: Gold takes its theme and view
// definitions from default. Gold's RS Setting lands in Gold's own files and
// is there after a reopen, default's file byte for byte; F2 on Gold's
// vdf_list is refused in a box that names why, and no file changes.
#include <gtest/gtest.h>

#include <string>

#include "example_edits.h"
#include "grid_clicks.h"
#include "real_input.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "tree_edits.h"
#include "ui/editors/vdd/cate_setting_dlg.h"
#include "ui/logic/solution_handle.h"

namespace customer_tree_commands {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kGoldRs = L"\\Solution\\Gold\\Common\\theme";
const std::wstring kGoldVdf = L"\\Solution\\Gold\\Common\\vdd\\vdf_list";

class CustomerTreeCommandsTest : public ExampleStudioTest {
 protected:
  std::map<std::string, std::string> baseFiles() const {
    std::map<std::string, std::string> files = vkt_test::treeContents(dir.file(L"demo"));
    std::erase_if(files, [](const auto& file) { return !file.first.starts_with("default/"); });
    return files;
  }
};

TEST_F(CustomerTreeCommandsTest, GoldsRsSettingLandsInGoldsOwnFileAndDefaultsStaysByteForByte) {
  const auto base = baseFiles();
  // Right click on Gold > Common > RS, Open..., a path added, OK.
  bool shown = false;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    if (auto* editor = dynamic_cast<CVddCateEditDlgDlg*>(&d)) {
      editor->GetEdit()->SetValue(".\\gold_inc");
      editor->OnOK();
      return static_cast<int>(wxID_OK);
    }
    auto* dlg = dynamic_cast<CSourceCateDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    shown = true;
    return RunModalWith(*dlg, [dlg] {
      ClickGrid(dlg->GetGrid(), -1);
      PressButton(*dlg, "Add Before");
      ClickWithPointer(dlg->GetOKButton());
    });
  });
  ChooseFromTreeMenu(GetWorkspaceWnd()->GetTree(), FindWorkspaceItem(kGoldRs), "Open...");
  CWSFrame::SetDialogRunner({});
  ASSERT_TRUE(shown);
  // Save Solution, as the menu does it.
  wxCommandEvent save(wxEVT_MENU, ID_SAVE_SOLUTION);
  GetMainFrame()->ProcessWindowEvent(save);
  pumpFor(50);
  EXPECT_EQ(vkt_test::changedContents(base, baseFiles()), std::vector<std::string>{});
  EXPECT_NE(dir.read(L"demo/Gold/Common/project/Themes.xml").find("<item>.\\gold_inc</item>"), std::string::npos);
  EXPECT_NE(dir.read(L"demo/Gold/Common/Common.xml").find("<category type=\"theme\">"), std::string::npos);
  reopen();
  std::deque<std::wstring> paths;
  ASSERT_EQ(ThemeCate_getIncPath(Solution_rootNode(GetSolutionHandle()), kGoldRs, paths), VKT_SUCCESS);
  EXPECT_EQ(paths, std::deque<std::wstring>{L".\\gold_inc"});
  EXPECT_EQ(vkt_test::changedContents(base, baseFiles()), std::vector<std::string>{});
}

TEST_F(CustomerTreeCommandsTest, F2OnGoldsVdfListIsRefusedInABoxAndNoFileChanges) {
  const auto before = vkt_test::treeContents(dir.file(L"demo"));
  boxes.clear();
  RenameWithF2(kGoldVdf, "gold_list");
  pumpFor(50);
  ASSERT_FALSE(boxes.empty());
  const std::string said = boxes.back().text.ToStdString();
  EXPECT_NE(said.find("rename an item"), std::string::npos) << said;
  EXPECT_NE(said.find("customer project Gold\\Common"), std::string::npos) << said;
  EXPECT_TRUE(GetWorkspaceWnd()->GetTreeWrapper()->HasNode(kGoldVdf));
  wxCommandEvent save(wxEVT_MENU, ID_SAVE_SOLUTION);
  GetMainFrame()->ProcessWindowEvent(save);
  pumpFor(50);
  EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(dir.file(L"demo"))), std::vector<std::string>{});
}

}  // namespace customer_tree_commands
