// The studio on a copy of the example with a damaged category file, as a
// user meets it after a bad merge: the open goes on, the message pane names
// the file, and Save All (the save worker behind the progress window)
// leaves the damaged file and the line that names it as they were.
#include <gtest/gtest.h>

#include <string>

#include "platform/fs.h"
#include "platform/text.h"
#include "studio_fixture.h"

namespace {

using namespace vkt_ui_test;

std::string swapped(std::string text, const std::string& from, const std::string& to) {
  for (const std::string& tag : {"<" + from + ">", "</" + from + ">"}) {
    const std::size_t at = text.find(tag);
    EXPECT_NE(at, std::string::npos) << tag;
    if (at != std::string::npos) text.replace(at, tag.size(), tag[1] == '/' ? "</" + to + ">" : "<" + to + ">");
  }
  return text;
}

TEST_F(StudioTest, ADamagedCategoryFileIsNamedInThePaneAndSaveAllKeepsItsBytes) {
  struct Case {
    const char* name;
    const wchar_t* file;  // below the copy's folder
    const char* root;     // its own root element
    const char* foreign;  // the root of another kind it gets
  };
  const Case cases[] = {
      {"customize image category with the melody root", L"Gold/Common/project/Images.xml", "ximage_cate",
       "xmelody_cate"},
      {"customize melody category with the image root", L"Gold/Common/project/Melodies.xml", "xmelody_cate",
       "ximage_cate"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::removeTree(dir.file(L"demo"));
    solution = copyDemo(dir);
    const std::wstring demo = dir.file(L"demo");
    const std::wstring file = demo + L"/" + c.file;
    const std::wstring project = demo + L"/Gold/Common/Common.xml";
    std::string bytes, projectBytes;
    ASSERT_TRUE(plat::readFile(file, bytes));
    bytes = swapped(bytes, c.root, c.foreign);
    ASSERT_TRUE(plat::writeFileAtomic(file, bytes));
    ASSERT_TRUE(plat::readFile(project, projectBytes));

    GetMessageWnd()->ClearText();
    ASSERT_EQ(GetMainFrame()->OpenSolution(solution), 1);
    g_app->EnableSolutionUI();
    ASSERT_TRUE(pumpUntil([] {
      return GetWorkspaceWnd()->GetTree()->GetRootItem().IsOk() &&
             GetMessageWnd()->GetText().find(L"Load finished.\r\n") != std::wstring::npos;
    })) << plat::toUtf8(GetMessageWnd()->GetText());
    const std::wstring pane = GetMessageWnd()->GetText();
    EXPECT_NE(pane.find(plat::toNativeSeparators(file)), std::wstring::npos) << plat::toUtf8(pane);
    EXPECT_NE(pane.find(plat::fromUtf8(std::string("<") + c.foreign + ">")), std::wstring::npos)
        << plat::toUtf8(pane);

    Solution_setModified(1);
    g_app->OnSaveSolution();
    EXPECT_EQ(Solution_isModified(), 0);
    std::string after;
    ASSERT_TRUE(plat::readFile(file, after));
    EXPECT_TRUE(after == bytes);
    ASSERT_TRUE(plat::readFile(project, after));
    EXPECT_TRUE(after == projectBytes);
    g_app->OnCloseSolution();
    pumpFor(20);
  }
}

}  // namespace
