// The rename command of every kind that renames items, on the example: an
// item that the customer group Gold customizes is refused with a line that
// names Gold's project, and nothing on disk moves; one in a customer
// project is refused likewise; one nobody customizes moves.
#include <gtest/gtest.h>

#include "client/client.h"
#include "support/example_solution.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

using CustomizedItemRename = vkt_test::ExampleSolutionTest;

TEST_F(CustomizedItemRename, IsRefusedBeforeAnythingMovesAndNamesTheCustomerProject) {
  CXResBase* root = Solution_rootNode(solution);
  const std::wstring folder = dir.file(L"demo");
  const auto before = vkt_test::treeContents(folder);
  struct Case {
    const char* what;
    bool (*rename)(CXResBase*, std::wstring_view, std::wstring_view, std::wstring_view);
    const wchar_t* category;
    const wchar_t* item;
    const wchar_t* says;
  } cases[] = {
      {"a base image item Gold customizes", &ImageCate_renameItem, L"\\Solution\\default\\Common\\image",
       L"image_list", L"Gold\\Common"},
      {"a base melody item Gold customizes", &MelodyCate_renameItem, L"\\Solution\\default\\Common\\melody",
       L"melody_list", L"Gold\\Common"},
      {"an item of the customer project", &MelodyCate_renameItem, L"\\Solution\\Gold\\Common\\melody", L"melody_list",
       L"of the customer project Gold\\Common"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vkt_test::UiMessages messages;
    EXPECT_FALSE(c.rename(root, c.category, c.item, L"RENAMED"));
    ASSERT_EQ(messages.entries.size(), 1u);
    EXPECT_EQ(messages.entries[0].severity, 3u);
    EXPECT_NE(messages.entries[0].text.find(c.says), std::wstring::npos) << plat::toUtf8(messages.entries[0].text);
    EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(folder)), std::vector<std::string>{});
  }

  // Gold customizes no view definition: the VDF item moves with its line.
  vkt_test::UiMessages messages;
  EXPECT_TRUE(VDDCate_renameItem(root, L"\\Solution\\default\\Common\\vdd", L"vdf_list", L"VDF_MAIN"));
  for (const auto& entry : messages.entries) EXPECT_NE(entry.severity, 3u) << plat::toUtf8(entry.text);
  EXPECT_EQ(vkt_test::changedContents(before, vkt_test::treeContents(folder)),
            (std::vector<std::string>{"default/Common/project/VDFs.xml", "default/Common/project/vdd/vdf_list.xml",
                                      "default/Common/project/vdd/VDF_MAIN.xml"}));
}

}  // namespace
