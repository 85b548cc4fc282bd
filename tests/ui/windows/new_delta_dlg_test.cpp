// File > "New Delta Project..." on a copy of the example: the name is
// checked in the dialog, the model writes the delta project beside the base
// project's folder and the studio opens that file.
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "platform/fs.h"
#include "platform/text.h"
#include "ui/logic/commands.h"
#include "ui/shell/new_delta_dlg.h"
#include "studio_fixture.h"

namespace {

using namespace vkt::ui;
using namespace vkt_ui_test;

class NewDeltaDlgTest : public StudioTest {
 protected:
  void TearDown() override {
    CWSFrame::SetDialogRunner({});
    StudioTest::TearDown();
  }
};

TEST_F(NewDeltaDlgTest, ARefusedNameKeepsTheDialogAndAGoodOneOpensTheNewProject) {
  openDemo();
  std::wstring shownBase;
  std::vector<wxString> afterEach;
  CWSFrame::SetDialogRunner([&](wxDialog& d) {
    auto* dlg = dynamic_cast<CVKTNewDeltaPrjDlg*>(&d);
    EXPECT_NE(dlg, nullptr);
    if (dlg == nullptr) return static_cast<int>(wxID_CANCEL);
    shownBase = dlg->GetBaseEdit()->GetValue().ToStdWstring();
    for (const char* typed : {" Global ", "a b", "Cust1"}) {
      dlg->GetNameEdit()->ChangeValue(typed);
      dlg->OnBnClickedButtonNew();
      afterEach.push_back(boxes.empty() ? wxString() : boxes.back().text);
      if (dlg->GetFinishCode() == wxID_OK) break;
    }
    return dlg->GetFinishCode();
  });
  wxCommandEvent command(wxEVT_MENU, ID_NEW_DELTA_PROJECT);
  GetMainFrame()->GetEventHandler()->ProcessEvent(command);
  const std::wstring demo = solution.substr(0, solution.find_last_of(L'/'));
  EXPECT_EQ(shownBase, demo + L"/system/global/global.xml");
  ASSERT_EQ(afterEach.size(), 3u);
  EXPECT_EQ(afterEach[0], "Same name as BASE project!");
  EXPECT_EQ(afterEach[1], "Project name only contains [A-Z, a-z, 0-9, '_'].");
  ASSERT_FALSE(boxes.empty());
  const std::wstring file = demo + L"/system/Cust1/Cust1.xml";
  EXPECT_TRUE(plat::isRegularFile(file));
  bool success = false;
  for (const Box& b : boxes) success = success || b.text == "Delta project creat successful!";
  EXPECT_TRUE(success);
  // The studio opens the new file as its solution. The model reads only
  // solution files so far: its refusal names the new project's file.
  EXPECT_TRUE(pumpUntil([&] { return GetMessageWnd()->GetText().find(file) != std::wstring::npos; }, 10000));
  pumpFor(50);
}

}  // namespace
