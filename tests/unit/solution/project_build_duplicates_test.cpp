// Two entries that the project build's data cannot tell apart used to build
// without a word: two IME vendors whose codes give one code byte, two PLMN
// rows whose MCC and MNC give one index key. The global project's build of
// the example warns, naming both, and still builds.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_build_context.h"
#include "client/client_calls_solution.h"
#include "client/client_solution.h"
#include "libcommon/langcode.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

// Each case edits one XML file in its own copy of the example solution, opens the copy, builds the
// global project and searches the captured UI messages for the expected text. The edits are plain
// text insertions made on disk before the solution is opened, so the build works from the altered
// files. The program folder and the language codes are set up once and serve all the cases.
std::string duplicatesRead(const std::wstring& file) {
  std::string bytes;
  plat::readFile(file, bytes);
  return bytes;
}

// Inserts `text` after the first `anchor` of the file.
void duplicatesInsert(const std::wstring& file, const std::string& anchor, const std::string& text) {
  std::string bytes = duplicatesRead(file);
  // The match is byte for byte, tabs and CRLF included, so a changed layout in the example files
  // stops the helper here. The ASSERT macros return from the function they stand in, which is why
  // this one has to stay void.
  const std::size_t at = bytes.find(anchor);
  ASSERT_NE(at, std::string::npos) << anchor;
  bytes.insert(at + anchor.size(), text);
  ASSERT_TRUE(plat::writeFileAtomic(file, bytes));
}

TEST(ProjectBuildDuplicates, EntriesTheBuiltDataCannotTellApartAreNamedInAWarning) {
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope(dir.path());
  vkt_test::copyProgramFiles(plat::toUtf8(dir.path()));
  LangCode_load();
  const std::string vendor = "<vendor name=\"Demo Input\" code=\"0x01\">VENDOR_DEMO_INPUT</vendor>";
  // The tail of a PLMN item after its MNC. Its long name is the one shown in brackets for the
  // inserted row in the warning.
  const std::string row = "\t\t\t<ename_long>China Mobile</ename_long>\r\n\t\t\t<ename_short>CMCC</ename_short>\r\n"
                          "\t\t\t<local_info_list>\r\n\t\t\t\t<local_info code_iso639=\"\">\r\n"
                          "\t\t\t\t\t<lname_long></lname_long>\r\n\t\t\t\t\t<lname_short></lname_short>\r\n"
                          "\t\t\t\t</local_info>\r\n\t\t\t</local_info_list>\r\n";
  struct Case {
    const char* name;
    std::function<void(const std::wstring& demo)> damage;
    std::wstring warning;  // empty: no warning
  };
  const std::vector<Case> cases = {
      {"nothing doubled", [](const std::wstring&) {}, L""},
      {"a second vendor with the same code",
       [&](const std::wstring& demo) {
         duplicatesInsert(demo + L"/system/global_Res/ime.xml", vendor,
                          "\r\n\t\t\t<vendor name=\"Other\" code=\"0x01\">VENDOR_OTHER</vendor>");
       },
       L"[Warning]: [IME]: [ime] The vendors VENDOR_DEMO_INPUT (code 0x01) and VENDOR_OTHER (code 0x01) have one "
       L"code."},
      {"a second vendor whose code reads as the same byte",
       [&](const std::wstring& demo) {
         // The codes differ as text, "0x01" and "1", yet both read as 1. The warning quotes each
         // as written.
         duplicatesInsert(demo + L"/system/global_Res/ime.xml", vendor,
                          "\r\n\t\t\t<vendor name=\"Other\" code=\"1\">VENDOR_OTHER</vendor>");
       },
       L"The vendors VENDOR_DEMO_INPUT (code 0x01) and VENDOR_OTHER (code 1) have one code."},
      {"a second row of one operator",
       [&](const std::wstring& demo) {
         // Inserted straight after the list's opening tag, the new row comes first, so the warning
         // names MNC 000 before 00.
         duplicatesInsert(demo + L"/system/global_Res/plmn/PLMN_00.xml", "\t<item_list>\r\n",
                          "\t\t<item>\r\n\t\t\t<country_init>China</country_init>\r\n\t\t\t<mcc>460</mcc>\r\n"
                          "\t\t\t<mnc>000</mnc>\r\n" +
                              row + "\t\t</item>\r\n");
       },
       L"[Warning]: [PLMN Table]:PLMN_00 => MCC: 460, MNC: 000 (China Mobile) and MCC: 460, MNC: 00 (China Mobile) "
       L"are one operator."},
  };
  int copies = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case, demo1, demo2 and so on, keeps one case's edit out of the next.
    const std::wstring demo = dir.path() + L"/demo" + std::to_wstring(++copies);
    vkt_test::copyExampleSolution(plat::toUtf8(demo));
    c.damage(demo);
    CXSolutionRoot* root = Solution_createRoot();
    ASSERT_EQ(Solution_open(root, demo + L"/demo.xml"), VKT_SUCCESS);
    // Created after the open, so only messages from the build and the close are judged.
    vkt_test::UiMessages messages;
    _VKT_BUILD_CONTEXT context;
    Client_fillBuildContext(context, L"\\Solution\\system\\global");
    const VKT_RESULT built = Project_BuildAll(Solution_rootNode(root), context);
    Solution_close(&root);
    std::wstring log;
    for (const std::wstring& line : messages.lines) log += line;
    EXPECT_TRUE(VKT_SUCCEEDED(built)) << plat::toUtf8(log);
    if (c.warning.empty()) {
      // The unaltered example must give no warning, otherwise the other cases would prove little.
      EXPECT_FALSE(messages.Has(L"[Warning]")) << plat::toUtf8(log);
    } else {
      EXPECT_TRUE(messages.Has(c.warning)) << plat::toUtf8(log);
    }
  }
  LangCode_clear();
}

}  // namespace
