// Add AP (Customization) over a default project one of whose category files
// lies outside the project's folder, where the global project keeps its own
// ("..\global_Res\boot"): a copy of the example whose default\Common lists
// the global project's category of a kind, its files copied beside
// default's projects. The new customer project's customize files lie beside
// its others (project\<title>), and its project file names each one where
// it lies; a category it has no customize file of (the menu kind makes
// none, a kind without customize files has none) gets no line and shows
// its base project's. Before, the line named the base's place as seen from
// the customer's folder, a file never made: every open reported a load
// failure of the customer project, and the base's delete of that category
// was refused for a customize file that "did not load".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/client.h"
#include "model/core/xresbase.h"
#include "support/example_solution.h"
#include "support/solution_dir.h"
#include "support/ui_messages.h"

namespace customer_outside_category_test {

struct Kind {
  const char* name;
  // The customer project's customize category file, below the copy; empty
  // where it has none and shows its base's.
  const wchar_t* customizeFile;
};
const Kind kKinds[] = {
    {"boot", L"Silver/Common/project/boot.xml"},
    {"menu", L""},
    {"plmn", L""},
};

class CustomerOutsideCategory : public vkt_test::ExampleSolutionTest, public ::testing::WithParamInterface<Kind> {
 protected:
  void SetUp() override {
    ExampleSolutionTest::SetUp();
    Solution_close(&solution);
    std::error_code error;
    std::filesystem::copy(plat::toUtf8(dir.file(L"demo/system/global_Res")),
                          plat::toUtf8(dir.file(L"demo/default/global_Res")), std::filesystem::copy_options::recursive,
                          error);
    ASSERT_FALSE(error) << error.message();
    std::string project;
    ASSERT_TRUE(plat::readFile(dir.file(L"demo/default/Common/Common.xml"), project));
    const std::size_t at = project.find("\t<category ");
    ASSERT_NE(at, std::string::npos);
    project.insert(at, line());
    dir.write(L"demo/default/Common/Common.xml", project);
    open();
  }
  CXResBase* root() const { return Solution_rootNode(solution); }
  std::string line() const {
    const std::string kind = GetParam().name;
    return "\t<category type=\"" + kind + "\">..\\global_Res\\" + kind + "</category>\r\n";
  }
  std::wstring category(const wchar_t* group) const {
    return std::wstring(L"\\Solution\\") + group + L"\\Common\\" + plat::fromUtf8(GetParam().name);
  }
  // The copy opened again: no load message is an error.
  void reopenWithoutLoadErrors() {
    vkt_test::UiMessages messages;
    open();
    for (const auto& entry : messages.entries)
      EXPECT_FALSE(entry.kind == VKT_MSG_LOAD && entry.severity == VKT_SEVERITY_ERROR) << plat::toUtf8(entry.text);
  }
  std::string silverProject() const {
    std::string text;
    EXPECT_TRUE(plat::readFile(dir.file(L"demo/Silver/Common/Common.xml"), text));
    return text;
  }
};

TEST_P(CustomerOutsideCategory, TheCustomerProjectOpensCleanAndTheBaseDeletesTheCategory) {
  const Kind& kind = GetParam();
  ASSERT_NE(root()->FindNode(category(L"default")), nullptr);
  ASSERT_EQ(Solution_newItem(root(), L"Silver"), VKT_SUCCESS);
  ASSERT_EQ(ResGroup_NewCustomizationAP(root(), L"\\Solution\\Silver", L"Common"), VKT_SUCCESS);
  ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
  reopenWithoutLoadErrors();

  const std::string type = std::string("<category type=\"") + kind.name + "\">";
  const CXResBase* silver = root()->FindNode(category(L"Silver"));
  ASSERT_NE(silver, nullptr);
  if (*kind.customizeFile != L'\0') {
    EXPECT_TRUE(silver->HasDeltaFile());
    EXPECT_EQ(silver->GetFilePath(Side::Delta), dir.file(L"demo/") + kind.customizeFile);
    EXPECT_NE(silverProject().find(type + ".\\project\\" + kind.name + "</category>"), std::string::npos)
        << silverProject();
  } else {
    EXPECT_FALSE(silver->HasDeltaFile());
    EXPECT_EQ(silverProject().find(type), std::string::npos) << silverProject();
  }

  // The tree's Delete of default's category: the customer categories over
  // it are checked first, a customer's own goes first, then the base's.
  vkt_test::UiMessages messages;
  EXPECT_EQ(Node_refuseDeleteOverUnread(root(), category(L"Silver")), VKT_SUCCESS);
  if (silver->HasDeltaFile()) {
    EXPECT_EQ(Base_deleteItem(root(), category(L"Silver")), VKT_SUCCESS);
  }
  EXPECT_EQ(Base_deleteItem(root(), category(L"default")), VKT_SUCCESS);
  for (const std::wstring& text : messages.lines) EXPECT_EQ(text.find(L"did not load"), std::wstring::npos);
  ASSERT_EQ(Solution_saveAll(root()), VKT_SUCCESS);
  reopenWithoutLoadErrors();
  for (const wchar_t* group : {L"default", L"Gold", L"Silver"})
    EXPECT_EQ(root()->FindNode(category(group)), nullptr) << plat::toUtf8(group);
  std::string project;
  ASSERT_TRUE(plat::readFile(dir.file(L"demo/default/Common/Common.xml"), project));
  EXPECT_EQ(project.find(type), std::string::npos);
  EXPECT_EQ(silverProject().find(type), std::string::npos);
  EXPECT_FALSE(plat::exists(dir.file(L"demo/default/global_Res/") + plat::fromUtf8(kind.name) + L".xml"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, CustomerOutsideCategory, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace customer_outside_category_test
