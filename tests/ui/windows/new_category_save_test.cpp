// default > Common > Add Resource Category > String Table on a copy of the
// example, run as a user runs it: the category goes to default's Common and
// to Gold's over it, or to neither. Save Solution writes the base project's
// line first: while default's Common.xml cannot be written no file of Gold's
// is, the box and the pane name what was not written, and Close Solution's
// No takes the category back from both; the solution opens again without a
// missing base and the category can be added and saved. A refused add
// writes nothing and shows no node.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "customer_group_road.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "support/solution_dir.h"
#include "ui/logic/commands.h"
#include "ui/logic/solution_handle.h"

namespace new_category_save {

using namespace vkt::ui;
using namespace vkt_ui_test;
namespace fs = std::filesystem;

using FileBytes = std::map<std::string, std::string>;

const std::wstring kCommon = L"\\Solution\\default\\Common";
const std::wstring kDefaultLang = kCommon + L"\\lang";
const std::wstring kGoldLang = L"\\Solution\\Gold\\Common\\lang";

class NewCategorySaveTest : public ExampleStudioTest {
 protected:
  void TearDown() override {
    if (g_app != nullptr) plat::setWriteFaultForTesting({});
    ExampleStudioTest::TearDown();
  }
  fs::path demo() const { return fs::path(plat::toUtf8(solution)).parent_path(); }
  std::wstring fileOf(const char* relative) const { return plat::fromUtf8((demo() / relative).string()); }
  FileBytes files() const { return vkt_test::treeContents(plat::fromUtf8(demo().string())); }
  static std::vector<std::string> changed(const FileBytes& before, const FileBytes& after) {
    std::vector<std::string> out = vkt_test::changedContents(before, after);
    std::sort(out.begin(), out.end());
    return out;
  }
  static void menu(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(GetMainFrame());
    GetMainFrame()->ProcessWindowEvent(command);
    pumpFor(20);
  }
  static bool shows(const std::wstring& node) { return FindWorkspaceItem(node).IsOk(); }
};

// The fault pinned: the failed save wrote Gold's Common.xml with the new
// line and rewrote its string tables, said so only in the pane, and No took
// nothing back; the next open found no base for Gold's string category.
TEST_F(NewCategorySaveTest, AFailedBaseSaveWritesNoCustomerFileAndNoTakesTheCategoryBack) {
  const FileBytes before = files();
  addCategoryFromMenu(kCommon, "String Table");
  ASSERT_TRUE(shows(kDefaultLang));
  ASSERT_TRUE(shows(kGoldLang));
  const FileBytes added = files();

  // default's Common.xml cannot be written (its folder made read-only).
  const std::wstring common = fileOf("default/Common/Common.xml");
  plat::setWriteFaultForTesting([common](std::wstring_view path) { return plat::isSamePath(path, common); });
  boxes.clear();
  GetMessageWnd()->ClearText();
  menu(ID_SAVE_SOLUTION);
  plat::setWriteFaultForTesting({});
  EXPECT_EQ(changed(added, files()), std::vector<std::string>{});
  const std::wstring failed = L"Write file " + common + L" fail!";
  const std::wstring notWritten = L"Its new category " + kGoldLang + L" is not written";
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.StartsWith("Save project failed!")) << boxes[0].text;
  for (const std::wstring& said : {failed, notWritten}) {
    EXPECT_TRUE(boxes[0].text.Contains(wxString(said))) << boxes[0].text;
    EXPECT_NE(GetMessageWnd()->GetText().find(said), std::wstring::npos) << plat::toUtf8(GetMessageWnd()->GetText());
  }

  // Close Solution > No: both projects' files as before the add.
  answer = wxNO;
  menu(ID_CLOSE_SOLUTION);
  ASSERT_TRUE(pumpUntil([] { return GetSolutionHandle() == nullptr; }));
  EXPECT_EQ(changed(before, files()), std::vector<std::string>{});

  openSolution();
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"No base"), std::wstring::npos)
      << plat::toUtf8(GetMessageWnd()->GetText());
  EXPECT_FALSE(shows(kDefaultLang));
  EXPECT_FALSE(shows(kGoldLang));

  // Added again and saved with the file writable, it opens again in both.
  boxes.clear();
  addCategoryFromMenu(kCommon, "String Table");
  ASSERT_TRUE(shows(kGoldLang));
  menu(ID_SAVE_SOLUTION);
  for (const Box& box : boxes) ADD_FAILURE() << box.text;
  reopen();
  EXPECT_EQ(GetMessageWnd()->GetText().find(L"rror"), std::wstring::npos) << plat::toUtf8(GetMessageWnd()->GetText());
  EXPECT_TRUE(shows(kDefaultLang));
  EXPECT_TRUE(shows(kGoldLang));
}

// A stray file where Gold's string category would write one keeps it from
// being made: default's, made first, goes again, so nothing is written and
// no node shows. Once the file is gone the category is offered and added.
TEST_F(NewCategorySaveTest, ARefusedAddWritesNothingAndAddsNoNode) {
  const char* const strays[] = {"Gold/Common/project/Languages.xml", "Gold/Common/project/lang/ENGLISH.xml"};
  for (const char* stray : strays) {
    SCOPED_TRACE(stray);
    if (stray != strays[0]) openFreshCopy();
    const std::wstring file = fileOf(stray);
    ASSERT_TRUE(plat::createDirectories(plat::fromUtf8(fs::path(plat::toUtf8(file)).parent_path().string())));
    ASSERT_TRUE(plat::writeFileAtomic(file, "stray"));
    const FileBytes before = files();
    boxes.clear();
    addCategoryFromMenu(kCommon, "String Table");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.StartsWith("Add resource category fail! Nothing was changed.")) << boxes[0].text;
    EXPECT_TRUE(boxes[0].text.Contains(wxString(file))) << boxes[0].text;
    EXPECT_EQ(changed(before, files()), std::vector<std::string>{});
    EXPECT_FALSE(shows(kDefaultLang));
    EXPECT_FALSE(shows(kGoldLang));
    EXPECT_EQ(Solution_isModified(), 0);

    ASSERT_TRUE(plat::removeFile(file));
    boxes.clear();
    addCategoryFromMenu(kCommon, "String Table");
    for (const Box& box : boxes) ADD_FAILURE() << box.text;
    EXPECT_TRUE(shows(kDefaultLang));
    EXPECT_TRUE(shows(kGoldLang));
  }
}

}  // namespace new_category_save
