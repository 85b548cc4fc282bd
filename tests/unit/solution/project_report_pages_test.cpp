// Project reports: the index page links the category reports in their
// order and answers the first failure; the size rows stop at the first
// failing category.
#include <gtest/gtest.h>

#include <sstream>

#include "project_build_support.h"
#include "project_test_support.h"

namespace {

// Gives a fixed answer to both report calls, so a test can place a failure at a chosen category.
// The calls list belongs to the fixture.
class ReportingCate : public pbuild_test::RecordingCate {
 public:
  ReportingCate(CXProject& project, std::uint32_t type, VKT_RESULT answer, std::vector<std::wstring>* calls)
      : RecordingCate(project, type, nullptr), answer_(answer), calls_(calls) {}
  // The file name is set even when the answer is a failure, so the index has to go by the result
  // to leave the link out.
  VKT_RESULT GenReport(std::wstring& file) override {
    file = L"/r/" + std::wstring(XCateTypeName(GetCateType())) + L".html";
    return answer_;
  }
  VKT_RESULT GenReportCusSize(std::ostream& stream, const std::wstring& prefix) override {
    // Logged before answering, so the failing category appears in the list too.
    calls_->push_back(prefix + L":" + XCateTypeName(GetCateType()));
    return answer_;
  }

 private:
  VKT_RESULT answer_;
  std::vector<std::wstring>* calls_;
};

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project.SetContextFile(fx.sol + L"/default/P/P.xml");
    plat::createDirectories(fx.sol + L"/default/P");
  }
  void attach(std::uint32_t type, VKT_RESULT answer) {
    project.AttachCategory(new ReportingCate(project, type, answer, &calls));
  }
  prj_test::SolutionFixture fx;
  CXProject project{2, L"\\Solution\\default\\P", &fx.context};
  std::vector<std::wstring> calls;
};

// Attached as vdd, image, lang but linked as lang, vdd: the order does not come from attaching.
// The failing image gets no link, yet the page is finished and the failure is answered at the end.
TEST_F(ReportTest, IndexLinksInOrderAndAnswersTheFirstFailure) {
  attach(VKT_CATE_VDD, VKT_SUCCESS);
  attach(VKT_CATE_IMAGE, VKT_ERR_UNSUCCESSFUL);
  attach(VKT_CATE_LANG, VKT_SUCCESS);
  std::wstring file;
  EXPECT_EQ(project.GenReport(file), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(file, fx.sol + L"/default/P/index.html");
  EXPECT_EQ(fx.read(L"default/P/index.html"),
            "<html>\r\n<head>\r\n<title>Project</title>\r\n</head>\r\n<body>\r\n<h2>Solution</h2>\r\n"
            "<a href=\"file:///r/lang.html\">String Table</a><p>\r\n"
            "<a href=\"file:///r/vdd.html\">VDF</a><p>\r\n</body>\r\n</html>\r\n");
}

// Melody is attached first but comes after plmn in the row order, so the stop at plmn means it is
// never asked.
TEST_F(ReportTest, SizeRowsStopAtTheFirstFailure) {
  attach(VKT_CATE_MELODY, VKT_SUCCESS);
  attach(VKT_CATE_PLMN, VKT_ERR_UNSUCCESSFUL);
  attach(VKT_CATE_BOOT, VKT_SUCCESS);
  std::ostringstream stream;
  EXPECT_EQ(project.GenReportCusSize(stream, L"\\default"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(calls, (std::vector<std::wstring>{L"\\default\\P:boot", L"\\default\\P:plmn"}));
}

}  // namespace
