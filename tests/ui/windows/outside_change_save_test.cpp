// A file another program changed after the open, on a copy of the example:
// the save of an edit asks before it overwrites that change, Ctrl+S in an
// editor on the UI thread and Save Solution's worker alike. No keeps the
// file as the other program left it and the edit in its editor; Yes writes.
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

const std::wstring kChangedQuestion = L" was changed by another program since it was read. Overwrite it?";

// Appends a comment to the file, as another program might; the bytes left.
std::string changeOutside(const std::wstring& file) {
  std::string bytes;
  EXPECT_TRUE(plat::readFile(file, bytes));
  bytes += "<!-- changed by another program -->\r\n";
  EXPECT_TRUE(plat::writeFileAtomic(file, bytes));
  return bytes;
}

std::string contents(const std::wstring& file) {
  std::string bytes;
  EXPECT_TRUE(plat::readFile(file, bytes));
  return bytes;
}

using OutsideChangeSaveTest = MediaTest;

TEST_F(OutsideChangeSaveTest, CtrlSAsksBeforeOverwritingAnotherProgramsChange) {
  openDemo();
  const std::wstring list = plat::fromUtf8((demoFolder() / "default/Common/project/image/image_list.xml").string());
  const std::string outside = changeOutside(list);
  CXMediaDoc* doc = openLogoDescribedAs("Changed logo");
  ASSERT_NE(doc, nullptr);

  // No: the box asks, naming the file; the save then says why it failed.
  boxes.clear();
  answer = wxNO;
  pressCtrlS(doc);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text.ToStdWstring(), list + kChangedQuestion);
  EXPECT_EQ(boxes[0].caption, "Message");
  EXPECT_NE(boxes[1].text.ToStdWstring().find(L"is not overwritten"), std::wstring::npos) << boxes[1].text;
  EXPECT_EQ(contents(list), outside);
  EXPECT_TRUE(doc->IsModified());

  // Save Solution: the document's save asks once (and says its save
  // failed); the solution's save after it takes that No, and fails, said in
  // its own box.
  boxes.clear();
  GetMessageWnd()->ClearText();
  g_app->OnSaveSolution();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text.ToStdWstring(), list + kChangedQuestion);
  EXPECT_NE(boxes[1].text.ToStdWstring().find(L"is not overwritten"), std::wstring::npos) << boxes[1].text;
  EXPECT_TRUE(boxes[2].text.StartsWith("Save project failed!")) << boxes[2].text;
  EXPECT_NE(boxes[2].text.ToStdWstring().find(L"is not overwritten"), std::wstring::npos) << boxes[2].text;
  EXPECT_NE(GetMessageWnd()->GetText().find(L"Save failed!"), std::wstring::npos);
  EXPECT_EQ(contents(list), outside);
  EXPECT_TRUE(doc->IsModified());

  // Yes: written, and the editor saved.
  boxes.clear();
  answer = wxYES;
  pressCtrlS(doc);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.ToStdWstring(), list + kChangedQuestion);
  const std::string saved = contents(list);
  EXPECT_NE(saved.find("Changed logo"), std::string::npos);
  EXPECT_EQ(saved.find("another program"), std::string::npos);
  EXPECT_FALSE(doc->IsModified());
}

// A change no editor holds is saved by Save Solution's worker: its question
// reaches the box on the UI thread through the progress window.
TEST_F(OutsideChangeSaveTest, SaveSolutionAsksFromItsWorker) {
  openDemo();
  const std::wstring english = plat::fromUtf8((demoFolder() / "system/global_Res/lang/ENGLISH.xml").string());
  ASSERT_EQ(LangItem_setStringByLabel(Solution_rootNode(GetSolutionHandle()), L"\\Solution\\system\\global\\lang\\ENGLISH",
                                      L"TXT_LIL_N_OK", L"Fine"),
            VKT_SUCCESS);
  Solution_setModified(1);
  const std::string outside = changeOutside(english);

  for (const int given : {wxNO, wxYES}) {
    SCOPED_TRACE(given == wxYES ? "Yes" : "No");
    boxes.clear();
    answer = given;
    GetMessageWnd()->ClearText();
    g_app->OnSaveSolution();
    // No: the failed save is said in a box after the question.
    ASSERT_EQ(boxes.size(), given == wxNO ? 2u : 1u);
    EXPECT_EQ(boxes[0].text.ToStdWstring(), english + kChangedQuestion);
    const std::wstring pane = GetMessageWnd()->GetText();
    if (given == wxNO) {
      EXPECT_TRUE(boxes[1].text.StartsWith("Save project failed!")) << boxes[1].text;
      EXPECT_NE(boxes[1].text.ToStdWstring().find(L"is not overwritten"), std::wstring::npos) << boxes[1].text;
      EXPECT_NE(pane.find(L"is not overwritten"), std::wstring::npos) << plat::toUtf8(pane);
      EXPECT_NE(pane.find(L"Save failed!"), std::wstring::npos) << plat::toUtf8(pane);
      EXPECT_EQ(contents(english), outside);
      EXPECT_NE(Solution_isModified(), 0);
    } else {
      EXPECT_EQ(pane.find(L"Save failed!"), std::wstring::npos) << plat::toUtf8(pane);
      EXPECT_NE(contents(english).find("<string>Fine</string>"), std::string::npos);
      EXPECT_EQ(Solution_isModified(), 0);
    }
  }
}

}  // namespace
}  // namespace vkt_ui_test
