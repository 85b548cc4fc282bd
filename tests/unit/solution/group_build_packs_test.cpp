// The group build over language packs with real projects: every project is
// built and linked, the group .CUS file joins them in entry order, a
// customer group takes the default group's files it does not override, and
// the group clean removes what the build left.
#include <gtest/gtest.h>

#include <cstring>

#include "model/solution/xresgroup.h"
#include "platform/fs.h"
#include "project_test_support.h"
#include "support/requests.h"
#include "support/solution_dir.h"

namespace {

using prj_test::groupFile;
using prj_test::projectFile;
using prj_test::ProjectText;

// Builds groups of projects in a temporary solution folder and checks the joined .CUS bytes, the
// headers and the result codes. writeGroup lays the files down, fx.loadGroup turns them into a
// tree under the shared root, and context supplies the folders that both BuildForLangPacks and the
// clean command work in. The default group is loaded before the customer group that names it as
// its base. word32 reads header fields in the host's byte order and needs four bytes at the given
// offset, so the file size is asserted or implied before its words are compared.
std::uint32_t word32(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

class GroupPackBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed source makes the word at offset 12 of a customer group's file predictable. The
    // source is static and outlives the fixture, so TearDown sets it back to an empty one.
    CXResGroup::SetGroupIdSource([] { return 0x01020304u; });
    plat::createDirectories(fx.dir.path() + L"/Template");
    // Copied into the fixture's own folder so that a test can delete one and leave the source tree
    // alone.
    for (const wchar_t* name : {L"ap_data_H.tmp", L"ap_resource_H.tmp", L"commonap_resource_H.tmp"}) {
      ASSERT_TRUE(plat::copyFile(plat::widePath(VKT_SOURCE_DIR) + L"/resources/Template/" + name,
                                 fx.dir.path() + L"/Template/" + name, true));
    }
    // The pack's file name becomes the group file's name (LangPack0000.CUS), while CUS_File names
    // the file in each project's folder (EN.CUS).
    pack = fx.dir.write(L"packs/LangPack0000.ini", "[Build]\r\nCUS_File=EN\r\n");
  }
  void TearDown() override { CXResGroup::SetGroupIdSource({}); }

  void writeGroup(const std::wstring& group, const std::vector<std::string>& projects, bool customer = false) {
    std::vector<std::pair<std::string, std::string>> list;
    for (const std::string& name : projects) {
      const std::wstring wname = plat::fromUtf8(name);
      ProjectText text;
      // The base path is relative to the project's folder: from cust/A, two levels up and down
      // again gives default/A/A.xml. The group file below sits one level higher, so its base goes
      // up just one.
      if (customer) text.deltaBase = "..\\..\\default\\" + name + "\\" + name + ".xml";
      fx.write(group + L"/" + wname + L"/" + wname + L".xml", projectFile(text));
      fx.write(group + L"/" + wname + L"/setting.ini", "[SECTION]\r\nNAME=sec\r\n");
      list.emplace_back(name, ".\\" + name);
    }
    fx.write(group + L"/" + group + L".xml", groupFile(list, customer ? "..\\default\\default.xml" : "", customer));
  }

  // Fields not set here stay zero. The clean test copies the whole struct into a request, so its
  // bytes must all be defined.
  std::unique_ptr<_VKT_BUILD_CONTEXT> context(std::uint32_t defaultProjects = 0) {
    auto c = std::make_unique<_VKT_BUILD_CONTEXT>();
    std::memset(c.get(), 0, sizeof(*c));
    c->link = 1;
    c->defaultProjects = defaultProjects;
    plat::copyToField(c->projectCusFolder, 512, out);
    plat::copyToField(c->dataFolder, 512, fx.dir.path() + L"/data");
    return c;
  }

  // The order of the members matters: out reads fx.dir while it is initialized, and root, with the
  // loaded groups, is destroyed before fx.
  prj_test::SolutionFixture fx;
  prj_test::TestRoot root;
  std::wstring pack;
  std::wstring out = fx.dir.path() + L"/out/sec/sol";
};

TEST_F(GroupPackBuildTest, DefaultGroupBuildsAndLinksEveryProjectPerPack) {
  writeGroup(L"system", {"global"});
  writeGroup(L"default", {"Common", "A"});
  ASSERT_NE(fx.loadGroup(root, L"system", VKT_GROUP_SYSTEM), nullptr);
  CXResGroup* def = fx.loadGroup(root, L"default", VKT_GROUP_DEFAULT);
  ASSERT_NE(def, nullptr);

  auto ctx = context();
  std::vector<std::wstring> names;
  ASSERT_EQ(def->BuildForLangPacks(ctx.get(), {pack}, names), VKT_SUCCESS);
  // Fatal on purpose, because names[0] is opened below.
  ASSERT_EQ(names, std::vector<std::wstring>{out + L"/default/LangPack0000.CUS"});

  std::string common, a, group;
  ASSERT_TRUE(plat::readFile(out + L"/default/Common/EN.CUS", common));
  ASSERT_TRUE(plat::readFile(out + L"/default/A/EN.CUS", a));
  ASSERT_TRUE(plat::readFile(names[0], group));
  // After the 16-byte header come two words, 0 and Common's size, which equal the places of Common
  // and A counted from byte 24. With Common at 100 bytes and A at 50, the file has 174 bytes and A
  // starts at 124.
  ASSERT_EQ(group.size(), 16 + 8 + common.size() + a.size());
  EXPECT_EQ(group[10], 2);
  EXPECT_EQ(word32(group, 12), 1u);
  EXPECT_EQ(word32(group, 16), 0u);
  EXPECT_EQ(word32(group, 20), common.size());
  EXPECT_EQ(group.substr(24), common + a);
  // The header lands twice, beside the group's output and in the data folder; the clean below has
  // to remove both.
  EXPECT_TRUE(plat::isRegularFile(out + L"/default/default_ap_data.h"));
  EXPECT_TRUE(plat::isRegularFile(fx.dir.path() + L"/data/default_ap_data.h"));

  // A customer group that overrides only A takes the default group's Common.
  writeGroup(L"cust", {"A"}, true);
  CXResGroup* cust = fx.loadGroup(root, L"cust", VKT_GROUP_CUSTOMER);
  ASSERT_NE(cust, nullptr);
  auto custCtx = context(1);
  names.clear();
  ASSERT_EQ(cust->BuildForLangPacks(custCtx.get(), {pack}, names), VKT_SUCCESS);
  std::string ownA, custGroup;
  ASSERT_TRUE(plat::readFile(out + L"/cust/A/EN.CUS", ownA));
  ASSERT_TRUE(plat::readFile(out + L"/cust/LangPack0000.CUS", custGroup));
  // The customer group carries the id from the source set in SetUp, where the default group
  // carries 1.
  EXPECT_EQ(word32(custGroup, 12), 0x01020304u);
  EXPECT_EQ(word32(custGroup, 16), 0u);
  EXPECT_EQ(word32(custGroup, 20), common.size());
  // Common's bytes are those of the default build, A's are the customer's own.
  EXPECT_EQ(custGroup.substr(24), common + ownA);
  EXPECT_FALSE(plat::exists(out + L"/cust/cust_ap_data.h"));

  // The group clean removes the group's outputs.
  fx.dir.write(L"out/sec/sol/default/VKT_AUTOMAX.CUS", "x");
  auto request = vkt_test::makeRequest(VKT_GROUP_CLEAN, L"\\Solution\\default");
  auto cleanCtx = context();
  plat::copyToField(cleanCtx->projectCusFolder, 512, out);
  // The clean finds its folders in the context carried by value in the request's arguments.
  std::memcpy(request->args, cleanCtx.get(), sizeof(_VKT_BUILD_CONTEXT));
  std::vector<std::uint8_t> reply(VKT_REPLY_DEFAULT_SIZE);
  ASSERT_EQ(def->ExcueteCMD(request.get(), reply.data(), static_cast<std::uint32_t>(reply.size())), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(out + L"/default/default_ap_data.h"));
  EXPECT_FALSE(plat::exists(fx.dir.path() + L"/data/default_ap_data.h"));
  // The test wrote this file by hand, so the clean removes it without a build having made it.
  EXPECT_FALSE(plat::exists(out + L"/default/VKT_AUTOMAX.CUS"));
}

TEST_F(GroupPackBuildTest, WithoutPacksOnlyTheHeaderIsWrittenAndTheBuildFails) {
  writeGroup(L"system", {"global"});
  CXResGroup* system = fx.loadGroup(root, L"system", VKT_GROUP_SYSTEM);
  ASSERT_NE(system, nullptr);
  auto ctx = context();
  std::vector<std::wstring> names;
  // An empty pack list is a failure, yet the header is already written by then; no project folder
  // appears.
  EXPECT_EQ(system->BuildForLangPacks(ctx.get(), {}, names), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(plat::isRegularFile(out + L"/system/system_ap_data.h"));
  EXPECT_FALSE(plat::exists(out + L"/system/global"));
}

TEST_F(GroupPackBuildTest, MissingTemplateBuildsNothing) {
  plat::removeFile(fx.dir.path() + L"/Template/ap_data_H.tmp");
  writeGroup(L"system", {"global"});
  CXResGroup* system = fx.loadGroup(root, L"system", VKT_GROUP_SYSTEM);
  ASSERT_NE(system, nullptr);
  auto ctx = context();
  std::vector<std::wstring> names;
  // Opened before the build so that it catches the message naming the template.
  prj_test::Capture capture;
  EXPECT_EQ(system->BuildForLangPacks(ctx.get(), {pack}, names), VKT_ERR_UNSUCCESSFUL);
  EXPECT_FALSE(plat::exists(out + L"/system/global"));
  EXPECT_TRUE(capture.saw(L"ap_data_H.tmp"));
}

}  // namespace
