// The solution reports: the summary page with a link per group report and
// the .cus size CSV with the counter of cussize.txt. Stand-in groups give
// chosen answers and lines.
#include <gtest/gtest.h>

#include <sstream>

#include "libcommon/comm_ini.h"
#include "model/solution/xsolution.h"
#include "platform/fs.h"
#include "support/example_solution.h"
#include "support/report_links.h"
#include "support/requests.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace {

using vkt_test::makeRequest;

class ReportGroup : public CXResBase {
 public:
  ReportGroup(const std::wstring& name, VKT_RESULT answer, std::int64_t bytes = 0)
      : CXResBase(VKT_LEVEL_GROUP, VKT_CATE_NONE, (L"\\Solution\\" + name).c_str(), nullptr, 2),
        answer_(answer),
        bytes_(bytes) {}

  // The path is set even when the answer is a failure, so the summary has to go by the answer, not
  // by an empty path, to leave a link out.
  VKT_RESULT GenReport(std::wstring& out) override {
    out = L"/r/" + GetName() + L"/index.html";
    return answer_;
  }
  // Writes one CSV line and adds the same bytes to the shared counter. The bytes are counted
  // before the answer is given, so a failing group still adds to the total.
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring&) override {
    stream << plat::toUtf8(GetName()) << ",App,lang,item," << bytes_ << '\n';
    _AddCusSize(bytes_);
    return answer_;
  }
  VKT_RESULT GenReportCusSizeSummary(std::ostream& stream, const std::wstring& argument,
                                     const std::wstring&) override {
    return GenReportCusSize(stream, argument);
  }

  // The remaining overrides have no part in the reports; they answer failure, so a report that
  // strayed into one would not get a success from it.
  VKT_RESULT GenCus(_VKT_BUILD_CONTEXT*, const std::vector<std::wstring>*) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT CleanCus(_VKT_BUILD_CONTEXT*) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT ExportBase(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT ExportTW3Delta(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _ExcueteCMD(_VKT_CMD_REQUEST*, void*, std::uint32_t) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _LoadBase(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _LoadDelta(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _SaveBase(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _SaveDelta(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT Import(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _ImportBase(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
  VKT_RESULT _ImportDelta(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }

 private:
  VKT_RESULT answer_;
  std::int64_t bytes_;
};

class SolutionReports : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write(L"s/s.xml",
                 "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xsolution>\r\n<xbase>\r\n<res_base>.</res_base>\r\n"
                 "</xbase>\r\n<xdata>\r\n<res_group_list>\r\n</res_group_list>\r\n</xdata>\r\n</xsolution>\r\n");
    ASSERT_EQ(solution.Open(folder.file(L"s/s.xml")), VKT_SUCCESS);
  }
  void addGroups(std::initializer_list<std::pair<const wchar_t*, VKT_RESULT>> groups, std::int64_t bytes = 0) {
    // The new group is handed to the solution and nothing here deletes it.
    for (const auto& [name, answer] : groups) solution.AddChild(new ReportGroup(name, answer, bytes), name);
  }
  // The counter file lies one level above the solution's own folder "s".
  std::wstring counterFile() const { return folder.file(L"cussize.txt"); }

  vkt_test::SolutionDir folder;
  CXSolution solution;
  std::vector<std::uint8_t> reply = std::vector<std::uint8_t>(65536);
};

TEST_F(SolutionReports, SummaryLinksEveryGroupReport) {
  addGroups({{L"system", VKT_SUCCESS}, {L"default", VKT_SUCCESS}, {L"G<&>", VKT_SUCCESS}});
  auto request = makeRequest(VKT_MAKE_CMD(1, 0, VKT_SOL_REPORT_SUMMARY));
  ASSERT_EQ(solution.ExcueteCMD(request.get(), reply.data(), reply.size()), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::replyText(reply), folder.file(L"s/index.html"));
  // The name G<&> is escaped in two ways: percent codes in the link address (%3C, %26, %3E) and
  // HTML entities in the visible text. The links follow the order in which the groups were added.
  EXPECT_EQ(folder.read(L"s/index.html"),
            "<html>\n<head>\n<title>Project</title>\n</head>\n<body>\n<h2>Solution</h2>\n"
            "<a href=\"file:///r/system/index.html\">system</a><p>\n"
            "<a href=\"file:///r/default/index.html\">default</a><p>\n"
            "<a href=\"file:///r/G%3C%26%3E/index.html\">G&lt;&amp;&gt;</a><p>\n"
            "</body>\n</html>\n");
}

TEST_F(SolutionReports, SummaryAnswersTheFirstFailure) {
  addGroups({{L"system", VKT_SUCCESS}, {L"default", VKT_ERR_LOAD_FILE}, {L"Gold", VKT_ERR_UNSUCCESSFUL},
             {L"Last", VKT_SUCCESS}});
  std::wstring file;
  // Two groups fail with different codes and the earlier one is answered. The loop does not stop
  // there: "Last" still gets its link, while the failed groups get none.
  EXPECT_EQ(solution.GenReport(file), VKT_ERR_LOAD_FILE);
  const std::string page = folder.read(L"s/index.html");
  EXPECT_NE(page.find(">system</a>"), std::string::npos);
  EXPECT_NE(page.find(">Last</a>"), std::string::npos);
  EXPECT_EQ(page.find(">default</a>"), std::string::npos);
  EXPECT_EQ(page.find(">Gold</a>"), std::string::npos);
}

TEST_F(SolutionReports, SummaryThatCannotBeWrittenSaysSo) {
  addGroups({{L"system", VKT_SUCCESS}});
  vkt_test::UiMessages messages;
  // Makes every write to a path containing "index.html" fail, which hits the summary page.
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.find(L"index.html") != path.npos; });
  std::wstring file;
  const VKT_RESULT result = solution.GenReport(file);
  // The fault is a global setting, so it is taken back before the checks and cannot reach later
  // tests.
  plat::setWriteFaultForTesting(nullptr);
  EXPECT_EQ(result, VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"Write file " + folder.file(L"s/index.html") + L" fail!"));
  EXPECT_FALSE(plat::exists(folder.file(L"s/index.html")));
}

TEST_F(SolutionReports, SizeSummaryCountsThisReportOnly) {
  // A total left by an earlier run does not count.
  folder.write(L"cussize.txt", "[CUS_SIZE]\r\nSIZE=999999\r\n[CUS_FILE]\r\nNAME=" +
                                   plat::toUtf8(folder.file(L"final.CUS")) + "\r\n");
  folder.write(L"final.CUS", std::string(1000, 'x'));
  // Two groups of 300 bytes count 600, and the final file has 1000, so the padding line shows 1000
  // - 600 = 400. Had the old 999999 been kept, it would show -999599.
  addGroups({{L"system", VKT_SUCCESS}, {L"default", VKT_SUCCESS}}, 300);
  std::ostringstream csv;
  ASSERT_EQ(solution.GenReportCusSizeSummary(csv, L"", L""), VKT_SUCCESS);
  EXPECT_EQ(csv.str(),
            "ResGroup,App,category,item,size (bytes)\n"
            "system,App,lang,item,300\n"
            "default,App,lang,item,300\n"
            "header_and_padding,,,,400\n"
            "total_size,,,,1000\n");
}

TEST_F(SolutionReports, SizeSummaryEdgeCases) {
  // No final file: the whole count is negative padding; totals beyond 32 bits stay exact.
  folder.write(L"cussize.txt", "[CUS_FILE]\r\nNAME=" + plat::toUtf8(folder.file(L"missing.CUS")) + "\r\n");
  struct BigCount : ReportGroup {
    using ReportGroup::ReportGroup;
    // Sets the counter directly to a value above the 32-bit limit of 4294967295. It is done inside
    // the report call because a total written beforehand would not count.
    VKT_RESULT GenReportCusSizeSummary(std::ostream&, const std::wstring&, const std::wstring&) override {
      commSetIniStringW(_GetCusSizeFileName(), L"CUS_SIZE", L"SIZE", L"5000000000");
      return VKT_SUCCESS;
    }
  };
  solution.AddChild(new BigCount(L"system", VKT_SUCCESS), L"system");
  std::ostringstream csv;
  ASSERT_EQ(solution.GenReportCusSizeSummary(csv, L"", L""), VKT_SUCCESS);
  // The missing final file counts as 0 bytes, so the padding is 0 - 5000000000.
  EXPECT_NE(csv.str().find("header_and_padding,,,,-5000000000\ntotal_size,,,,0\n"), std::string::npos);
}

TEST_F(SolutionReports, SizeLinesAnswerTheFirstFailure) {
  folder.write(L"cussize.txt", "[CUS_SIZE]\r\nSIZE=77\r\n");
  addGroups({{L"system", VKT_SUCCESS}, {L"default", VKT_ERR_LOAD_FILE}, {L"Gold", VKT_ERR_UNSUCCESSFUL}}, 5);
  std::ostringstream csv;
  // As in the summary page, the first failure is answered and the later groups are still asked,
  // which the Gold line below shows.
  EXPECT_EQ(solution.GenReportCusSize(csv, L""), VKT_ERR_LOAD_FILE);
  // Searching backwards from position 0 can match only at the start, so this checks that the CSV
  // begins with the header line.
  EXPECT_EQ(csv.str().rfind("ResGroup,App,category,item,size (bytes)\n", 0), 0u);
  EXPECT_NE(csv.str().find("Gold,App,lang,item,5\n"), std::string::npos);
  std::wstring total;
  // Passed by pointer along with the text; it has to be set before the call.
  std::uint32_t size = 260;
  commGetIniStringW(counterFile(), L"CUS_SIZE", L"SIZE", total, &size);
  // Three groups of 5 bytes give 15: the old 77 was dropped, and the two failing groups are
  // counted.
  EXPECT_EQ(total, L"15");
}

TEST_F(SolutionReports, CommandsThatNeedTheGlobalProjectNameItWhenItIsMissing) {
  // The system group holds no project: the messages name the global
  // project's node path in full, word for word.
  addGroups({{L"system", VKT_SUCCESS}});
  struct Case {
    std::uint32_t operation;
    std::wstring message;
  };
  const Case cases[] = {
      {VKT_SOL_CLEAN, L"Cannot clean: the solution has no project \\Solution\\system\\global."},
      {VKT_SOL_GEN_AUTOMAX, L"[Solution]: The project \\Solution\\system\\global does not exist!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // A new collector per case, so a message from the first command cannot satisfy the check of
    // the second.
    vkt_test::UiMessages messages;
    auto request = makeRequest(VKT_MAKE_CMD(1, 0, c.operation));
    EXPECT_NE(solution.ExcueteCMD(request.get(), reply.data(), reply.size()), VKT_SUCCESS);
    EXPECT_TRUE(messages.Has(c.message));
  }
}

// The example's summary, read as its reader reads it: every page is reached
// and every link leads to a file. The customize group Gold gets a page of its
// own instead of overwriting the page of its base group default.
class ExampleReport : public vkt_test::ExampleSolutionTest {};

TEST_F(ExampleReport, EveryLinkOfTheSummaryLeadsToAFileAndEveryGroupHasItsOwnPage) {
  std::wstring summary;
  ASSERT_EQ(Solution_genReportSummary(Solution_rootNode(solution), L"\\Solution", summary), VKT_SUCCESS);
  const vkt_test::ReportWalk walk = vkt_test::walkReportLinks(plat::toUtf8(summary));
  // Compared with an empty list instead of testing for emptiness, so that a failure prints the
  // broken links themselves.
  EXPECT_EQ(walk.broken, std::vector<std::string>{});
  for (const wchar_t* page : {L"demo/system/index.html", L"demo/default/index.html", L"demo/Gold/index.html",
                              L"demo/default/Common/index.html", L"demo/Gold/Common/index.html",
                              L"demo/system/global/languages.html", L"demo/default/Common/vdd.html"}) {
    // The walk starts at the summary, so a page found here not only exists but can be reached by
    // links.
    EXPECT_EQ(walk.pages.count(plat::toUtf8(dir.file(page))), 1u) << plat::toUtf8(page);
  }
  std::string text;
  ASSERT_TRUE(plat::readFile(dir.file(L"demo/default/Common/index.html"), text));
  // The base group's page must not point into the customize group; a "/Gold/" here would mean that
  // the two groups' reports had mixed.
  EXPECT_EQ(text.find("/Gold/"), std::string::npos) << text;
}

}  // namespace
