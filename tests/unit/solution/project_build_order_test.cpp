// The project build: the categories in their fixed order for each language
// pack, the hooks once per pack, <AP>_resource.h from its template, the
// failures that end a build, a build that changes nothing, and the clean
// that removes what the build wrote.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/solution/xcategory_factory.h"
#include "project_build_support.h"

namespace {

using pbuild_test::BuildSolution;
using pbuild_test::makeContext;
using pbuild_test::RecordingCate;

// Sends build and clean commands to a project whose categories are recording ones, then checks the
// order of the steps and the files left on disk. A test first calls open(), which makes the
// solution and finds the project, then attach() for each category, then command(). The categories
// write to one shared log, so its sequence shows the order across them, while the hook scripts
// keep a log file of their own.
constexpr const wchar_t* kProject = L"\\Solution\\default\\P";

class BuildTest : public ::testing::Test {
 public:
  // Replaces any earlier solution with a new one, so a test may call it again for each case. An
  // empty list gives a project without language packs.
  void open(const std::vector<std::string>& packs) {
    sol = std::make_unique<BuildSolution>(packs);
    ASSERT_TRUE(sol->open());
    project = sol->project(kProject);
    ASSERT_NE(project, nullptr);
  }
  // The fixture keeps no pointer to the new category. Tests reach it again through GetCategory
  // with the same type to set its onBuild or answer.
  RecordingCate* attach(std::uint32_t type) {
    auto* category = new RecordingCate(*project, type, &log);
    project->AttachCategory(category);
    return category;
  }
  VKT_RESULT command(std::uint32_t word) {
    auto request = vkt_test::makeRequest(word, kProject);
    auto context = makeContext();
    // The context travels as raw bytes inside the request, so its type must stay trivially
    // copyable and fit into args.
    std::memcpy(request->args, context.get(), sizeof(*context));
    return project->ExcueteCMD(request.get(), nullptr, 0);
  }
  std::wstring out(const std::wstring& name) const { return project->GetOutputFolders().projectCusFolder + L"/" + name; }
  std::wstring hookScript(const char* tag) {
    // Both scripts append to one file, so it shows how they interleave. With tag "pre" and pack A
    // the line is "pre A".
    const std::wstring hooksLog = sol->folder.file(L"hooks.log");
    return sol->folder.write(plat::fromUtf8(std::string(tag) + ".sh"),
                             std::string("echo \"") + tag + " $VKT_LP_NAME\" >> '" + plat::toUtf8(hooksLog) + "'\n");
  }

  std::unique_ptr<BuildSolution> sol;
  // Points into the solution held by sol, so it is valid only until open() replaces that one.
  CXProject* project = nullptr;
  std::vector<std::wstring> log;
};

TEST_F(BuildTest, TwoPacksBuildInTheFixedOrderWithHooksOncePerPack) {
  open({"A", "B"});
  // Attached in another order than the build's.
  for (std::uint32_t type : {VKT_CATE_3RD, VKT_CATE_THEME, VKT_CATE_VDD, VKT_CATE_MENU, VKT_CATE_SETTING,
                             VKT_CATE_MELODY, VKT_CATE_IMAGE, VKT_CATE_PLMN, VKT_CATE_BOOT, VKT_CATE_HANDWRITING,
                             VKT_CATE_IME, VKT_CATE_FONT, VKT_CATE_LANG})
    attach(type);
  // The theme step comes after the project header: the theme sees it.
  static_cast<RecordingCate*>(project->GetCategory(VKT_CATE_THEME))->onBuild = [&](_VKT_BUILD_CONTEXT*) {
    // The marker is logged only if the header exists while the theme builds. A header written
    // later would leave it out and fail the comparison below.
    if (plat::isRegularFile(out(L"P_resource.h"))) log.push_back(L"(header written)");
  };
  project->SetRawHookCommand(CXResBase::kPrebuild, Side::Base, hookScript("pre"));
  project->SetRawHookCommand(CXResBase::kPostbuild, Side::Base, hookScript("post"));

  ASSERT_EQ(command(VKT_PRJ_BUILD_ALL), VKT_SUCCESS);
  // Thirteen categories give fifteen entries: the setting category is logged twice, the second
  // time as setting:wpb, and the theme's hook adds its marker.
  const std::vector<std::wstring> once = {L"lang",  L"font",  L"ime",   L"handwriting", L"boot",   L"plmn",
                                          L"image", L"melody", L"setting", L"setting:wpb", L"menu", L"vdd",
                                          L"theme", L"(header written)", L"3rd"};
  // The whole sequence runs for pack A and then again for B, rather than each category handling
  // both packs in turn.
  std::vector<std::wstring> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(log, twice);
  EXPECT_EQ(sol->folder.read(L"hooks.log"), "pre A\npost A\npre B\npost B\n");
  EXPECT_EQ(static_cast<RecordingCate*>(project->GetCategory(VKT_CATE_LANG))->lastNames,
            (std::vector<std::wstring>{L"LANGUAGE_NT", L"ENGLISH"}));

  for (const wchar_t* name : {L"LP_A.CUS", L"LP_B.CUS", L"P.CUS", L"verification.ini"})
    EXPECT_TRUE(plat::isRegularFile(out(name))) << name;
  const std::string header = "// P.h of P\r\n#include \"P_img_data.h\"\r\n#include \"P_melody_data.h\"\r\n"
                             "#include \"P_textlabel.h\"\r\n// end P\r\n";
  std::string text;
  ASSERT_TRUE(plat::readFile(out(L"P_resource.h"), text));
  EXPECT_EQ(text, header);
  ASSERT_TRUE(plat::readFile(project->GetOutputFolders().dataFolder + L"/P_resource.h", text));
  EXPECT_EQ(text, header);

  // The clean removes what the build wrote.
  ASSERT_EQ(command(VKT_PRJ_CLEAN), VKT_SUCCESS);
  for (const wchar_t* name : {L"LP_A.CUS", L"LP_B.CUS", L"P.CUS", L"verification.ini", L"P_resource.h"})
    EXPECT_FALSE(plat::exists(out(name))) << name;
  EXPECT_FALSE(plat::exists(project->GetOutputFolders().dataFolder + L"/P_resource.h"));
}

TEST_F(BuildTest, LanguageCategoryWithoutEnabledPackFailsWithOneMessage) {
  open({});
  attach(VKT_CATE_LANG);
  attach(VKT_CATE_FONT);
  vkt_test::UiMessages capture;
  EXPECT_EQ(command(VKT_PRJ_BUILD_ALL), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(log.empty());
  const auto& lines = capture.lines;
  // Two categories are attached, and the message must still come exactly once.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::wstring& l) {
                            return l.find(L"Enable at least one language package before build!\r\n") !=
                                   std::wstring::npos;
                          }),
            1);
  EXPECT_FALSE(plat::exists(out(L"P.CUS")));
}

TEST_F(BuildTest, SecondBuildWithoutChangeRewritesNothing) {
  // No language category is attached here, so the empty pack list does not fail the build as it
  // does in the test above.
  open({});
  attach(VKT_CATE_PLMN);
  attach(VKT_CATE_IMAGE);
  ASSERT_EQ(command(VKT_PRJ_BUILD_ALL), VKT_SUCCESS);
  const std::wstring root = sol->folder.file(L"sol");
  // Taken after the first build, so the comparison sees only what the second one changes.
  const auto before = vkt_test::snapshot(root);
  EXPECT_EQ(command(VKT_PRJ_BUILD_ALL), VKT_SUCCESS);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(root)), std::vector<std::string>{});
}

// With the template missing, plmn and menu run and the build ends at the header, before 3rd. With
// plmn failing, menu is not reached either.
TEST_F(BuildTest, FailuresEndTheBuildBeforeTheLink) {
  struct Case {
    const char* name;
    std::function<void(BuildTest&)> arrange;
    const wchar_t* message;
    std::vector<std::wstring> built;
  };
  const Case cases[] = {
      {"missing template",
       [](BuildTest& t) { plat::removeFile(t.sol->folder.file(L"Template/ap_resource_H.tmp")); },
       L"ap_resource_H.tmp", {L"plmn", L"menu"}},
      {"failing category",
       [](BuildTest& t) {
         static_cast<RecordingCate*>(t.project->GetCategory(VKT_CATE_PLMN))->answer = VKT_ERR_UNSUCCESSFUL;
         // Leaves an error text from before the build, which must not turn up among the build's
         // messages.
         CXResBase::SetBuildErrorText(L"ignored: cleared at the start");
       },
       nullptr, {L"plmn"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The log outlives the loop's turns. Uncleared, the second case would see plmn, menu, plmn
    // instead of plmn alone.
    log.clear();
    open({});
    attach(VKT_CATE_PLMN);
    attach(VKT_CATE_MENU);
    attach(VKT_CATE_3RD);
    c.arrange(*this);
    vkt_test::UiMessages capture;
    EXPECT_EQ(command(VKT_PRJ_BUILD_ALL), VKT_ERR_UNSUCCESSFUL);
    EXPECT_EQ(log, c.built);
    if (c.message) {
      EXPECT_TRUE(capture.Has(c.message));
    }
    EXPECT_FALSE(capture.Has(L"ignored"));
    // The absence of P.CUS shows that the link did not run.
    EXPECT_FALSE(plat::exists(out(L"P.CUS")));
  }
}

}  // namespace
