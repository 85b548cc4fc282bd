// Every failure names what failed: on a copy of the example, an item file
// without an element or attribute its reader requires posts the file and
// what it lacks (besides the category's "Load item X fail!" line, which
// named nothing), and a build that stops at a list entry without its item or
// at a category without items says what is missing and why. These failures
// used to be reported as "Load item X fail!" alone, as nothing at all, or as
// "build the project before linking it" right after a build that ran.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/build_context.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

// One row of the table: an edit to a fresh copy of the example and the lines it must lead to. A
// row either sets `listLine` and leaves `build` empty, for a failure the open itself posts, or
// leaves `listLine` empty and names a project, for a failure that only a build brings out.
struct Case {
  const char* what;
  std::wstring file;     // below the solution folder
  // An empty `to` deletes the text. Line ends and tabs are part of `from`, so it has to match the
  // example's bytes exactly, not just its markup.
  std::string from, to;  // every `from` of the file becomes `to`
  // The pieces one posted line holds; a second line (when not empty) the
  // category's own line, which the first one must come before.
  std::vector<std::wstring> parts;
  // Empty in the build rows, which turns off the check of the order.
  std::wstring listLine;
  std::wstring build = {};  // the project built after the open (empty: none)
};

// The fixture holds what the rows share. The example itself is not copied here, because each row
// edits it and needs a copy of its own.
class KindLoadMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
    LangCode_load();
  }
  // Runs even when an ASSERT ends the test early, so the loaded language codes do not reach the
  // next test.
  void TearDown() override { LangCode_clear(); }

  // Holds the program files and, below `demo`, the current row's copy of the example.
  vkt_test::SolutionDir dir;
};

// True when each part occurs somewhere in the line, in whatever order; an empty list matches every
// line. Splitting the expected text this way leaves out the stretches that depend on the run, such
// as the folder between "Load item file " and "image_list.xml fail!".
bool lineHolds(const std::wstring& line, const std::vector<std::wstring>& parts) {
  for (const std::wstring& part : parts)
    if (line.find(part) == std::wstring::npos) return false;
  return true;
}

// All rows run in one test. A failed EXPECT lets the next row go on, while a failed ASSERT ends
// the test and leaves the later rows unrun.
TEST_F(KindLoadMessages, AnItemLackingWhatItsReaderRequiresAndABuildMissingAPartSayWhatAndWhy) {
  const std::wstring global = L"\\Solution\\system\\global";
  const std::wstring common = L"\\Solution\\default\\Common";
  // The file's path follows this text in the posted line, so it is a part of its own. The word
  // "file" also keeps this line apart from the category's "Load item image_list fail!".
  const std::wstring fail = L"[Error] Load item file ";
  // The reader rows take one required piece out of an item file, or rename it: "node_list>"
  // matches both the start and the end tag, so the XML stays well formed. The build rows edit the
  // category's file instead, taking out its `<item>` entry, and build the project named last in
  // the row.
  const std::vector<Case> cases = {
      {"image record without an ID",
       L"demo/default/Common/project/image/image_list.xml",
       "\t\t\t<id>IMG_BUSY</id>\r\n",
       "",
       {fail, L"image_list.xml fail! A <record> has no <id>."},
       L"Load item image_list fail!"},
      {"image record without a file",
       L"demo/default/Common/project/image/image_list.xml",
       "\t\t\t<file_list>\r\n\t\t\t\t<file>busy.gif</file>\r\n\t\t\t</file_list>\r\n",
       "",
       {fail, L"image_list.xml fail! Its record IMG_BUSY has neither <file> nor <file_list>."},
       L"Load item image_list fail!"},
      {"image record list without its start code",
       L"demo/default/Common/project/image/image_list.xml",
       " start=\"3000\"",
       "",
       {fail, L"image_list.xml fail! A <record_list> has no \"start\" attribute."},
       L"Load item image_list fail!"},
      {"melody record without an ID",
       L"demo/default/Common/project/melody/melody_list.xml",
       "\t\t\t<id>MELODY_CHIME</id>\r\n",
       "",
       {fail, L"melody_list.xml fail! A <record> has no <id>."},
       L"Load item melody_list fail!"},
      {"boot record list without its type",
       L"demo/system/global_Res/boot/boot_list.xml",
       " type=\"img\"",
       "",
       {fail, L"boot_list.xml fail! A <record_list> has no \"type\" attribute."},
       L"Load item boot_list fail!"},
      {"DRU font without its width",
       L"demo/system/global_Res/drufont/DRU_00.xml",
       "\t\t<width>16</width>\r\n",
       "",
       {fail, L"DRU_00.xml fail! It has no <width>."},
       L"Load item DRU_00 fail!"},
      {"DRU font source without its file",
       L"demo/system/global_Res/drufont/DRU_00.xml",
       " file=\"dru_demo.c\"",
       "",
       {fail, L"DRU_00.xml fail! A <source> has no \"file\" attribute."},
       L"Load item DRU_00 fail!"},
      {"IME engine without its vendor",
       L"demo/system/global_Res/ime/IME_00.xml",
       "\t\t<vendor>0x01</vendor>\r\n",
       "",
       {fail, L"IME_00.xml fail! It has no <vendor>."},
       L"Load item IME_00 fail!"},
      {"menu node without its application",
       L"demo/system/global_Res/menu/main_menu.xml",
       " ap=\"Camera\"",
       "",
       {fail, L"main_menu.xml fail! A <node> has no \"ap\" attribute."},
       L"Load item main_menu fail!"},
      {"view definition record without its header file",
       L"demo/system/global_Res/vdd/vdf_list.xml",
       "\t\t\t<hfile>demo_main_vdf.h</hfile>\r\n",
       "",
       {fail, L"vdf_list.xml fail! Its record VDD_DEMO_MAIN has no <hfile>."},
       L"Load item vdf_list fail"},
      {"theme record without its header file",
       L"demo/default/Common/project/theme/rs_list.xml",
       "\t\t\t<hfile>demo_main_rs.h</hfile>\r\n",
       "",
       {fail, L"rs_list.xml fail! Its record RS_DEMO_MAIN has no <hfile>."},
       L"Load item rs_list fail"},
      {"setting file node without its file name",
       L"demo/system/global_Res/setting/demo.xml",
       " filename=\"demo_cfg.c\"",
       "",
       {fail, L"demo.xml fail! A <node> has no \"filename\" attribute."},
       L"Load item demo fail!"},
      {"setting item without its node list",
       L"demo/system/global_Res/setting/demo.xml",
       "node_list>",
       "node_lost>",
       {fail, L"demo.xml fail! It has no <node_list>."},
       L"Load item demo fail!"},
      {"third party item without its ID",
       L"demo/default/Phone/project/3rd/THIRD_TONE.xml",
       "\t\t<id>THIRD_TONE</id>\r\n",
       "",
       {fail, L"THIRD_TONE.xml fail! It has no <id>."},
       L"Load item THIRD_TONE fail!"},
      {"IME category without items",
       L"demo/system/global_Res/ime.xml",
       "\t\t\t<item>IME_00</item>\r\n",
       "",
       {L"[IME]: Item IME_00 is missing: the build's list", L"\\Solution\\system\\global\\ime does not hold it"},
       L"",
       global},
      {"handwriting category without items",
       L"demo/system/global_Res/handwriting.xml",
       "\t\t\t<item>HW_00</item>\r\n",
       "",
       {L"[Handwriting]: Item HW_00 is missing", L"\\Solution\\system\\global\\handwriting does not hold it"},
       L"",
       global},
      {"boot category without items",
       L"demo/system/global_Res/boot.xml",
       "<item>boot_list</item>",
       "",
       {L"The boot category's", L"BOOT.CUS is missing: the category holds no items, so its build writes none"},
       L"",
       global},
      {"melody category without items",
       L"demo/default/Common/project/Melodies.xml",
       "<item>melody_list</item>",
       "",
       {L"The melody category's", L"MELODY.CUS is missing: the category holds no items"},
       L"",
       common},
      {"view definition category without items",
       L"demo/default/Common/project/VDFs.xml",
       "<item>vdf_list</item>",
       "",
       {L"The vdd category's", L"VDF.CUS is missing: the category holds no items"},
       L"",
       common},
      {"theme category without items",
       L"demo/default/Common/project/Themes.xml",
       "<item>rs_list</item>",
       "",
       {L"The theme category's", L"THEME.CUS is missing: the category holds no items"},
       L"",
       common},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Several rows edit the same file, for example image_list.xml, so the previous copy has to go
    // or its edit would add to this one.
    plat::removeTree(dir.file(L"demo"));
    vkt_test::copyExampleSolution(plat::toUtf8(dir.file(L"demo")));
    std::string bytes = dir.read(c.file);
    // Guards the table against changes to the example: without a match the row would test an
    // unedited file.
    ASSERT_NE(bytes.find(c.from), std::string::npos);
    // The search resumes behind the replacement, so inserted text is never searched again. With an
    // empty `to` it resumes at the same place, where the text after the deleted piece now stands.
    for (std::size_t at = bytes.find(c.from); at != std::string::npos; at = bytes.find(c.from, at + c.to.size()))
      bytes.replace(at, c.from.size(), c.to);
    dir.write(c.file, bytes);

    // Made before the open, whose lines the reader rows check, and anew for each row, so no
    // earlier row's line can match.
    vkt_test::UiMessages messages;
    CXSolutionRoot* solution = Solution_create();
    // An item that cannot be loaded does not fail the open; the posted lines are the only sign of
    // it here.
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
    if (!c.build.empty()) {
      EXPECT_NE(Project_BuildAll(solution, vkt_test::buildContext(c.build)), VKT_SUCCESS);
    }
    Solution_close(&solution);
    // The number of lines is an index no line has, so it stands for "not found".
    std::size_t named = messages.lines.size(), listed = messages.lines.size();
    for (std::size_t i = 0; i < messages.lines.size(); ++i) {
      // Keeps the first match, since `named` no longer equals the number of lines once it is set.
      if (named == messages.lines.size() && lineHolds(messages.lines[i], c.parts)) named = i;
      // Keeps the last match. The test for an empty `listLine` is needed because finding an empty
      // string succeeds in every line.
      if (!c.listLine.empty() && messages.lines[i].find(c.listLine) != std::wstring::npos) listed = i;
    }
    // The last part is the most specific one, so the failure shows that; a row therefore needs at
    // least one part.
    EXPECT_LT(named, messages.lines.size()) << "no line holds " << plat::toUtf8(c.parts.back());
    if (!c.listLine.empty()) {
      EXPECT_LT(named, listed) << "the category's own line is missing or comes first";
    }
  }
}

}  // namespace
