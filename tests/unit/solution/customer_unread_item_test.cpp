// A customer category one of whose item customize files did not load (cut
// in half): what that file customizes is not known, so the category takes
// no change of its own, and whatever saves the category keeps the line
// that names the file.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "client/client.h"
#include "support/customer_gate.h"

namespace customer_unread_item_test {

using vkt_test::gate::Walk;

class UnreadItem : public Walk {
 protected:
  void SetUp() override {
    Walk::SetUp();
    freshCopy();
    reopen();
  }
  void cutInHalf(const std::wstring& relative) {
    std::string bytes;
    ASSERT_TRUE(plat::readFile(at(relative), bytes));
    ASSERT_TRUE(plat::writeFileAtomic(at(relative), bytes.substr(0, bytes.size() / 2)));
  }
  std::string read(const std::wstring& relative) {
    std::string bytes;
    plat::readFile(at(relative), bytes);
    return bytes;
  }
  void write(const std::wstring& relative, const std::string& bytes) {
    ASSERT_TRUE(plat::writeFileAtomic(at(relative), bytes));
  }
};

// The RS and VDF Setting of Silver's category (made by Add AP) whose item
// customize file did not load: each of the three lists refused naming that
// file; the category's save and Save Solution change no byte, and the
// file is still listed after a reopen.
TEST_F(UnreadItem, TheCategorySettingIsRefusedNamingTheFile) {
  using Setter = VKT_RESULT (*)(CXResBase*, std::wstring_view, const std::deque<std::wstring>&);
  struct Case {
    const char* name;
    bool theme;
    Setter set;
  } cases[] = {
      {"theme include paths", true, &ThemeCate_setIncPath},  {"theme include files", true, &ThemeCate_setIncFile},
      {"theme compiler options", true, &ThemeCate_setClOpt}, {"vdd include paths", false, &VDDCate_setIncPath},
      {"vdd include files", false, &VDDCate_setIncFile},     {"vdd compiler options", false, &VDDCate_setClOpt},
  };
  addSilver();
  Solution_close(&solution);
  const std::wstring themeItem = L"Silver/Common/project/theme/rs_list.xml";
  const std::wstring vddItem = L"Silver/Common/project/vdd/vdf_list.xml";
  cutInHalf(themeItem);
  cutInHalf(vddItem);
  reopen();
  const auto before = files();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring category = c.theme ? L"\\Solution\\Silver\\Common\\theme" : L"\\Solution\\Silver\\Common\\vdd";
    {
      vkt_test::UiMessages messages;
      EXPECT_TRUE(VKT_FAILED(c.set(rootNode(), category, {L".\\silver_inc"})));
      ASSERT_FALSE(messages.lines.empty());
      const std::wstring& line = messages.lines.back();
      EXPECT_NE(line.find(plat::toNativeSeparators(at(c.theme ? themeItem : vddItem))), std::wstring::npos)
          << plat::toUtf8(line);
      EXPECT_NE(line.find(L"did not load"), std::wstring::npos) << plat::toUtf8(line);
    }
    EXPECT_FALSE(VKT_FAILED((c.theme ? ThemeCate_save : VDDCate_save)(rootNode(), category)));
  }
  Solution_saveAll(solution);
  EXPECT_EQ(vkt_test::changedContents(before, files()), std::vector<std::string>{});
}

// Silver's VDF category with two items, one whose customize file did not
// load: the other item's delete saves the category, whose file still names
// the unread item's file; after a repair of that file and a reopen its
// customization is back.
TEST_F(UnreadItem, ACategorySaveKeepsTheLineOfAnItemThatDidNotLoad) {
  Solution_close(&solution);
  std::string two = read(L"default/Common/project/vdd/vdf_list.xml");
  two.replace(two.find("VDD_DEMO_MAIN"), 13, "VDD_DEMO_TWO");
  write(L"default/Common/project/vdd/vdf_list_two.xml", two);
  std::string list = read(L"default/Common/project/VDFs.xml");
  const std::string line = "\t\t<item>vdf_list</item>\r\n";
  ASSERT_NE(list.find(line), std::string::npos);
  list.insert(list.find(line) + line.size(), "\t\t<item>vdf_list_two</item>\r\n");
  write(L"default/Common/project/VDFs.xml", list);
  reopen();
  addSilver();
  Solution_close(&solution);
  const std::wstring damaged = L"Silver/Common/project/vdd/vdf_list.xml";
  const std::string whole = read(damaged);
  cutInHalf(damaged);
  reopen();
  ASSERT_TRUE(VDDCate_deleteItem(rootNode(), L"\\Solution\\Silver\\Common\\vdd\\vdf_list_two"));
  ASSERT_EQ(Solution_saveAll(solution), VKT_SUCCESS);
  const std::string silver = read(L"Silver/Common/project/VDFs.xml");
  EXPECT_NE(silver.find("<item>vdf_list</item>"), std::string::npos) << silver;
  EXPECT_EQ(silver.find("<item>vdf_list_two</item>"), std::string::npos) << silver;
  Solution_close(&solution);
  write(damaged, whole);
  reopen();
  EXPECT_TRUE(rootNode()->FindNode(L"\\Solution\\Silver\\Common\\vdd\\vdf_list")->HasDeltaFile());
  EXPECT_FALSE(rootNode()->FindNode(L"\\Solution\\Silver\\Common\\vdd\\vdf_list_two")->HasDeltaFile());
}

}  // namespace customer_unread_item_test
