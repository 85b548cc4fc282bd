// The group .CUS file (header bytes, entry order, customer groups over the
// default group, faults that must fail the link) and <group>_ap_data.h.
#include <gtest/gtest.h>

#include <cstring>

#include "model/solution/xresgroup.h"
#include "platform/fs.h"
#include "project_test_support.h"

namespace {

using prj_test::groupFile;
using prj_test::projectFile;
using prj_test::ProjectText;

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out += static_cast<char>(v);
  return out;
}

class GroupLinkTest : public ::testing::Test {
 protected:
  // A fixed identifier makes the customer header predictable: 0xA1B2C3D4 is stored low byte first,
  // as D4 C3 B2 A1.
  void SetUp() override { CXResGroup::SetGroupIdSource([] { return 0xA1B2C3D4u; }); }
  void TearDown() override { CXResGroup::SetGroupIdSource({}); }

  // A group file and project files without categories.
  void writeGroup(const std::wstring& group, const std::vector<std::string>& projects, bool customer = false) {
    std::vector<std::pair<std::string, std::string>> list;
    for (const std::string& name : projects) {
      const std::wstring wname = plat::fromUtf8(name);
      ProjectText text;
      if (customer) text.deltaBase = "..\\..\\default\\" + name + "\\" + name + ".xml";
      fx.write(group + L"/" + wname + L"/" + wname + L".xml", projectFile(text));
      fx.write(group + L"/" + wname + L"/setting.ini", "[SECTION]\r\nNAME=sec\r\n");
      list.emplace_back(name, ".\\" + name);
    }
    fx.write(group + L"/" + group + L".xml", groupFile(list, customer ? "..\\default\\default.xml" : "", customer));
  }

  // A stand-in project .CUS file in <out>/<project>/<pack>.CUS.
  std::wstring cusFile(const std::wstring& project, const std::string& content) {
    return fx.dir.write(L"out/" + project + L"/pack.CUS", content);
  }

  // Zeroing the whole struct gives the fields not set here a known value. Link writes its output
  // directly into projectCusFolder, while the ap_data.h header goes there and into dataFolder as
  // well.
  std::unique_ptr<_VKT_BUILD_CONTEXT> context(std::uint32_t defaultProjects = 0) {
    auto c = std::make_unique<_VKT_BUILD_CONTEXT>();
    std::memset(c.get(), 0, sizeof(*c));
    c->defaultProjects = defaultProjects;
    plat::copyToField(c->projectCusFolder, 512, fx.dir.path() + L"/out");
    plat::copyToField(c->dataFolder, 512, fx.dir.path() + L"/data");
    return c;
  }

  prj_test::SolutionFixture fx;
  // Members are destroyed in reverse order, so root goes before the fixture whose files its groups
  // were loaded from.
  prj_test::TestRoot root;
};

TEST_F(GroupLinkTest, SystemGroupWithOnlyGlobalWritesTheFirmwareHeader) {
  writeGroup(L"system", {"global"});
  CXResGroup* system = fx.loadGroup(root, L"system", VKT_GROUP_SYSTEM);
  ASSERT_NE(system, nullptr);
  const std::string project = "PROJECT-CUS-BYTES";
  std::wstring out;
  auto ctx = context();
  ASSERT_EQ(system->Link(ctx.get(), L"pack", {cusFile(L"global", project)}, out), VKT_SUCCESS);
  EXPECT_EQ(out, fx.dir.path() + L"/out/pack.CUS");
  // The entry count, 1, takes two bytes at offset 10, and the identifier, 0 for the system group,
  // takes four at offset 12. The single offset is 0 because offsets count from the end of the
  // offset table, not from the start of the file.
  EXPECT_EQ(fx.dir.read(L"out/pack.CUS"),
            bytes({0x57, 0x43, 0x01, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}) +
                bytes({0, 0, 0, 0}) + project);
}

TEST_F(GroupLinkTest, EntriesFollowChildOrderAndSkipProjectsWhoseOptionsDoNotHold) {
  writeGroup(L"default", {"Common", "A", "B"});
  CXResGroup* def = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(def, nullptr);
  // No global project defines FOO, so A is left out.
  static_cast<CXProject*>(def->GetChildByName(L"A"))->CompileOptionRecord().AddCompileOption(Side::Base, L"FOO");
  std::wstring out;
  auto ctx = context();
  ASSERT_EQ(def->Link(ctx.get(), L"pack", {cusFile(L"Common", "ccc"), cusFile(L"A", "aaaa"), cusFile(L"B", "bb")}, out),
            VKT_SUCCESS);
  const std::string text = fx.dir.read(L"out/pack.CUS");
  EXPECT_EQ(text.substr(10, 6), bytes({3, 0, 1, 0, 0, 0}));  // three entries, identifier 1
  // A keeps its place in the table with FF FF FF FF as its offset, so B remains the third entry. A
  // adds no content, which puts B at 3, right after the three bytes of Common.
  EXPECT_EQ(text.substr(16), bytes({0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0}) + "cccbb");
}

TEST_F(GroupLinkTest, CustomerGroupEntriesFollowTheDefaultGroup) {
  writeGroup(L"default", {"Common", "A", "B"});
  writeGroup(L"cust", {"A"}, true);
  ASSERT_NE(fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT), nullptr);
  CXResGroup* cust = fx.loadGroup(root, L"cust", VKT_GROUP_CUSTOMER);
  ASSERT_NE(cust, nullptr);
  const std::wstring own = cusFile(L"A", "own-A");
  const std::wstring common = fx.dir.write(L"defaults/Common/pack.CUS", "def-C");
  const std::wstring b = fx.dir.write(L"defaults/B/pack.CUS", "def-B");
  // The count is 3 in both cases although the customer group has one project, because the table
  // follows the children of the default group.
  const std::string header = bytes({0x57, 0x43, 1, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0xD4, 0xC3, 0xB2, 0xA1});

  struct Case {
    std::uint32_t defaultProjects;
    std::vector<std::wstring> files;
    std::string body;
  } cases[] = {
      // Only its own project: the others have no entry.
      {0, {own}, bytes({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}) + "own-A"},
      // The default group's projects fill the entries it does not override,
      // matched by the folder that holds each file.
      {1, {common, own, b}, bytes({0, 0, 0, 0, 5, 0, 0, 0, 10, 0, 0, 0}) + "def-Cown-Adef-B"},
  };
  // In the second case each content is five bytes long, giving offsets 0, 5 and 10. The customer's
  // own A takes the middle place, where the default group has its A.
  for (const Case& c : cases) {
    std::wstring out;
    auto ctx = context(c.defaultProjects);
    ASSERT_EQ(cust->Link(ctx.get(), L"pack", c.files, out), VKT_SUCCESS) << c.defaultProjects;
    EXPECT_EQ(fx.dir.read(L"out/pack.CUS"), header + c.body) << c.defaultProjects;
  }
}

TEST_F(GroupLinkTest, CustomerGroupIdentifierComesFromTheSource) {
  writeGroup(L"default", {"Common"});
  writeGroup(L"cust", {"Common"}, true);
  ASSERT_NE(fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT), nullptr);
  CXResGroup* cust = fx.loadGroup(root, L"cust", VKT_GROUP_CUSTOMER);
  ASSERT_NE(cust, nullptr);
  std::uint32_t next = 7;
  // The lambda refers to the local counter, so the source must be replaced before anything links
  // after this test; TearDown does so even when an assertion ends the test early.
  CXResGroup::SetGroupIdSource([&] { return next++; });
  auto ctx = context();
  std::wstring out;
  for (std::uint32_t expected : {7u, 8u}) {
    ASSERT_EQ(cust->Link(ctx.get(), L"pack", {cusFile(L"Common", "x")}, out), VKT_SUCCESS);
    // The identifier is read from offset 12. Only its low byte is compared with the counter and
    // the other three must be zero, which holds for values below 256.
    EXPECT_EQ(fx.dir.read(L"out/pack.CUS").substr(12, 4), bytes({static_cast<int>(expected), 0, 0, 0}));
  }
  // The real source: a fresh identifier per link.
  CXResGroup::SetGroupIdSource({});
  std::string first, second;
  ASSERT_EQ(cust->Link(ctx.get(), L"pack", {cusFile(L"Common", "x")}, out), VKT_SUCCESS);
  first = fx.dir.read(L"out/pack.CUS").substr(12, 4);
  ASSERT_EQ(cust->Link(ctx.get(), L"pack", {cusFile(L"Common", "x")}, out), VKT_SUCCESS);
  second = fx.dir.read(L"out/pack.CUS").substr(12, 4);
  EXPECT_NE(first, second);
}

TEST_F(GroupLinkTest, MissingProjectFileOrUnwritableTargetFailsAndKeepsTheOldFile) {
  writeGroup(L"default", {"Common", "A"});
  CXResGroup* def = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(def, nullptr);
  // An earlier result is put in place so that a failed link can be seen to leave it untouched.
  fx.dir.write(L"out/pack.CUS", "OLD");
  auto ctx = context();
  std::wstring out;
  {
    prj_test::Capture capture;
    EXPECT_EQ(def->Link(ctx.get(), L"pack", {cusFile(L"Common", "c"), fx.dir.path() + L"/out/A/missing.CUS"}, out),
              VKT_ERR_UNSUCCESSFUL);
    EXPECT_TRUE(capture.saw(L"missing.CUS"));
  }
  EXPECT_EQ(fx.dir.read(L"out/pack.CUS"), "OLD");

  const std::wstring target = fx.dir.path() + L"/out/pack.CUS";
  // The fault hits only the final file, by exact path, so the project files written by cusFile in
  // the next statement still succeed.
  plat::setWriteFaultForTesting([&](std::wstring_view path) { return path == target; });
  const VKT_RESULT result = def->Link(ctx.get(), L"pack", {cusFile(L"Common", "c"), cusFile(L"A", "a")}, out);
  // The fault is cleared before the result is checked, so it cannot reach later writes whatever
  // the outcome.
  plat::setWriteFaultForTesting({});
  EXPECT_EQ(result, VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(fx.dir.read(L"out/pack.CUS"), "OLD");
}

// ----- ap_data.h -----------------------------------------------------------------------------------

TEST_F(GroupLinkTest, ApDataHeaderNumbersTheProjectsUnderTheirGuards) {
  // With nothing but the enum placeholder in the template, the output is exactly the generated
  // lines.
  fx.dir.write(L"Template/ap_data_H.tmp", "####VKT_ENUM_CODE####");
  writeGroup(L"system", {"global", "X", "y"});
  CXResGroup* system = fx.loadGroup(root, L"system", VKT_GROUP_SYSTEM);
  ASSERT_NE(system, nullptr);
  static_cast<CXProject*>(system->GetChildByName(L"X"))->CompileOptionRecord().AddCompileOption(Side::Base, L"FOO");
  auto ctx = context();
  ASSERT_EQ(system->GenAPDataHeader(ctx.get()), VKT_SUCCESS);
  // Numbers follow child order and a guarded project still uses one up: X is 1 inside its guard
  // and y is 2 either way. This matches Link, where a project left out keeps its entry. Names are
  // put in upper case.
  const std::string expected =
      "AP_ID_GLOBAL=0, \r\n/* #if defined(FOO) */\r\nAP_ID_X=1, \r\n/* #endif */\r\nAP_ID_Y=2, \r\n";
  EXPECT_EQ(fx.dir.read(L"out/system_ap_data.h"), expected);
  EXPECT_EQ(fx.dir.read(L"data/system_ap_data.h"), expected);
}

TEST_F(GroupLinkTest, ApDataHeaderPlaceholders) {
  fx.dir.write(L"Template/ap_data_H.tmp",
               "####HEADER_FILE_NAME#### ####HEADER_FILE_NAME#### ###RG###_X ###RG### ####VKT_VERSION####"
               "[####VKT_FILE_GENTIME####]\n####VKT_ENUM_CODE####");
  writeGroup(L"default", {"Common"});
  CXResGroup* def = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(def, nullptr);
  auto ctx = context();
  ASSERT_EQ(def->GenAPDataHeader(ctx.get()), VKT_SUCCESS);
  // Of the two file name placeholders only the second is replaced, while both group name
  // placeholders become DEFAULT. The time placeholder leaves a single space between the brackets.
  EXPECT_EQ(fx.dir.read(L"out/default_ap_data.h"),
            "####HEADER_FILE_NAME#### ap_data.h DEFAULT_X DEFAULT 0.5.6.9a[ ]\nAP_ID_COMMON=0, \r\n");
}

// Options are alternatives joined with ||, and an empty one is skipped. B&&!C becomes (defined(B)
// && !defined(C)), in brackets because it has more than one term. An empty list gives the bare
// line, and an empty project name is an error.
TEST(GroupApEnumLine, GuardsOnlyForNonEmptyLists) {
  struct Case {
    std::vector<std::wstring> options;
    std::wstring expected;
  } cases[] = {
      {{}, L"AP_ID_P=4, \r\n"},
      {{L"", L"A", L"B&&!C"}, L"/* #if defined(A) || (defined(B) && !defined(C)) */\r\nAP_ID_P=4, \r\n/* #endif */\r\n"},
  };
  for (const Case& c : cases) {
    std::wstring out;
    ASSERT_EQ(CXResGroup::_GetAPEnumLine(L"P", c.options, 4, out), VKT_SUCCESS);
    EXPECT_EQ(out, c.expected);
  }
  std::wstring out;
  EXPECT_EQ(CXResGroup::_GetAPEnumLine(L"", {}, 0, out), VKT_ERR_UNSUCCESSFUL);
}

// No template is written here, so the default group fails and leaves no file behind. The customer
// group succeeds all the same, because it produces no header and so needs no template.
TEST_F(GroupLinkTest, ApDataHeaderWithoutTemplateFailsAndCustomerGroupsWriteNone) {
  writeGroup(L"default", {"Common"});
  writeGroup(L"cust", {"Common"}, true);
  CXResGroup* def = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  CXResGroup* cust = fx.loadGroup(root, L"cust", VKT_GROUP_CUSTOMER);
  ASSERT_NE(def, nullptr);
  ASSERT_NE(cust, nullptr);
  auto ctx = context();
  prj_test::Capture capture;
  EXPECT_EQ(def->GenAPDataHeader(ctx.get()), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(cust->GenAPDataHeader(ctx.get()), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(fx.dir.path() + L"/out/default_ap_data.h"));
  EXPECT_FALSE(plat::exists(fx.dir.path() + L"/out/cust_ap_data.h"));
}

}  // namespace
