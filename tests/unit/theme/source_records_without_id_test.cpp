// A theme or view-definition record without an ID (no <id>, or an empty one)
// in a base or a customize item file: the open names it, the record is kept
// as read, so two unchanged saves with a reopen between them change no byte
// of the solution, and the build of the project that holds it is refused
// naming the item. (A customize theme record without <id> used to vanish at
// the first Save All; a view-definition record with an empty ID loaded
// silently, moved at the next save and built.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/kept_item_check.h"
#include "support/solution_dir.h"
#include "support/theme_files.h"

namespace {

class SourceRecordsWithoutId : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    LangCode_load();
  }
  void TearDown() override { LangCode_clear(); }
  void freshCopy() {
    plat::removeTree(dir.file(L"demo"));
    vkt_test::copyExampleSolution(plat::toUtf8(dir.file(L"demo")));
    vkt_test::addGoldThemeCustomization(dir);
  }
  vkt_test::SolutionDir dir;
};

TEST_F(SourceRecordsWithoutId, IsNamedKeptByteForByteAndRefusesTheBuild) {
  const std::string goldRecord =
      vkt_test::themeRecord("RS_DEMO_MAIN", ".\\rs", "gold_main.rs", ".\\rs", "demo_main_rs.h");
  const std::string themeRecord =
      vkt_test::themeRecord("RS_DEMO_MAIN", ".\\rs", "demo_main.rs", ".\\rs", "demo_main_rs.h");
  const std::string vddRecordEnd = "\t\t\t</compile_option>\r\n\t\t</record>\r\n";
  const std::string noId =
      "\t\t<record>\r\n\t\t\t<path>.\\rs</path>\r\n\t\t\t<file>nameless.rs</file>\r\n"
      "\t\t\t<hpath>.\\rs</hpath>\r\n\t\t\t<hfile>nameless_rs.h</hfile>\r\n"
      "\t\t\t<compile_option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n";
  const std::string emptyId =
      "\t\t<record>\r\n\t\t\t<id></id>\r\n\t\t\t<path>main</path>\r\n"
      "\t\t\t<file>nameless.vdf</file>\r\n\t\t\t<hpath>.\\vdd</hpath>\r\n"
      "\t\t\t<hfile>nameless_vdf.h</hfile>\r\n\t\t\t<compile_option>\r\n"
      "\t\t\t</compile_option>\r\n\t\t</record>\r\n";
  struct Case {
    const char* what;
    std::wstring file;  // below the solution's parent folder
    std::string after;  // the record is inserted after this text
    std::string inserted;
    std::wstring message;  // a part of a line the open posts
    std::wstring project;  // whose build is refused
    std::wstring item;     // the item the refusal names
  };
  const std::wstring base = L"\\Solution\\default\\Common";
  const std::wstring gold = L"\\Solution\\Gold\\Common";
  const std::wstring vdd = L"demo/default/Common/project/vdd/vdf_list.xml";
  const std::vector<Case> cases = {
      {"a customize theme record without <id>", vkt_test::kGoldThemeItem, goldRecord, noId,
       L"[Error][rs_list]: : Resource without ID", gold, L"Item rs_list of the theme category"},
      {"a customize theme record with an empty <id>", vkt_test::kGoldThemeItem, goldRecord,
       "\t\t<record>\r\n\t\t\t<id></id>\r\n" + noId.substr(12), L"[Error][rs_list]: : Resource without ID", gold,
       L"Item rs_list of the theme category"},
      {"a base theme record without <id>", L"demo/default/Common/project/theme/rs_list.xml", themeRecord, noId,
       L"[Error][rs_list]: : Resource without ID", base, L"Item rs_list of the theme category"},
      {"a view-definition record with an empty <id>", vdd, vddRecordEnd, emptyId,
       L"[Error][vdf_list]: : Resource without ID", base, L"Item vdf_list of the vdd category"},
      {"a view-definition record without <id>", vdd, vddRecordEnd,
       "\t\t<record>\r\n" + emptyId.substr(emptyId.find("\t\t\t<path>")), L"[Error][vdf_list]: : Resource without ID",
       base, L"Item vdf_list of the vdd category"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshCopy();
    std::string bytes = dir.read(c.file);
    const std::size_t at = bytes.find(c.after);
    ASSERT_NE(at, std::string::npos);
    bytes.insert(at + c.after.size(), c.inserted);
    dir.write(c.file, bytes);
    vkt_test::expectKeptAndBuildRefused(dir.file(L"demo/demo.xml"), dir.file(L"demo"), c.message, c.project,
                                        c.item);
    EXPECT_EQ(dir.read(c.file), bytes);
  }
}

}  // namespace
