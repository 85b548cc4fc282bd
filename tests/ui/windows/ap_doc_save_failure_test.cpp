// Saves that fail, on a copy of the example whose files cannot be written:
// Ctrl+S in an editor, the save question when its tab closes, and the save
// question when the studio closes each say why, naming the file.
#include <gtest/gtest.h>

#include <string>

#include <wx/textctrl.h>

#include "client/client.h"
#include "media_fixture.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "ui/editors/media/xmedia_form_view.h"
#include "ui/logic/solution_handle.h"

namespace vkt_ui_test {
namespace {

using namespace vkt::ui;

class SaveFailureTest : public MediaTest {
 protected:
  void TearDown() override {
    plat::setWriteFaultForTesting({});
    MediaTest::TearDown();
  }
  // Opens a copy of the example.
  void openDemo() {
    solution = copyDemo(dir);
    english = plat::fromUtf8((demoFolder() / "system/global_Res/lang/ENGLISH.xml").string());
    GetMessageWnd()->ClearText();
    ASSERT_EQ(GetMainFrame()->OpenSolution(solution), 1);
    g_app->EnableSolutionUI();
    ASSERT_TRUE(pumpUntil([] {
      return GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk() &&
             GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
    }));
  }
  static void refuseWrites(const std::wstring& file) {
    plat::setWriteFaultForTesting([file](std::wstring_view path) { return plat::isSamePath(path, file); });
  }

  std::wstring english;
};

// The fault pinned: Ctrl+S and the save question of a closing tab failed
// without a word (the tab just stayed), and a failed save of the solution
// when the studio closed was not told at all and the studio went with the
// changes.
TEST_F(SaveFailureTest, EveryFailedSaveSaysWhyNamingTheFile) {
  openDemo();
  CXMediaDoc* doc = openLogoDescribedAs("Changed logo");
  ASSERT_NE(doc, nullptr);
  const std::wstring list = plat::fromUtf8((demoFolder() / "default/Common/project/image/image_list.xml").string());
  std::string before;
  ASSERT_TRUE(plat::readFile(list, before));
  refuseWrites(list);
  const std::wstring why = L"Write file " + list + L" fail!";

  // Ctrl+S in the editor.
  boxes.clear();
  pressCtrlS(doc);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].text.ToStdWstring().rfind(L"Save " + doc->GetFilename().ToStdWstring() + L" failed!", 0), 0u)
      << boxes[0].text;
  EXPECT_NE(boxes[0].text.ToStdWstring().find(why), std::wstring::npos) << boxes[0].text;
  EXPECT_TRUE(doc->IsModified());

  // The tab closed with Yes to its save question: the tab stays, and says why.
  boxes.clear();
  answer = wxYES;
  EXPECT_FALSE(doc->GetFirstView()->GetFrame()->Close());
  pumpFor(50);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Do you want to save changes to image_list.xml?");
  EXPECT_NE(boxes[1].text.ToStdWstring().find(why), std::wstring::npos) << boxes[1].text;
  ASSERT_EQ(GetAPDocManager()->GetDocumentsVector().size(), 1u);
  std::string after;
  ASSERT_TRUE(plat::readFile(list, after));
  EXPECT_EQ(after, before);

  // The studio closed with Yes to the solution's question: the save of the
  // solution fails on ENGLISH, whose string changed, the box names it and
  // the studio stays.
  doc->Modify(false);
  ASSERT_EQ(LangItem_setStringByLabel(Solution_rootNode(GetSolutionHandle()), L"\\Solution\\system\\global\\lang\\ENGLISH",
                                      L"TXT_LIL_N_OK", L"Fine"),
            VKT_SUCCESS);
  plat::setWriteFaultForTesting({});
  refuseWrites(english);
  Solution_setModified(1);
  boxes.clear();
  EXPECT_FALSE(GetMainFrame()->Close(false));
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Workspace has been modified. Do you want to save worksapce ?");
  EXPECT_EQ(boxes[1].text.ToStdWstring().rfind(L"Save project failed!", 0), 0u) << boxes[1].text;
  EXPECT_NE(boxes[1].text.ToStdWstring().find(L"Write file " + english + L" fail!"), std::wstring::npos)
      << boxes[1].text;
  EXPECT_TRUE(GetMainFrame()->IsShown());
  EXPECT_NE(GetSolutionHandle(), nullptr);

  // Writable again, Ctrl+S says nothing.
  plat::setWriteFaultForTesting({});
  dynamic_cast<wxTextCtrl*>(dynamic_cast<CXMediaFormView*>(doc->GetFirstView())->GetControl(MC_DESC))
      ->SetValue("Changed logo again");
  boxes.clear();
  pressCtrlS(doc);
  EXPECT_TRUE(boxes.empty());
  ASSERT_TRUE(plat::readFile(list, after));
  EXPECT_NE(after.find("Changed logo again"), std::string::npos);
}

}  // namespace
}  // namespace vkt_ui_test
