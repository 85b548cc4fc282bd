// The log of an open whose categories load apart (and whose string tables
// read their item files on helper threads) holds what the open in turn
// holds, line for line: each load's lines once, in its turn; none of a load
// that was dropped and done again, and no farewell of its nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/commlogfilewriter.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "platform/workers.h"
#include "support/example_solution.h"
#include "support/ui_messages.h"

namespace {

class CategoriesAheadLog : public vkt_test::ExampleCopyTest {
 protected:
  void SetUp() override {
    ExampleCopyTest::SetUp();
    LogWritter_init(L"VKT.log");
  }
  void TearDown() override {
    LogWritter_exit();
    ExampleCopyTest::TearDown();
  }

  // The log lines of one open and close, each without its clock and
  // thread (the text from the level on), less the lines that carry the
  // time of day and the note of a category taken as loaded apart; and
  // those notes.
  struct Logged {
    std::vector<std::wstring> lines;
    std::vector<std::wstring> takenApart;
  };
  Logged openOnce(bool inTurn, const std::wstring& folder) {
    EXPECT_TRUE(plat::createDirectories(folder));
    LogWritter_setLogFile(folder + L"/VKT/VKT.log", 40, 1, 10240);
    {
      vkt_test::UiMessages messages;
      std::optional<plat::WriteBoundary> everywhere;
      if (inTurn) everywhere.emplace([] { return std::vector<plat::BoundaryFolder>{{L"/"}}; }, nullptr);
      VKT_RESULT answer = VKT_ERR_UNSUCCESSFUL;
      CXSolutionRoot* solution = open(answer);
      EXPECT_NE(solution, nullptr) << std::hex << answer;
      Solution_close(&solution);
    }
    const std::wstring file = LogWritter_getCurrentFile();
    LogWritter_setEnable(0);
    std::string bytes;
    EXPECT_TRUE(plat::readFile(file, bytes)) << plat::toUtf8(file);
    Logged logged;
    const std::wstring text = plat::fromUtf16LEBytes(bytes);
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find(L"\r\n", start);
      if (end == std::wstring::npos) end = text.size();
      const std::wstring line = text.substr(start, end - start);
      start = end + 2;
      const std::size_t tab = line.find(L'\t');
      std::wstring rest = tab == std::wstring::npos ? line : line.substr(tab + 1);
      // A setting value's handle counts the nodes the process has made.
      if (rest.find(L"[_InitializerStructValueAfterLoad()]") != std::wstring::npos) {
        const std::size_t last = rest.rfind(L' ', rest.find(L"\t[xsetting"));
        if (last != std::wstring::npos) rest.erase(last, rest.find(L'\t', last) - last);
      }
      if (rest.find(L"[LogWritter_setEnable()]") != std::wstring::npos || rest.find(L"Load time") != std::wstring::npos)
        continue;
      if (rest.find(L" loaded apart, beside the lines before it") != std::wstring::npos)
        logged.takenApart.push_back(rest);
      else
        logged.lines.push_back(rest);
    }
    return logged;
  }
};

TEST_F(CategoriesAheadLog, EachLoadIsLoggedOnceInItsTurn) {
  struct Case {
    const char* what;
    std::wstring missing;  // a file removed from the copy, below the solution folder
    // Lines of a load that is done apart, dropped (it posts an error) and
    // done again in turn: in the log once each.
    std::vector<std::wstring> once;
  };
  const Case cases[] = {
      {"as shipped", L"", {}},
      {"the PLMN table's item file is missing",
       L"system/global_Res/plmn/PLMN_00.xml",
       {L"[CXItemListCate::Load]: Load " + at(L"system/global_Res/plmn.xml") + L"\t",
        L"[~CXResBase]: ~FullObject:\\Solution\\system\\global\\plmn\\PLMN_00\t",
        L"[CXPLMNCate]: Load item PLMN_00 fail!\t"}},
  };
  int folder = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshCopy();
    if (!c.missing.empty()) {
      ASSERT_TRUE(plat::removeFile(at(c.missing)));
    }
    const Logged inTurn = openOnce(true, dir.path() + L"/log" + std::to_wstring(folder++));
    const Logged ahead = openOnce(false, dir.path() + L"/log" + std::to_wstring(folder++));
    EXPECT_TRUE(inTurn.takenApart.empty());
    if (plat::processorCount() > 1) {
      EXPECT_FALSE(ahead.takenApart.empty());
    }
    ASSERT_FALSE(inTurn.lines.empty());
    EXPECT_EQ(ahead.lines.size(), inTurn.lines.size());
    for (std::size_t i = 0; i < std::max(ahead.lines.size(), inTurn.lines.size()); ++i) {
      const std::wstring a = i < ahead.lines.size() ? ahead.lines[i] : L"(none)";
      const std::wstring b = i < inTurn.lines.size() ? inTurn.lines[i] : L"(none)";
      if (a != b) {
        ADD_FAILURE() << "line " << i << ": " << plat::toUtf8(a) << "\n  in turn: " << plat::toUtf8(b);
        break;
      }
    }
    for (const std::wstring& part : c.once) {
      EXPECT_EQ(std::count_if(ahead.lines.begin(), ahead.lines.end(),
                              [&](const std::wstring& line) { return line.find(part) != std::wstring::npos; }),
                1)
          << plat::toUtf8(part);
    }
  }
}

}  // namespace
