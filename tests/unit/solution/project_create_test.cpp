// Creating categories and projects by name: invalid names, existing names
// and kinds that are not built yet change nothing.
#include <gtest/gtest.h>

#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "model/solution/xresgroup.h"
#include "project_test_support.h"

namespace {

// A category kind that writes a small base file, standing in for a built
// subsystem.
class WritingCate : public CXCategory {
 public:
  WritingCate(const wchar_t* name, _VKT_FILE_CONTEXT* context) : CXCategory(VKT_CATE_3RD, name, context) {}
  VKT_RESULT _LoadBase(const std::wstring& file) override {
    SetBaseFile(file);
    return VKT_SUCCESS;
  }
  VKT_RESULT _LoadDelta(const std::wstring& file) override {
    SetDeltaFile(file);
    return VKT_SUCCESS;
  }
  VKT_RESULT _SaveBase(const std::wstring& file) override {
    return _WriteFile(file, "<x3rd_cate><xbase/></x3rd_cate>", true) ? VKT_SUCCESS : VKT_ERR_UNSUCCESSFUL;
  }
  VKT_RESULT _SaveDelta(const std::wstring&) override { return VKT_ERR_UNSUCCESSFUL; }
};

class CreateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CXCategoryFactory::Register(VKT_CATE_3RD, [](const wchar_t* name, _VKT_FILE_CONTEXT* context) -> CXCategory* {
      return new WritingCate(name, context);
    });
    // The project has its file, as a loaded one has: a new category is
    // listed in it at the project's next save.
    project.SetContextFile(fx.sol + L"/default/P/P.xml");
    project.SetBaseFile(fx.sol + L"/default/P/P.xml");
  }
  void TearDown() override { CXCategoryFactory::Register(VKT_CATE_3RD, {}); }

  prj_test::SolutionFixture fx;
  CXProject project{1, L"\\Solution\\default\\P", &fx.context};
};

TEST_F(CreateTest, RefusedNamesChangeNothing) {
  struct Case {
    const wchar_t* name;
    VKT_RESULT result;
  };
  const Case cases[] = {
      {L"", VKT_ERR_UNSUCCESSFUL},         {L"..", VKT_ERR_UNSUCCESSFUL},
      {L"a\\image", VKT_ERR_UNSUCCESSFUL}, {L"nope", VKT_ERR_UNSUCCESSFUL},
      {L"font", VKT_ERR_UNSUCCESSFUL},
      {L"Lang", VKT_ERR_UNSUCCESSFUL},  // the real category needs the global string table
  };
  prj_test::Capture capture;
  for (const Case& c : cases) {
    EXPECT_EQ(project.CreateCategory(c.name), c.result) << plat::toUtf8(c.name);
  }
  EXPECT_TRUE(project.GetChildren().empty());
  EXPECT_TRUE(capture.writes.empty());
}

TEST_F(CreateTest, ExistingCategoryIsNotCreatedTwice) {
  CXCategory* created = nullptr;
  ASSERT_EQ(project.CreateCategory(L"3RD", &created), VKT_SUCCESS);
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(project.GetCategory(VKT_CATE_3RD), created);
  EXPECT_EQ(project.GetChildByName(L"3rd"), created);
  EXPECT_EQ(fx.read(L"default/P/project/3rd.xml"), "<x3rd_cate><xbase/></x3rd_cate>");
  EXPECT_FALSE(plat::exists(fx.sol + L"/default/P/P.xml"));
  ASSERT_EQ(project.Save(nullptr), VKT_SUCCESS);
  EXPECT_NE(fx.read(L"default/P/P.xml").find("<category type=\"3rd\">.\\project\\3rd</category>"),
            std::string::npos)
      << fx.read(L"default/P/P.xml");

  prj_test::Capture capture;
  EXPECT_EQ(project.CreateCategory(L"3rd"), VKT_ERR_EXISTS);
  EXPECT_EQ(project.GetChildren().size(), 1u);
  EXPECT_TRUE(capture.writes.empty());

  // A file of that name that the project does not know is not overwritten.
  CXProject other{1, L"\\Solution\\default\\Q", &fx.context};
  other.SetContextFile(fx.sol + L"/default/P/P.xml");
  EXPECT_EQ(other.CreateCategory(L"3rd"), VKT_ERR_EXISTS);
  EXPECT_TRUE(capture.writes.empty());

  // A customer project has no default-group category to take it from.
  CXProject customer{2, L"\\Solution\\cust\\P", &fx.context};
  EXPECT_EQ(customer.CreateCategory(L"3rd"), VKT_ERR_UNSUCCESSFUL);
}

TEST_F(CreateTest, ANewThemeCategoryGetsItsFirstItem) {
  CXCategory* created = nullptr;
  ASSERT_EQ(project.CreateCategory(L"theme", &created), VKT_SUCCESS);
  ASSERT_NE(created, nullptr);
  EXPECT_NE(created->GetChildByName(L"rs_list"), nullptr);
  EXPECT_NE(fx.read(L"default/P/project/Themes.xml").find("\t\t<item>rs_list</item>\r\n"), std::string::npos);
  EXPECT_NE(fx.read(L"default/P/project/theme/rs_list.xml").find("<xtheme>"), std::string::npos);
}

TEST_F(CreateTest, NewProjectNames) {
  CXResGroup group(VKT_GROUP_DEFAULT, L"\\Solution\\default", &fx.context);
  group.AddChild(new CXProject(1, L"\\Solution\\default\\Common", &fx.context), L"Common");
  EXPECT_EQ(group.CheckNewProjectName(L"common"), VKT_ERR_EXISTS);
  EXPECT_EQ(group.CheckNewProjectName(L"a/b"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(group.CheckNewProjectName(L"."), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(group.CheckNewProjectName(L"New"), VKT_SUCCESS);
}

}  // namespace
