// Project files: categories by type (unknown types, customize files), what a save keeps, and failures while loading.
#include <gtest/gtest.h>

#include "libcommon/client_state.h"
#include "model/font/xthirdcate.h"
#include "model/solution/xcategory_factory.h"
#include "model/solution/xproject.h"
#include "project_test_support.h"
#include "support/recording_cate.h"

namespace {

using prj_test::category;
using prj_test::projectFile;
using prj_test::ProjectText;

// Image category files as the image category writes them (no items).
const char* const kBaseImages =
    "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<ximage_cate>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n"
    "\t<item_list>\r\n\t</item_list>\r\n</xdata>\r\n</ximage_cate>\r\n";
// Differs from the base form only by the empty xdelta element ahead of xdata.
const char* const kDeltaImages =
    "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<ximage_cate>\r\n<xheader>\r\n</xheader>\r\n<xdelta>\r\n"
    "</xdelta>\r\n<xdata>\r\n\t<item_list>\r\n\t</item_list>\r\n</xdata>\r\n</ximage_cate>\r\n";
// The third party category file as the third party category writes it.
const char* const kBaseThird =
    "<x3rd_cate>\r\n\t<xheader>\r\n\t</xheader>\r\n\t<xdata>\r\n\t\t<item_list>\r\n\t\t</item_list>\r\n"
    "\t</xdata>\r\n</x3rd_cate>\r\n";

// Tests write a base project, and where needed a delta over it, as real files and load them into a
// fresh CXProject. Comparing the bytes on disk with projectFile(text) then shows what a save kept
// or changed.
class ProjectTest : public ::testing::Test {
 protected:
  prj_test::SolutionFixture fx;

  // A base project "B" in default/B with an image and a third party category.
  std::wstring writeBase(ProjectText text = {}) {
    // Only an empty list is replaced, so a test that passes its own categories keeps exactly those
    // lines. Both category files are written either way, whether or not the project names them.
    if (text.categories.empty())
      text.categories = category("image", ".\\project\\Images") + category("3rd", ".\\project\\Third");
    fx.write(L"default/B/setting.ini", "[SECTION]\r\nNAME=sec\r\n");
    fx.write(L"default/B/project/Images.xml", kBaseImages);
    fx.write(L"default/B/project/Third.xml", kBaseThird);
    return fx.write(L"default/B/B.xml", projectFile(text));
  }

  // The base path is relative to the delta's own folder: from cust/B two levels up and down into
  // default/B. The customize files that the lines name are not written here; a test that wants one
  // present must write it itself.
  std::wstring writeDelta(const std::string& categories) {
    ProjectText delta;
    delta.deltaBase = "..\\..\\default\\B\\B.xml";
    delta.categories = categories;
    return fx.write(L"cust/B/B.xml", projectFile(delta));
  }

  // Hands back the project even when loading failed, so a test can look at what was loaded up to
  // then. Success has to be checked through result, which may be left null.
  std::unique_ptr<CXProject> load(const std::wstring& file, VKT_RESULT* result = nullptr) {
    auto project = std::make_unique<CXProject>(2, L"\\Solution\\x\\B", &fx.context);
    const VKT_RESULT r = project->LoadProject(file);
    if (result) *result = r;
    return project;
  }
};

// Version 0.5 is also the one a project file must carry to load; a file with minor 6 is refused
// further down. AsGlobalProject gives the project itself even though this one is created with
// level 2, not 0.
TEST_F(ProjectTest, NewProjectDefaults) {
  CXProject project(2, L"\\Solution\\default\\P", &fx.context);
  EXPECT_EQ(project.GetBaseVersion().major, L"0");
  EXPECT_EQ(project.GetBaseVersion().minor, L"5");
  EXPECT_EQ(project.GetCUSAlignmentSize(), 4);
  EXPECT_TRUE(project.IsSettingEnabled());
  EXPECT_EQ(project.GetSectionName(), L"default_section");
  for (std::uint32_t t = 1; t <= 14; ++t) EXPECT_EQ(project.GetCategory(t), nullptr);
  EXPECT_EQ(project.AsGlobalProject(), static_cast<IXGlobalProject*>(&project));
}

// Of the four lines only image becomes a category: "Lang" fails the case-sensitive type lookup,
// "future" is no known type, and setting is switched off by VKT.INI. The other three must still
// survive a save as text.
TEST_F(ProjectTest, UnknownAndDisabledCategoryLinesAreKeptOnSave) {
  ProjectText text;
  text.categories = category("Lang", ".\\project\\L") + category("image", ".\\project\\Images") +
                    category("future", ".\\x\\y") + category("setting", ".\\project\\Settings");
  const std::wstring file = writeBase(text);
  // Has to be on disk before load(), which creates the project and reads its categories.
  fx.dir.write(L"VKT.INI", "[SETTING]\r\nENABLE=0\r\n");
  VKT_RESULT result = 0;
  auto project = load(file, &result);
  ASSERT_EQ(result, VKT_SUCCESS);
  std::vector<std::wstring> names;
  project->GetChildNameList(names);
  EXPECT_EQ(names, std::vector<std::wstring>{L"image"});
  EXPECT_FALSE(project->IsSettingEnabled());

  {
    // Lines that were skipped while loading do not count as a change, so this save writes nothing.
    prj_test::Capture capture;
    EXPECT_EQ(project->Save(nullptr), VKT_SUCCESS);
    EXPECT_TRUE(capture.writes.empty());
  }
  // A real change rewrites the file with every reference where it stood.
  project->SetPostbuildArgs(L"go");
  ASSERT_EQ(project->Save(nullptr), VKT_SUCCESS);
  text.postbuildArgs = "go";
  EXPECT_EQ(fx.read(L"default/B/B.xml"), projectFile(text));
}

// Calls Load directly, so the context file, which LoadProject is not there to handle, is set by
// hand first. Missing.xml is never written: the melody category fails and takes the load down with
// it, yet image, listed before it, stays attached.
TEST_F(ProjectTest, BaseCategoryThatFailsIsAFailureNotACancel) {
  ProjectText text;
  text.categories = category("image", ".\\project\\Images") + category("melody", ".\\project\\Missing");
  const std::wstring file = writeBase(text);
  prj_test::Capture capture;
  auto project = std::make_unique<CXProject>(2, L"\\Solution\\x\\B", &fx.context);
  project->SetContextFile(file);
  const VKT_RESULT result = project->Load(file);
  EXPECT_TRUE(VKT_FAILED(result));
  EXPECT_NE(result, VKT_ERR_USER_CANCEL);
  EXPECT_TRUE(capture.saw(L"Missing.xml fail!"));
  EXPECT_NE(project->GetCategory(VKT_CATE_IMAGE), nullptr);
  EXPECT_EQ(project->GetCategory(VKT_CATE_MELODY), nullptr);
}

// Only image gets a customize file. The 3rd line is answered with a message, since that kind
// cannot be customized, and the load still succeeds because stop-on-error is off.
TEST_F(ProjectTest, DeltaProjectLaysCustomizeFilesOverItsBase) {
  writeBase();
  fx.write(L"cust/B/project/Images.xml", kDeltaImages);
  const std::string deltaCategories = category("image", ".\\project\\Images") + category("3rd", ".\\project\\Third");
  const std::wstring file = writeDelta(deltaCategories);
  prj_test::Capture capture;
  VKT_RESULT result = 0;
  auto project = load(file, &result);
  ASSERT_EQ(result, VKT_SUCCESS);
  EXPECT_TRUE(capture.saw(L"] 3rd doesn't support customize!"));
  _VKT_NODE_INFO info{};
  project->GetNodeInfo(info);
  EXPECT_EQ(info.hasDelta, 1);
  EXPECT_EQ(project->GetSectionName(), L"default_section");  // the delta names no setting file
  CXCategory* image = project->GetCategory(VKT_CATE_IMAGE);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetFilePath(Side::Delta), fx.sol + L"/cust/B/project/Images.xml");
  EXPECT_EQ(project->GetProjectFolder(), fx.sol + L"/cust/B");

  // Drops what was recorded during the load, so that the check sees only writes by SaveAll. Laying
  // a delta over its base must not leave anything marked as changed.
  capture.writes.clear();
  ASSERT_EQ(project->SaveAll(), VKT_SUCCESS);
  EXPECT_TRUE(capture.writes.empty());
}

// Gone.xml does not exist. In a delta this is milder than a missing file in a base project: the
// load succeeds with a message, and the category goes on with its base file alone.
TEST_F(ProjectTest, CustomizeFileThatFailsKeepsTheBaseCategoryAndTheReference) {
  writeBase();
  const std::string deltaCategories = category("image", ".\\project\\Gone");
  const std::wstring file = writeDelta(deltaCategories);
  prj_test::Capture capture;
  VKT_RESULT result = 0;
  auto project = load(file, &result);
  EXPECT_EQ(result, VKT_SUCCESS);
  EXPECT_TRUE(capture.saw(L"Load customize image category fail!"));
  CXCategory* image = project->GetCategory(VKT_CATE_IMAGE);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetFilePath(Side::Base), fx.sol + L"/default/B/project/Images.xml");
  EXPECT_FALSE(image->HasDeltaFile());

  // The reference stays in the delta file.
  project->SetPostbuildArgs(L"x");
  ASSERT_EQ(project->Save(nullptr), VKT_SUCCESS);
  EXPECT_NE(fx.read(L"cust/B/B.xml").find(deltaCategories), std::string::npos);
}

// The base holds only image and 3rd, so melody and boot have nothing to customize; boot gets a
// wording of its own. None of these cases fails the load. X.xml is never written, as the messages
// for the other three kinds do not depend on it.
TEST_F(ProjectTest, DeltaMessagesByKind) {
  struct Case {
    const char* type;
    const wchar_t* message;
  };
  const Case cases[] = {
      {"melody", L"No base for customize category melody."},
      {"image", L"Existed customize category image."},
      {"unknownkind", L"Unknown resource type unknownkind."},
      {"boot", L"[Warning]: No base for customize category boot!"},
  };
  writeBase();
  fx.write(L"cust/B/project/Images.xml", kDeltaImages);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // "image" is listed twice so that its second line meets a delta file.
    const std::string lines = std::string(c.type) == "image"
                                  ? category("image", ".\\project\\Images") + category("image", ".\\project\\Images")
                                  : category(c.type, ".\\project\\X");
    const std::wstring file = writeDelta(lines);
    prj_test::Capture capture;
    VKT_RESULT result = 0;
    auto project = load(file, &result);
    EXPECT_EQ(result, VKT_SUCCESS);
    EXPECT_TRUE(capture.saw(c.message));
  }
}

// The same unsupported 3rd line that only gives a message in the customize test above fails the
// load once stop-on-error is set.
TEST_F(ProjectTest, DeltaStopsOnErrorWithTheCategorysOwnAnswer) {
  writeBase();
  const std::wstring file = writeDelta(category("3rd", ".\\project\\F"));
  Client_setStopOnError(true);
  VKT_RESULT result = 0;
  auto project = load(file, &result);
  // The flag is global to the process, so it is cleared right after the load and before any check,
  // or later tests would run with it.
  Client_setStopOnError(false);
  EXPECT_TRUE(VKT_FAILED(result));
}

// A duplicate type is reported but tolerated: the load succeeds with a single image category. A
// wrong version is not, and fails the load.
TEST_F(ProjectTest, VersionAndDuplicatesAreReported) {
  ProjectText text;
  text.categories = category("image", ".\\project\\Images") + category("image", ".\\project\\Images");
  std::string bytes = projectFile(text);
  {
    const std::wstring file = writeBase(text);
    prj_test::Capture capture;
    VKT_RESULT result = 0;
    auto project = load(file, &result);
    EXPECT_EQ(result, VKT_SUCCESS);
    EXPECT_TRUE(capture.saw(L"[Error]: Duplicate category type image!"));
    EXPECT_EQ(project->GetChildren().size(), 1u);
  }
  // The 16 is the length of the replaced element. Should projectFile stop writing it, find gives
  // npos and replace throws, so the test cannot pass on an unchanged file.
  bytes.replace(bytes.find("<minor>5</minor>"), 16, "<minor>6</minor>");
  const std::wstring file = fx.write(L"default/B/B.xml", bytes);
  prj_test::Capture capture;
  VKT_RESULT result = 0;
  load(file, &result);
  EXPECT_TRUE(VKT_FAILED(result));
  EXPECT_TRUE(capture.saw(L"[Error]: Invalid project version."));
}

// Labels and options are held unescaped, "L&amp;1" as L&1, and must be escaped again on output to
// give the same bytes. The empty label checks that a line without content is not lost.
TEST_F(ProjectTest, LabelsOptionsAndEscapedTextsRoundTrip) {
  ProjectText text;
  text.labels =
      "\t\t<mres_label width=\"\" height=\"\"></mres_label>\r\n"
      "\t\t<mres_label width=\"10\" height=\"20\">L&amp;1</mres_label>\r\n";
  text.options = "\t\t<option>A&amp;&quot;B</option>\r\n\t\t<option>OPT</option>\r\n";
  text.categories = category("image", ".\\project\\Images");
  const std::wstring file = writeBase(text);
  VKT_RESULT result = 0;
  auto project = load(file, &result);
  ASSERT_EQ(result, VKT_SUCCESS);
  ASSERT_EQ(project->GetMResLabels().count(L"L&1"), 1u);
  EXPECT_EQ(plat::fromField(project->GetMResLabels().at(L"L&1").width, 32), L"10");
  EXPECT_TRUE(project->CompileOptionRecord().HasCompileOption(Side::Base, L"A&\"B"));
  // The label exists with 10 by 20, so other sizes are refused. The refusal must leave the project
  // unmodified, as the save below expects no write.
  EXPECT_EQ(project->AddMResLabel(L"L&1", L"1", L"2"), VKT_ERR_MISMATCH);

  prj_test::Capture capture;
  ASSERT_EQ(project->Save(nullptr), VKT_SUCCESS);
  EXPECT_TRUE(capture.writes.empty());
  EXPECT_EQ(fx.read(L"default/B/B.xml"), projectFile(text));
}

// Types outside 1 to VKT_CATE_LAST give null. For the rest a registered creator takes precedence
// over the built-in one.
TEST_F(ProjectTest, FactoryRegistrationReplacesAKindsCreatorUntilItIsRemoved) {
  EXPECT_EQ(CXCategoryFactory::Create(0, L"\\x", nullptr), nullptr);
  EXPECT_EQ(CXCategoryFactory::Create(VKT_CATE_LAST + 1, L"\\x", nullptr), nullptr);
  int created = 0;
  // The registration is static while the lambda holds a reference to the local counter, so it must
  // be removed before this test returns.
  CXCategoryFactory::Register(VKT_CATE_3RD, [&](const wchar_t* name, _VKT_FILE_CONTEXT* context) -> CXCategory* {
    ++created;
    return new vkt_test::RecordingCate(VKT_CATE_3RD, name, context);
  });
  // Create returns a bare pointer that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<CXCategory> made(CXCategoryFactory::Create(VKT_CATE_3RD, L"\\P\\3rd", nullptr));
  EXPECT_EQ(created, 1);
  EXPECT_NE(dynamic_cast<vkt_test::RecordingCate*>(made.get()), nullptr);
  // An empty function removes the registration and brings the built-in creator back: the next
  // object is a CXThirdCate and the counter stays at 1.
  CXCategoryFactory::Register(VKT_CATE_3RD, {});
  made.reset(CXCategoryFactory::Create(VKT_CATE_3RD, L"\\P\\3rd", nullptr));
  EXPECT_EQ(created, 1);
  EXPECT_NE(dynamic_cast<CXThirdCate*>(made.get()), nullptr);
}

// Type 0 means no such name. The exact lookup is the strict one; only the NoCase form accepts
// "Lang".
TEST(CategoryNames, TypeTableAndNodeNames) {
  EXPECT_EQ(XCateTypeFromName(L"lang"), VKT_CATE_LANG);
  EXPECT_EQ(XCateTypeFromName(L"Lang"), 0u);
  EXPECT_EQ(XCateTypeFromNameNoCase(L"Lang"), VKT_CATE_LANG);
  EXPECT_EQ(XCateTypeFromName(L"3rd"), VKT_CATE_3RD);
  EXPECT_STREQ(XCateTypeName(VKT_CATE_DRUFONT), L"drufont");
  EXPECT_EQ(XCateTypeName(15), nullptr);
  // Full names join node names with backslashes, so a name must not hold a separator, nor be empty
  // or a dot name.
  for (const wchar_t* bad : {L"", L".", L"..", L"a\\b", L"a/b", L"c:", L"a\tb"}) EXPECT_FALSE(XIsValidNodeName(bad)) << bad;
  EXPECT_TRUE(XIsValidNodeName(L"Common_2.x"));
}

}  // namespace
