// Tools > Verify String Table on a copy of the example whose string table
// holds IDs that break the naming rule: the check writes its page, lists the
// faulty IDs there and ends as a generated report, which it opens; the pane
// holds the banner and the result, no line with the page's path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/fs.h"
#include "platform/text.h"
#include "studio_fixture.h"
#include "ui/logic/commands.h"
#include "ui/logic/report_workers.h"

namespace {

namespace fs = std::filesystem;
using namespace vkt::ui;
using namespace vkt_ui_test;

class VerifyStringTableFaultsTest : public StudioTest {
 protected:
  void TearDown() override {
    SetReportOpener({});
    StudioTest::TearDown();
  }
};

TEST_F(VerifyStringTableFaultsTest, APageThatListsFaultyIdsIsAGeneratedReport) {
  solution = copyDemo(dir);
  const fs::path table = fs::path(plat::toUtf8(solution)).parent_path() / "system" / "global_Res" / "lang.xml";
  std::stringstream text;
  text << std::ifstream(table, std::ios::binary).rdbuf();
  std::string xml = text.str();
  const std::string common = "<id_list type=\"common\" start=\"256\">";
  const std::size_t at = xml.find(common);
  ASSERT_NE(at, std::string::npos);
  xml.insert(at + common.size(),
             "\r\n\t\t\t<id_item>\r\n\t\t\t\t<id>BADLY_NAMED</id>\r\n\t\t\t\t<description>Faulty</description>\r\n"
             "\t\t\t</id_item>\r\n\t\t\t<id_item>\r\n\t\t\t\t<id>TXT_NOLAYOUT_N_ONE</id>\r\n"
             "\t\t\t\t<description>Faulty</description>\r\n\t\t\t</id_item>");
  std::ofstream(table, std::ios::binary | std::ios::trunc) << xml;
  openSolution();

  std::vector<std::wstring> opened;
  SetReportOpener([&opened](const std::wstring& f) {
    opened.push_back(f);
    return std::wstring();
  });
  GetMessageWnd()->ClearText();
  wxCommandEvent command(wxEVT_MENU, ID_VERIFY_STRING_TABLE);
  GetMainFrame()->GetEventHandler()->ProcessEvent(command);
  const auto pane = [] { return GetMessageWnd()->GetText(); };
  ASSERT_TRUE(pumpUntil([&] { return pane().find(L"Generate report") != std::wstring::npos; }));
  pumpFor(50);

  ASSERT_EQ(opened.size(), 1u) << plat::toUtf8(pane());
  EXPECT_EQ(pane(), L"====== Generate report (verify string table) started ======\r\nGenerating ...\r\n"
                    L"Generate report succeeded !\r\n")
      << plat::toUtf8(pane());
  EXPECT_EQ(pane().find(L"failed"), std::wstring::npos) << plat::toUtf8(pane());
  std::string page;
  ASSERT_TRUE(plat::readFile(opened[0], page));
  EXPECT_NE(page.find("<td>BADLY_NAMED</td>\r\n<td>ID Error: can not parse the ID</td>"), std::string::npos) << page;
  EXPECT_NE(page.find("<td>TXT_NOLAYOUT_N_ONE</td>\r\n<td>ID Error: no layout name</td>"), std::string::npos)
      << page;
  EXPECT_EQ(page.find("TXT_LIL_N_HELLO"), std::string::npos) << "an ID that passes is not listed";
}

}  // namespace
