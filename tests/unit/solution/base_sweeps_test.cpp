// What the base project's tree roads ask of the model below the window,
// where they sweep into its customer groups (the window's walk takes the
// roads themselves):
//  - a base item renamed shows under its new name at once in a customer
//    category of its own file that shows that item (its customer item was
//    deleted), and after Save Solution and a reopen;
//  - the check the tree runs on each customer node a delete would sweep
//    before anything goes refuses, naming the file, where a customize file
//    of that node (or of an item below a category) did not load, and lets
//    every other node and every base node go, changing nothing either way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/client.h"
#include "support/customer_gate.h"
#include "support/ui_messages.h"

namespace base_sweeps_test {

using vkt_test::gate::Walk;

// ----- a base item's rename ----------------------------------------------------------------------------

struct Renamed {
  const char* kind;
  const wchar_t* category;  // below a project
  const wchar_t* item;
  bool (*rename)(CXResBase* root, std::wstring_view path, std::wstring_view oldName, std::wstring_view newName);
  bool (*deleteItem)(CXResBase* root, std::wstring_view itemPath);
};
const Renamed kRenamed[] = {
    {"theme", L"theme", L"rs_list", &ThemeCate_renameItem, &ThemeCate_deleteItem},
    {"image", L"image", L"image_list", &ImageCate_renameItem, &ImageCate_deleteItem},
};

class BaseItemRename : public Walk, public ::testing::WithParamInterface<Renamed> {
 protected:
  std::wstring category(const wchar_t* group) const {
    return std::wstring(L"\\Solution\\") + group + L"\\Common\\" + GetParam().category;
  }
  // Silver's category shows default's renamed item, under its new name
  // only, from the base's file.
  void expectSilverShowsTheRenamedItem() {
    const CXResBase* base = rootNode()->FindNode(category(L"default") + L"\\WALKED");
    const CXResBase* shown = rootNode()->FindNode(category(L"Silver") + L"\\WALKED");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(shown, nullptr) << "Silver shows no WALKED";
    EXPECT_FALSE(shown->HasDeltaFile());
    EXPECT_EQ(shown->GetFilePath(Side::Base), base->GetFilePath(Side::Base));
    EXPECT_EQ(rootNode()->FindNode(category(L"Silver") + L"\\" + GetParam().item), nullptr);
  }
};

TEST_P(BaseItemRename, ShowsInTheCustomerCategoryThatShowsTheBaseItem) {
  // Silver alone over default (Gold customizes the image item, which keeps
  // its name); Silver's customer item deleted: its category, of its own
  // file, shows the base's item.
  freshCopy();
  withoutCustomers();
  reopen();
  addSilver();
  const std::wstring silverItem = category(L"Silver") + L"\\" + GetParam().item;
  ASSERT_TRUE(GetParam().deleteItem(rootNode(), silverItem));
  saveAllAndReopen();
  const CXResBase* silver = rootNode()->FindNode(category(L"Silver"));
  ASSERT_TRUE(silver != nullptr && silver->HasDeltaFile());
  ASSERT_TRUE(rootNode()->FindNode(silverItem) != nullptr && !rootNode()->FindNode(silverItem)->HasDeltaFile());

  ASSERT_TRUE(GetParam().rename(rootNode(), category(L"default"), GetParam().item, L"WALKED"));
  expectSilverShowsTheRenamedItem();
  saveAllAndReopen();
  expectSilverShowsTheRenamedItem();
}

INSTANTIATE_TEST_SUITE_P(Kinds, BaseItemRename, ::testing::ValuesIn(kRenamed),
                         [](const ::testing::TestParamInfo<Renamed>& info) { return std::string(info.param.kind); });

// ----- the check before a sweeping delete ----------------------------------------------------------------

class SweepCheck : public Walk {};

TEST_F(SweepCheck, RefusesOverACustomizeFileThatDidNotLoadAndChangesNothing) {
  const std::wstring silver = L"\\Solution\\Silver\\Common\\theme";
  struct Case {
    const char* claim;
    const wchar_t* cut;  // Silver's customize file cut in half, below the copy; null: none
    std::wstring node;
    bool refused;
  } const cases[] = {
      {"a category whose file did not load", L"Silver/Common/project/Themes.xml", silver, true},
      {"a category whose item's file did not load", L"Silver/Common/project/theme/rs_list.xml", silver, true},
      {"an item whose file did not load", L"Silver/Common/project/theme/rs_list.xml", silver + L"\\rs_list", true},
      {"a category of files that loaded", nullptr, silver, false},
      {"another category of the project", L"Silver/Common/project/theme/rs_list.xml",
       L"\\Solution\\Silver\\Common\\vdd", false},
      {"the base's category", L"Silver/Common/project/Themes.xml", L"\\Solution\\default\\Common\\theme", false},
      {"a path no node has", nullptr, silver + L"\\no_such_item", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claim);
    freshCopy();
    reopen();
    addSilver();
    if (c.cut != nullptr) {
      Solution_close(&solution);
      std::string text;
      ASSERT_TRUE(plat::readFile(at(c.cut), text));
      ASSERT_TRUE(plat::writeFileAtomic(at(c.cut), text.substr(0, text.size() / 2)));
      reopen();
    }
    const auto before = files();
    std::vector<std::wstring> errors;
    VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
    {
      vkt_test::UiMessages messages;
      answer = Node_refuseDeleteOverUnread(rootNode(), c.node);
      for (const auto& entry : messages.entries)
        if (entry.text.find(L"[Error]") != std::wstring::npos) errors.push_back(entry.text);
    }
    ASSERT_NE(rootNode()->FindNode(silver), nullptr);
    EXPECT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
    EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
    if (!c.refused) {
      EXPECT_EQ(answer, VKT_SUCCESS);
      EXPECT_EQ(errors, std::vector<std::wstring>{});
      continue;
    }
    EXPECT_TRUE(VKT_FAILED(answer));
    ASSERT_EQ(errors.size(), 1u);
    for (const std::wstring& part : {plat::toNativeSeparators(at(c.cut)), std::wstring(L"Silver\\Common"),
                                     std::wstring(L"did not load"), std::wstring(L"Nothing was changed")})
      EXPECT_NE(errors[0].find(part), std::wstring::npos) << plat::toUtf8(part) << " in " << plat::toUtf8(errors[0]);
  }
}

}  // namespace base_sweeps_test
