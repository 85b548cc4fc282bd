// Resource groups: the load order of their projects, saving back without
// rewriting unchanged files, customer (delta) groups and broken files.
#include <gtest/gtest.h>

#include "model/solution/xresgroup.h"
#include "project_test_support.h"

namespace {

using prj_test::category;
using prj_test::groupFile;
using prj_test::projectFile;
using prj_test::ProjectText;

// Loads groups from XML written into a temporary solution folder, then checks the order and roles
// of their projects, what a save writes, and how a bad file is refused. writeProject supplies the
// project files and fx.loadGroup builds the tree under a root. prj_test::Capture records messages
// and written files, so where a test opens it decides which steps it counts. Two tests load what
// they saved into a second root, to show that the text on disk carries the same content as the
// tree it came from.
class GroupTest : public ::testing::Test {
 protected:
  prj_test::SolutionFixture fx;

  void writeProject(const std::wstring& group, const std::string& name, ProjectText text = {}) {
    const std::wstring wname = plat::fromUtf8(name);
    // Filled in just when the caller set neither a base nor categories; a text with either one is
    // written as given. The parameter is a copy, so the caller's text does not change.
    if (text.deltaBase.empty() && text.categories.empty()) {
      text.categories = category("image", ".\\project\\Images");
    }
    fx.write(group + L"/" + wname + L"/" + wname + L".xml", projectFile(text));
    fx.write(group + L"/" + wname + L"/setting.ini", "[SECTION]\r\nNAME=sec\r\n");
    // An image list without items, so that the default category has a file to load.
    fx.write(group + L"/" + wname + L"/project/Images.xml",
             "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<ximage_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n"
             "\t<item_list>\r\n\t</item_list>\r\n</xdata>\r\n</ximage_cate>\r\n");
  }
};

TEST_F(GroupTest, ProjectsLoadGlobalThenCommonThenByName) {
  for (const char* name : {"Zeta", "Common", "alpha", "global"}) writeProject(L"system", name);
  fx.write(L"system/system.xml",
           groupFile({{"Zeta", ".\\Zeta"}, {"Common", ".\\Common"}, {"alpha", ".\\alpha"}, {"global", ".\\global"}}));

  prj_test::TestRoot root;
  // Opened before the load, so the check at the end also shows that loading wrote no file.
  prj_test::Capture capture;
  CXResGroup* group = fx.loadGroup(root, L"system", VKT_GROUP_SYSTEM);
  ASSERT_NE(group, nullptr);
  std::vector<std::wstring> names;
  group->GetChildNameList(names);
  // global and Common have fixed places, and the rest follow by character code: 'Z' (0x5A) is
  // below 'a' (0x61), so Zeta precedes alpha.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"global", L"Common", L"Zeta", L"alpha"}));
  // The role comes from the project's name, not from its group: in this one system group there are
  // a System, a Default and a Customer project.
  EXPECT_EQ(group->GetChildren()[0]->GetRole(), NodeRole::System);
  EXPECT_EQ(group->GetChildren()[1]->GetRole(), NodeRole::Default);
  EXPECT_EQ(group->GetChildren()[2]->GetRole(), NodeRole::Customer);
  EXPECT_EQ(group->GetAPIndex(L"\\Solution\\system\\Zeta"), 2);

  // The list is written back in child order.
  ASSERT_EQ(group->SaveTree(), VKT_SUCCESS);
  EXPECT_EQ(fx.read(L"system/system.xml"),
            groupFile({{"global", ".\\global"}, {"Common", ".\\Common"}, {"Zeta", ".\\Zeta"}, {"alpha", ".\\alpha"}}));
  // The list changed because sorting moved its entries; the project files did not, and are left
  // alone.
  EXPECT_EQ(capture.writtenFiles(), std::set<std::wstring>{fx.sol + L"/system/system.xml"});
}

TEST_F(GroupTest, SaveAfterLoadWritesNothingAndOneChangeWritesOneFile) {
  writeProject(L"default", "Common");
  writeProject(L"default", "Other");
  // The list is already in load order. Otherwise the first save below would write it back sorted
  // and the check for no writes would fail.
  fx.write(L"default/default.xml", groupFile({{"Common", ".\\Common"}, {"Other", ".\\Other"}}));

  prj_test::TestRoot root;
  CXResGroup* group = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(group, nullptr);
  std::vector<std::wstring> before;
  prj_test::dumpTree(root, before);
  {
    prj_test::Capture capture;
    ASSERT_EQ(group->SaveTree(), VKT_SUCCESS);
    ASSERT_EQ(group->SaveAll(), VKT_SUCCESS);
    EXPECT_TRUE(capture.writes.empty());
  }
  auto* other = group->GetChildByName(L"Other");
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(other->SetPostbuildArgs(L"-x \"a b\" & <c>"), VKT_SUCCESS);
  {
    // A new capture for the second save, which must write the edited project's file but not the
    // group's list.
    prj_test::Capture capture;
    ASSERT_EQ(group->SaveTree(), VKT_SUCCESS);
    EXPECT_EQ(capture.writtenFiles(), std::set<std::wstring>{fx.sol + L"/default/Other/Other.xml"});
  }
  ProjectText expected;
  expected.categories = category("image", ".\\project\\Images");
  // The ampersand and angle brackets become entities, while the quotes stay as they are in element
  // text.
  expected.postbuildArgs = "-x \"a b\" &amp; &lt;c&gt;";
  EXPECT_EQ(fx.read(L"default/Other/Other.xml"), projectFile(expected));

  // What was saved loads again to the same tree and the same argument.
  prj_test::TestRoot again;
  CXResGroup* reloaded = fx.loadGroup(again, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(reloaded, nullptr);
  std::vector<std::wstring> after;
  prj_test::dumpTree(again, after);
  // The dump is the same before and after the edit, so it does not show the postbuild argument;
  // that is why the argument is read back separately below.
  EXPECT_EQ(after, before);
  std::wstring args;
  reloaded->GetChildByName(L"Other")->GetPostbuildArgs(args);
  EXPECT_EQ(args, L"-x \"a b\" & <c>");
}

TEST_F(GroupTest, CustomerGroupLoadsDeltaProjectsOverTheDefaultGroup) {
  writeProject(L"default", "Common");
  fx.write(L"default/default.xml", groupFile({{"Common", ".\\Common"}}));
  ProjectText delta;
  // Relative to cust/Common, hence two levels up; the group's own base path below starts at cust
  // and goes up one.
  delta.deltaBase = "..\\..\\default\\Common\\Common.xml";
  delta.categories = category("image", ".\\project\\Images");
  fx.write(L"cust/Common/Common.xml", projectFile(delta));
  fx.write(L"cust/Common/project/Images.xml",
           "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<ximage_cate>\r\n<xheader>\r\n</xheader>\r\n<xdelta>\r\n"
           "</xdelta>\r\n<xdata>\r\n\t<item_list>\r\n\t</item_list>\r\n</xdata>\r\n</ximage_cate>\r\n");
  const std::string groupText = groupFile({{"Common", ".\\Common"}}, "..\\default\\default.xml", true);
  fx.write(L"cust/cust.xml", groupText);

  prj_test::TestRoot root;
  // Loaded first and into the same root, so that the customer group's base is there when its
  // projects load.
  ASSERT_NE(fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT), nullptr);
  CXResGroup* cust = fx.loadGroup(root, L"cust", VKT_GROUP_CUSTOMER);
  ASSERT_NE(cust, nullptr);
  EXPECT_TRUE(cust->IsCustomerGroup());
  ASSERT_EQ(cust->GetChildren().size(), 1u);
  _VKT_NODE_INFO info{};
  cust->GetChildren()[0]->GetNodeInfo(info);
  // Both flags are set: the project has a delta file of its own and a base found in the default
  // group.
  EXPECT_EQ(info.hasDelta, 1);
  EXPECT_EQ(info.hasBase, 1);
  EXPECT_EQ(info.level, VKT_LEVEL_PROJECT);

  prj_test::Capture capture;
  ASSERT_EQ(cust->SaveTree(), VKT_SUCCESS);
  // The delta group too must come back from a load with nothing to save.
  EXPECT_TRUE(capture.writes.empty());
  EXPECT_EQ(fx.read(L"cust/cust.xml"), groupText);
}

TEST_F(GroupTest, MissingOrBrokenGroupFileFailsWithAMessage) {
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
    const wchar_t* message;
  };
  // A null message means that the case checks the failure but no particular text. The cases go
  // from no file, through broken XML and bad entries, to a sound list whose project file is
  // absent.
  const Case cases[] = {
      {"missing", "", L"Load item file"},
      {"not xml", "<xres_group><xbase>", L"Load item file"},
      {"ap without text", groupFile({{"A", ""}}), nullptr},
      {"ap leaving the folder", groupFile({{"..", ".\\x"}}), L"Invalid AP name"},
      {"project file missing", groupFile({{"Nope", ".\\Nope"}}), L"Nope.xml fail!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own solution folder, so no file of an earlier case can turn a missing one
    // into a found one.
    prj_test::SolutionFixture local;
    if (!c.text.empty()) local.write(L"default/default.xml", c.text);
    prj_test::TestRoot root;
    prj_test::Capture capture;
    VKT_RESULT result = VKT_SUCCESS;
    EXPECT_EQ(local.loadGroup(root, L"default", VKT_GROUP_DEFAULT, &result), nullptr);
    EXPECT_TRUE(VKT_FAILED(result));
    // A group that fails to load must not stay attached to the root.
    EXPECT_TRUE(root.GetChildren().empty());
    if (c.message) {
      EXPECT_TRUE(capture.saw(c.message));
    }
    EXPECT_TRUE(capture.writes.empty());
  }
}

TEST_F(GroupTest, FolderTextsAreWrittenAsModelText) {
  writeProject(L"default", "Common");
  fx.write(L"default/default.xml", groupFile({{"Common", ".\\Common"}}));
  prj_test::TestRoot root;
  CXResGroup* group = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(group, nullptr);
  group->SetNameID(L"N&<\u00e9\u4e2d>");
  group->SetHFile(L"h\u00e9.h");
  ASSERT_EQ(group->Save(nullptr), VKT_SUCCESS);
  const std::string text = fx.read(L"default/default.xml");
  // Characters outside ASCII are written as decimal references: U+00E9 is 233 and U+4E2D is 20013.
  // The markup characters become named entities.
  EXPECT_NE(text.find("<name_id>N&amp;&lt;&#233;&#20013;&gt;</name_id>"), std::string::npos);
  EXPECT_NE(text.find("<hfile>h&#233;.h</hfile>"), std::string::npos);

  prj_test::TestRoot again;
  CXResGroup* reloaded = fx.loadGroup(again, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(reloaded, nullptr);
  // The second load turns references and entities back into the characters that were set.
  EXPECT_EQ(reloaded->GetNameID(), L"N&<\u00e9\u4e2d>");
  EXPECT_EQ(reloaded->GetHFile(), L"h\u00e9.h");
}

}  // namespace
