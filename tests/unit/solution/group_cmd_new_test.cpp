// Group commands: new projects (names refused, stable places across a save
// and reopen), the name ID and lookups, and the group reports.
#include <gtest/gtest.h>

#include <sstream>

#include "model/solution/xresgroup.h"
#include "platform/fs.h"
#include "project_test_support.h"
#include "support/requests.h"
#include "support/solution_dir.h"

namespace {

using prj_test::groupFile;
using prj_test::projectFile;
using prj_test::ProjectText;

// Sends commands to a loaded group through ExcueteCMD and checks the result code, the reply, the
// order of the children and the files on disk. writeGroup writes the files, fx.loadGroup makes the
// tree from them, send wraps a command word and a text argument into a request, and names reads
// the resulting order. Tests of refused commands compare a snapshot of the solution folder from
// before with one from after, so a half-done command shows up as a changed file. The report tests
// skip loading: they build a group directly and give it ReportNode children with chosen answers.
class GroupCmdTest : public ::testing::Test {
 protected:
  // Touches the disk alone; a test has to call fx.loadGroup afterwards to get a group with these
  // projects.
  void writeGroup(const std::wstring& group, const std::vector<std::string>& projects) {
    std::vector<std::pair<std::string, std::string>> list;
    for (const std::string& name : projects) {
      const std::wstring wname = plat::fromUtf8(name);
      fx.write(group + L"/" + wname + L"/" + wname + L".xml", projectFile(ProjectText{}));
      fx.write(group + L"/" + wname + L"/setting.ini", "[SECTION]\r\nNAME=sec\r\n");
      list.emplace_back(name, ".\\" + name);
    }
    fx.write(group + L"/" + group + L".xml", groupFile(list));
  }

  // The request is addressed with the node's own full name. Each call uses a fresh zeroed buffer
  // and replaces the caller's reply as a whole, on failure too, so nothing carries over from an
  // earlier command.
  VKT_RESULT send(CXResBase& node, std::uint32_t word, const std::wstring& arg, std::vector<std::uint8_t>* reply = nullptr) {
    auto request = vkt_test::makeRequest(word, node.GetFullName());
    vkt_test::setArgText(*request, arg);
    std::vector<std::uint8_t> buffer(VKT_REPLY_DEFAULT_SIZE);
    const VKT_RESULT result = node.ExcueteCMD(request.get(), buffer.data(), static_cast<std::uint32_t>(buffer.size()));
    if (reply) *reply = buffer;
    return result;
  }

  static std::vector<std::wstring> names(const CXResBase& group) {
    std::vector<std::wstring> out;
    group.GetChildNameList(out);
    return out;
  }

  prj_test::SolutionFixture fx;
};

TEST_F(GroupCmdTest, NewProjectRefusesBadNamesAndChangesNothing) {
  writeGroup(L"default", {"Common", "Zed"});
  prj_test::TestRoot root;
  CXResGroup* group = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(group, nullptr);
  const auto before = vkt_test::snapshot(fx.sol);

  // "zed" is refused as existing because names are compared without regard to case. The others are
  // empty, are dot names or hold a separator, so they would point at the group's folder itself,
  // its parent or some other folder.
  struct Case {
    std::wstring name;
    VKT_RESULT expected;
  } cases[] = {
      {L"Zed", VKT_ERR_EXISTS},         {L"zed", VKT_ERR_EXISTS},         {L"", VKT_ERR_UNSUCCESSFUL},
      {L".", VKT_ERR_UNSUCCESSFUL},     {L"..", VKT_ERR_UNSUCCESSFUL},    {L"a/b", VKT_ERR_UNSUCCESSFUL},
      {L"a\\b", VKT_ERR_UNSUCCESSFUL},  {L"..\\x", VKT_ERR_UNSUCCESSFUL},
  };
  for (const Case& c : cases) EXPECT_EQ(send(*group, VKT_GROUP_NEW_AP, c.name), c.expected) << plat::toUtf8(c.name);
  EXPECT_EQ(names(*group), (std::vector<std::wstring>{L"Common", L"Zed"}));
  EXPECT_TRUE(vkt_test::changedFiles(before, vkt_test::snapshot(fx.sol)).empty());
  // "..\x" taken as a path from the group's folder would have ended up here, next to the group.
  EXPECT_EQ(plat::exists(fx.sol + L"/x"), false);
}

TEST_F(GroupCmdTest, NewProjectKeepsItsPlaceAcrossSaveAndReopen) {
  writeGroup(L"system", {"global"});
  writeGroup(L"default", {"Common", "Zed"});
  // The projects are added as zulu, then Alpha. Plain appending would give Common, Zed, zulu,
  // Alpha, so this order proves that each is put in its sorted place behind Common.
  std::vector<std::wstring> expected = {L"Common", L"Alpha", L"Zed", L"zulu"};
  {
    // The inner scope destroys the first tree, so the second one can take the order from the saved
    // files alone.
    prj_test::TestRoot root;
    ASSERT_NE(fx.loadGroup(root, L"system", VKT_GROUP_SYSTEM), nullptr);
    CXResGroup* group = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(send(*group, VKT_GROUP_NEW_AP, L"zulu"), VKT_SUCCESS);
    ASSERT_EQ(send(*group, VKT_GROUP_NEW_AP, L"Alpha"), VKT_SUCCESS);
    EXPECT_EQ(names(*group), expected);
    // The index is the zero-based place among the children: Common is 0, Alpha 1.
    EXPECT_EQ(group->GetAPIndex(L"\\Solution\\default\\Alpha"), 1);
    EXPECT_EQ(group->GetChildByName(L"Alpha")->GetRole(), NodeRole::Customer);
    // The command itself writes the project's file; it is there before SaveTree runs.
    EXPECT_TRUE(plat::isRegularFile(fx.sol + L"/default/Alpha/Alpha.xml"));
    ASSERT_EQ(group->SaveTree(), VKT_SUCCESS);
  }
  prj_test::TestRoot root;
  ASSERT_NE(fx.loadGroup(root, L"system", VKT_GROUP_SYSTEM), nullptr);
  CXResGroup* group = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(names(*group), expected);
  EXPECT_EQ(group->GetAPIndex(L"\\Solution\\default\\Alpha"), 1);
}

TEST_F(GroupCmdTest, NewCommonProjectIsKindOneAndComesAfterGlobal) {
  writeGroup(L"system", {"global", "Beta"});
  prj_test::TestRoot root;
  CXResGroup* group = fx.loadGroup(root, L"system", VKT_GROUP_SYSTEM);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(send(*group, VKT_GROUP_NEW_AP, L"Common"), VKT_SUCCESS);
  // By name alone Beta would come before Common. The name "Common" gives the new project its fixed
  // place after global, and the Default role checked next.
  EXPECT_EQ(names(*group), (std::vector<std::wstring>{L"global", L"Common", L"Beta"}));
  EXPECT_EQ(group->GetChildByName(L"Common")->GetRole(), NodeRole::Default);
}

TEST_F(GroupCmdTest, NewProjectNeedsASettingsSource) {
  writeGroup(L"default", {"Zed"});
  prj_test::TestRoot root;
  CXResGroup* group = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(group, nullptr);
  // There is no system group here and no Common in the default group. Zed has a setting.ini of its
  // own, but that does not serve as a source.
  EXPECT_EQ(send(*group, VKT_GROUP_NEW_AP, L"Alpha"), VKT_ERR_UNSUCCESSFUL);
  // The refusal comes without leaving an empty project folder behind.
  EXPECT_FALSE(plat::exists(fx.sol + L"/default/Alpha"));
}

TEST_F(GroupCmdTest, NewCustomizeProjectNeedsADeltaGroupAndABaseProject) {
  writeGroup(L"default", {"Common"});
  prj_test::TestRoot root;
  CXResGroup* group = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(group, nullptr);
  const auto before = vkt_test::snapshot(fx.sol);
  // Common exists and Nope does not, but the group was written without a base, so both get the
  // same answer and the folder stays unchanged.
  EXPECT_EQ(send(*group, VKT_GROUP_NEW_CUSTOMIZATION_AP, L"Common"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(send(*group, VKT_GROUP_NEW_CUSTOMIZATION_AP, L"Nope"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(vkt_test::changedFiles(before, vkt_test::snapshot(fx.sol)).empty());
}

TEST_F(GroupCmdTest, NameIdAndLookups) {
  writeGroup(L"default", {"Common"});
  prj_test::TestRoot root;
  CXResGroup* group = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(group, nullptr);
  std::vector<std::uint8_t> reply;
  ASSERT_EQ(send(*group, VKT_GROUP_GET_NAME_ID, L"", &reply), VKT_SUCCESS);
  // An ID that was not set is an empty text with success, not an error.
  EXPECT_EQ(vkt_test::replyText(reply), L"");
  ASSERT_EQ(send(*group, VKT_GROUP_SET_NAME_ID, L"ID-7"), VKT_SUCCESS);
  ASSERT_EQ(send(*group, VKT_GROUP_GET_NAME_ID, L"", &reply), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply), L"ID-7");

  // A label no project has also answers success; the caller tells it by the empty text.
  ASSERT_EQ(send(*group, VKT_GROUP_FIND_LABEL_PROJECT, L"STR_NONE", &reply), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply), L"");
  reply[32] = 0x55;
  for (std::uint32_t word : {VKT_GROUP_HAS_IMAGE_ID, VKT_GROUP_HAS_MELODY_ID}) {
    ASSERT_EQ(send(*group, word, L"IMG_NONE", &reply), VKT_SUCCESS);
    EXPECT_EQ(reply[32], 0);
  }
  EXPECT_EQ(send(*group, 0x02000003, L""), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(send(*group, 0x02000077, L""), VKT_ERR_UNSUCCESSFUL);
}

// ----- reports -------------------------------------------------------------------------------------

// A child whose report answers are chosen by the test.
class ReportNode : public prj_test::TestRoot {
 public:
  ReportNode(VKT_RESULT answer, std::wstring page) : answer_(answer), page_(std::move(page)) {}
  // The page is filled in even when the answer is a failure, so a group that looked at the text
  // and not at the code would be caught linking it.
  VKT_RESULT GenReport(std::wstring& out) override {
    out = page_;
    return answer_;
  }
  // Echoes the prefix it is given, which makes the path the group hands down visible in the
  // output.
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& prefix) override {
    stream << plat::toUtf8(prefix) << "\n";
    return answer_;
  }

 private:
  VKT_RESULT answer_;
  std::wstring page_;
};

TEST_F(GroupCmdTest, ReportsAnswerTheFirstFailureAndListTheRest) {
  CXResGroup group(VKT_GROUP_DEFAULT, L"\\Solution\\default", &fx.context);
  // The report is written beside the context file, so the folder has to exist; default.xml itself
  // is not needed and is not created.
  plat::createDirectories(fx.sol + L"/default");
  group.SetContextFile(fx.sol + L"/default/default.xml");
  // The two failing children have different codes and stand on both sides of the good one, which
  // tells the first failure from the last and shows that the walk goes on after it.
  group.AddChild(new ReportNode(VKT_ERR_NOT_SUPPORTED, L"/a.html"), L"A");
  group.AddChild(new ReportNode(VKT_SUCCESS, L"/b.html"), L"B");
  group.AddChild(new ReportNode(VKT_ERR_UNSUCCESSFUL, L"/c.html"), L"C");

  std::wstring file;
  EXPECT_EQ(group.GenReport(file), VKT_ERR_NOT_SUPPORTED);
  EXPECT_EQ(file, fx.sol + L"/default/index.html");
  EXPECT_EQ(fx.read(L"default/index.html"),
            "<html>\n<head>\n<title>Project</title>\n</head>\n<body>\n<h2>Resource Group</h2>\n"
            "<a href=\"file:///b.html\">Solution</a><p>\n</body>\n</html>\n");

  std::ostringstream rows;
  EXPECT_EQ(group.GenReportCusSize(rows, L"\\Solution"), VKT_ERR_NOT_SUPPORTED);
  // Three rows show that all three children were asked despite A's failure, each with the group's
  // name added to the prefix: "\Solution" becomes "\Solution\default".
  EXPECT_EQ(rows.str(), "\\Solution\\default\n\\Solution\\default\n\\Solution\\default\n");
}

TEST_F(GroupCmdTest, ReportThatCannotBeWrittenFails) {
  CXResGroup group(VKT_GROUP_DEFAULT, L"\\Solution\\default", &fx.context);
  // This folder is not created, so index.html cannot be written.
  group.SetContextFile(fx.sol + L"/missing-folder/default.xml");
  prj_test::Capture capture;
  std::wstring file;
  EXPECT_EQ(group.GenReport(file), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(capture.saw(L"Write file " + fx.sol + L"/missing-folder/index.html fail!"));
}

}  // namespace
