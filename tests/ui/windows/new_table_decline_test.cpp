// String Table > New FRENCH on a copy of the example, then Close Solution and
// No to saving: the new table's file is written when the table is made, so
// the string category's file names it from then on; nothing is left in the
// folder that no file lists, and the solution opens again with FRENCH.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/combobox.h>

#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/editors/lang/vkt_new_lang_dlg.h"
#include "ui/logic/commands.h"
#include "ui/logic/ws_popup.h"

namespace new_table_decline {

using namespace vkt::ui;
using namespace vkt_ui_test;

const std::wstring kGlobalLang = L"\\Solution\\system\\global\\lang";

class NewTableDeclineTest : public ExampleStudioTest {};

TEST_F(NewTableDeclineTest, ANewTableStaysListedWhenTheSaveIsDeclined) {
  const std::wstring folder = dir.file(L"demo");
  const auto before = vkt_test::treeContents(folder);

  // New... on the string-table category, the language typed, OK.
  const wxTreeItemId lang = FindWorkspaceItem(kGlobalLang);
  ASSERT_TRUE(lang.IsOk());
  GetWorkspaceWnd()->GetTree()->SelectItem(lang);
  CWSFrame::SetDialogRunner([](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTNewLangDlg*>(&d);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    dlg->Prepare();
    auto* combo = dynamic_cast<wxComboBox*>(dlg->FindWindow(CVKTNewLangDlg::IDC_LANGUAGE_ID));
    EXPECT_NE(combo, nullptr);
    if (combo != nullptr) combo->SetValue("FRENCH");
    dlg->OnOK();
    return dlg->GetEndCode();
  });
  GetWorkspaceWnd()->OnTreeCommand(WSCMD_NEW);
  CWSFrame::SetDialogRunner({});
  pumpFor(20);
  ASSERT_NE(OpenDocOf(kGlobalLang + L"\\FRENCH"), nullptr);

  // File > Close Solution, No.
  answer = wxNO;
  wxCommandEvent close(wxEVT_MENU, ID_CLOSE_SOLUTION);
  close.SetEventObject(GetMainFrame());
  GetMainFrame()->ProcessWindowEvent(close);
  pumpFor(20);
  ASSERT_EQ(GetSolutionHandle(), nullptr);

  const auto after = vkt_test::treeContents(folder);
  EXPECT_EQ(vkt_test::changedContents(before, after),
            (std::vector<std::string>{"system/global_Res/lang.xml", "system/global_Res/lang/FRENCH.xml"}));
  // The category file changed by the one line that lists the new table.
  std::string listed = before.at("system/global_Res/lang.xml");
  const std::string chinese = "\t\t<item type=\"common\" native=\"false\">CHINESE</item>\n";
  ASSERT_NE(listed.find(chinese), std::string::npos);
  listed.insert(listed.find(chinese) + chinese.size(), "\t\t<item type=\"common\" native=\"false\">FRENCH</item>\n");
  EXPECT_EQ(after.at("system/global_Res/lang.xml"), listed);

  // Opened again, the solution shows the table and says nothing is wrong.
  GetMessageWnd()->ClearText();
  openSolution();
  EXPECT_TRUE(FindWorkspaceItem(kGlobalLang + L"\\FRENCH").IsOk());
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"rror"), std::wstring::npos) << GetMessageWnd()->GetText();
}

}  // namespace new_table_decline
