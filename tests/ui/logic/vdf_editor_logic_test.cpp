// The VDF editor's code page rules, its DTD check and preview files, and
// "ID Enum" through the stand-in converters.
#include <gtest/gtest.h>

#include <filesystem>

#include "libcommon/comm_process.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"
#include "ui/logic/vdf_check.h"
#include "ui/logic/vdf_code_logic.h"
#include "ui/logic/vdf_id_enum.h"

namespace {

using namespace vkt::ui;
namespace fs = std::filesystem;

// The tip depends on the name right before the typed blank or tab. The leading "<" may be missing,
// but case counts: "view " finds nothing where "View " does.
TEST(VddCodeTip, NameBeforeTheTypedCharacterPicksTheTemplate) {
  struct Case {
    const char* line;  // up to and including the typed character
    const char* name;  // nullptr: no tip
    const char* rest;
  };
  // 1020 blanks and the 6 characters of "<View " make 1026. The same tag on a short line gives a
  // tip, so here the length alone rules it out.
  const std::string longLine = std::string(1020, ' ') + "<View ";
  const Case cases[] = {
      {"<View ", "View", "ClsID=\"\" Id=\"\" LayoutType=\"\">\n</View>"},
      {"View ", "View", "ClsID=\"\" Id=\"\" LayoutType=\"\">\n</View>"},
      {"  <Image ", "Image", "Id=\"\"/>"},
      {"<SoftKey\t", "SoftKey", "Type=\"\" Value=\"\"/>"},
      {"view ", nullptr, nullptr},
      {"<Foo ", nullptr, nullptr},
      {" ", nullptr, nullptr},
      {"", nullptr, nullptr},
      {longLine.c_str(), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::optional<VddTip> tip = VddTipFor(c.line);
    if (c.name == nullptr) {
      EXPECT_FALSE(tip.has_value());
      // Without a tip there is nothing to dereference, so the checks below are skipped.
      continue;
    }
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tip->name, c.name);
    // text() is the whole snippet, name included, while rest() is what remains to insert after the
    // characters already typed.
    EXPECT_EQ(tip->text(), tip->name + tip->templ);
    EXPECT_EQ(tip->rest(), c.rest);
  }
  EXPECT_EQ(VddTipFor("<View ")->offset, 6);
  EXPECT_EQ(VddSnippets().size(), 11u);
}

TEST(VddCodeTip, IdAttributeAndFindText) {
  // The value comes back without its outer blanks, and ClsID is not taken for Id. A value whose
  // closing quote is missing counts as no attribute.
  EXPECT_EQ(VddParseIdAttribute("<View ClsID=\"C\" Id=\" main \" LayoutType=\"\">"), "main");
  EXPECT_EQ(VddParseIdAttribute("<Model ClsID=\"C\">"), std::nullopt);
  EXPECT_EQ(VddParseIdAttribute("<View Id=\"open"), std::nullopt);
  // 1023 characters is the longest selection taken over as search text. One more gives an empty
  // text, not a shortened one.
  EXPECT_EQ(VddFindText(std::string(1023, 'a')), std::wstring(1023, L'a'));
  EXPECT_EQ(VddFindText(std::string(1024, 'a')), L"");
}

// Gives the check two folders: program holds the DTD it looks up, work holds the source. Files of
// the check are named by adding a suffix to the source path n, such as main/a.vdf.log.
class VdfCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The DTD comes from the resources folder, so these tests validate against the real view
    // definition language and not a cut-down copy.
    fs::copy_file(fs::path(plat::toUtf8(vkt_test::toolsDir())) / "../../resources/ViewDefinitionLanguage.dtd",
                  plat::toUtf8(program.file(L"ViewDefinitionLanguage.dtd")));
    n = work.write(L"main/a.vdf", "<App/>\n");
  }
  bool exists(const std::wstring& suffix) const { return plat::exists(n + suffix); }

  vkt_test::TempDir program, work;
  std::wstring n;
};

TEST_F(VdfCheckTest, PreProcessRewritesADeclarationInPlaceAndLeavesOthers) {
  // The DOCTYPE sits inside a comment. Pre-processing uncomments it and swaps x.dtd for the DTD's
  // path in the program folder, all on the same line, so later lines keep their numbers.
  const std::string declared = "<?xml version=\"1.0\"?>\n<!--<!DOCTYPE App SYSTEM \"x.dtd\">-->\n<App/>\n";
  const std::wstring with = work.write(L"with.vdf", declared);
  const std::wstring without = work.write(L"without.vdf", "<App/>\r\n");
  VdfBox box;
  const std::wstring dtd = VdfDtdPath(program.path());
  ASSERT_EQ(VdfPreProcess(with, {}, dtd, box), VKT_SUCCESS);
  EXPECT_EQ(work.read(L"with.vdf"),
            "<?xml version=\"1.0\"?>\n<!DOCTYPE App SYSTEM \"" + plat::toUtf8(dtd) + "\">\n<App/>\n");
  // A file without a declaration still succeeds and keeps its bytes, the \r\n included.
  ASSERT_EQ(VdfPreProcess(without, {}, dtd, box), VKT_SUCCESS);
  EXPECT_EQ(work.read(L"without.vdf"), "<App/>\r\n");
  // The box is filled on failure only, so it must still be empty after both successes.
  EXPECT_TRUE(box.text.empty());

  const std::wstring missing = work.file(L"gone.vdf");
  EXPECT_EQ(VdfPreProcess(missing, {}, dtd, box), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(box.text, L"BDF file " + missing + L" not exist.");
  EXPECT_EQ(box.caption, L"Error");
}

TEST_F(VdfCheckTest, AnUndeclaredElementFailsAndKeepsTheWorkingCopyAndLog) {
  // A leftover of an earlier run; the check must clear it away even though it fails.
  work.write(L"main/a.vdf.c", "stale");
  const VdfCheckResult r =
      VdfCheckDtd(n, "<!--<!DOCTYPE App SYSTEM \"x\">-->\n<App>\n<Bogus/>\n</App>\n", program.path(), false);
  EXPECT_FALSE(r.passed);
  EXPECT_NE(r.log.find(L"Bogus"), std::wstring::npos) << r.log;
  // After a failure the working copy and the log stay beside the source, so the user can look into
  // them.
  EXPECT_TRUE(exists(L".vdf"));
  EXPECT_TRUE(exists(L".log"));
  EXPECT_FALSE(exists(L".c"));
  std::string log;
  ASSERT_TRUE(plat::readFile(n + L".log", log));
  EXPECT_NE(log.find("Bogus"), std::string::npos);
}

TEST_F(VdfCheckTest, BrokenXmlFails) {
  // The text is not even well-formed, which must fail with a log just as a breach of the DTD does.
  const VdfCheckResult r = VdfCheckDtd(n, "<App>\n<unclosed>\n</App>\n", program.path(), false);
  EXPECT_FALSE(r.passed);
  EXPECT_FALSE(r.log.empty());
}

TEST_F(VdfCheckTest, AValidTextPassesAndLeavesOnlyThePreview) {
  const std::string text = "<App name=\"x\">\n</App>\n";
  const VdfCheckResult r = VdfCheckDtd(n, text, program.path(), false);
  EXPECT_TRUE(r.passed) << r.log;
  // A pass removes the working copy and the log that a failure would have kept.
  EXPECT_FALSE(exists(L".vdf"));
  EXPECT_FALSE(exists(L".log"));
  EXPECT_FALSE(exists(L".xml"));
  // The preview is a page of the text in the given folder, named after the
  // file; nothing is written beside the source.
  const std::wstring folder = n + L"-preview";
  ASSERT_TRUE(plat::createDirectories(folder));
  const std::wstring page = VdfPreviewTarget(n, text, program.path(), folder, false, false);
  // rfind with position 0 is a prefix test: the page must lie under the given folder.
  EXPECT_EQ(page.rfind(folder + L"/", 0), 0u) << plat::toUtf8(page);
  EXPECT_FALSE(exists(L".xml"));
  std::string shown;
  ASSERT_TRUE(plat::readFile(page, shown));
  // The markup is escaped, so the browser shows the tags as text instead of interpreting them.
  EXPECT_NE(shown.find("<pre>&lt;App name=&quot;x&quot;&gt;\n&lt;/App&gt;\n</pre>"), std::string::npos) << shown;
  // No folder to write to: no page.
  EXPECT_EQ(VdfPreviewTarget(n, text, program.path(), L"", false, false), L"");
}

TEST_F(VdfCheckTest, WithoutTheDtdTheCheckFails) {
  // A check that cannot find its DTD must not count as passed, and the log has to name the file
  // that is absent.
  plat::removeFile(program.file(L"ViewDefinitionLanguage.dtd"));
  const VdfCheckResult r = VdfCheckDtd(n, "<App/>\n", program.path(), false);
  EXPECT_FALSE(r.passed);
  EXPECT_NE(r.log.find(L"ViewDefinitionLanguage.dtd"), std::wstring::npos);
}

TEST_F(VdfCheckTest, StudioModePassesWithoutFiles) {
  // The last argument turns on studio mode. The text is broken XML and still passes, since it is
  // not checked here and no working copy is written.
  const VdfCheckResult r = VdfCheckDtd(n, "<not xml", program.path(), true);
  EXPECT_TRUE(r.passed);
  EXPECT_FALSE(exists(L".vdf"));
  // In studio mode the page has a fixed name in the folder; setting the last flag gives it another
  // one.
  EXPECT_EQ(VdfPreviewTarget(n, "x", program.path(), program.path(), true, false), program.path() + L"/VKTVDD.html");
  EXPECT_NE(VdfPreviewTarget(n, "x", program.path(), program.path(), true, true), program.path() + L"/VKTVDD.html");
}

// Runs the ID generation with stub scripts installed under the converters' names in a temporary
// program folder. The stubs are steered by environment variables and write their arguments to
// stub.log, which the tests read back.
class IdEnumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The overlay belongs to the whole process, so the one found here is put back in TearDown.
    saved = commGetEnvironmentOverlay();
    install(L"kelvash.sh", L"Morvic/Kelvash");
    install(L"wendrak.sh", L"PAVOStudio/Wendrak");
    stubLog = work.file(L"stub.log");
    overlay({});
  }
  void TearDown() override { commSetEnvironmentOverlay(saved); }
  void install(const std::wstring& tool, const std::wstring& as) {
    const fs::path to = fs::path(plat::toUtf8(program.file(as)));
    // copy_file does not create folders, so the converter's own subfolder has to exist first.
    fs::create_directories(to.parent_path());
    fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/" + tool), to);
  }
  void overlay(CommEnvironment extra) {
    // Starts from the saved overlay each time, so an extra from an earlier call is gone: setting
    // VKT_STUB_NOOUT drops VKT_STUB_FAIL.
    CommEnvironment env = saved;
    env.emplace_back(L"VKT_STUB_LOG", stubLog);
    env.insert(env.end(), extra.begin(), extra.end());
    commSetEnvironmentOverlay(env);
  }

  CommEnvironment saved;
  vkt_test::TempDir program, work;
  std::wstring stubLog;
};

TEST_F(IdEnumTest, TheConverterFillsTheTemplateAndNoUserFileIsTouched) {
  const std::wstring source = work.write(L"a.vdf", "<App/>\n");
  // A user's file beside the source, with the name a header made from it might get; it must keep
  // its content.
  work.write(L"a.vdf.h", "mine");
  const IdEnumResult r = GenerateIdEnum(source, program.path());
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NE(r.text.find(L"/*###VIEW_ENUM_ID_START_TAG_NO_REMOVE###*/\n\tVIEW_ID_DEMO_MAIN,\n"), std::wstring::npos)
      << r.text;
  EXPECT_NE(r.text.find(L"\tWIDGET_ID_DEMO_TITLE,\n"), std::wstring::npos);
  EXPECT_EQ(r.text.find(L'\r'), std::wstring::npos);
  EXPECT_EQ(work.read(L"a.vdf.h"), "mine");
  EXPECT_EQ(IdEnumResultText(L"x"), L"The following result copy to the clipboard:\n\nx");
  // The template the converter got, and the folder it lay in, are gone.
  const std::string log = work.read(L"stub.log");
  // Cuts out the second line of the log, the converter's second argument. For "src\ntmpl\n" the
  // line ends are at 3 and 8, so this takes 8 - 3 - 1 = 4 characters from position 4.
  const std::string templ = log.substr(log.find('\n') + 1, log.find('\n', log.find('\n') + 1) - log.find('\n') - 1);
  EXPECT_FALSE(fs::exists(fs::path(templ).parent_path())) << templ;
}

TEST_F(IdEnumTest, AFailingMissingOrIdleConverterIsReported) {
  const std::wstring source = work.write(L"a.vdf", "<App/>\n");
  overlay({{L"VKT_STUB_FAIL", L"1"}});
  EXPECT_FALSE(GenerateIdEnum(source, program.path()).ok);
  // Here the converter writes no result; that must be an error too, not an empty success.
  overlay({{L"VKT_STUB_NOOUT", L"1"}});
  const IdEnumResult idle = GenerateIdEnum(source, program.path());
  EXPECT_FALSE(idle.ok);
  EXPECT_FALSE(idle.error.empty());
  // Drops the stub's switches, so that the removed converter is the only reason for the next
  // failure.
  overlay({});
  plat::removeFile(program.file(L"Morvic/Kelvash"));
  const IdEnumResult missing = GenerateIdEnum(source, program.path());
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find(L"Morvic/Kelvash"), std::wstring::npos);
  // The converter is still missing, yet the error speaks of the source: the source is looked for
  // first.
  const IdEnumResult none = GenerateIdEnum(work.file(L"b.vdf"), program.path());
  EXPECT_EQ(none.error, L"The VDF file does not exist");
  EXPECT_EQ(GenerateIdEnum(work.file(L"b.rs"), program.path(), true).error, L"The theme file does not exist");
}

TEST_F(IdEnumTest, AStudioProjectGoesThroughTheStudioConverterFirst) {
  // The extension is recognised in capitals, but a file merely called pavoproj, without a dot, is
  // no project.
  const std::wstring project = work.write(L"Proj.PAVOPROJ", "<project/>\n");
  EXPECT_TRUE(IsStudioProjectFile(project));
  EXPECT_FALSE(IsStudioProjectFile(L"/x/pavoproj"));
  const IdEnumResult r = GenerateIdEnum(project, program.path());
  ASSERT_TRUE(r.ok) << r.error;
  const std::string log = work.read(L"stub.log");
  // Wendrak -p PROJECT -f TMP, then Kelvash TMP RESULT.
  ASSERT_EQ(log.rfind("-p\n", 0), 0u) << log;
  const std::size_t f = log.find("-f\n");
  ASSERT_NE(f, std::string::npos);
  // Skips the three characters of "-f\n" and reads to the end of that line, which gives the path
  // of the intermediate file.
  const std::string tmp = log.substr(f + 3, log.find('\n', f + 3) - f - 3);
  EXPECT_EQ(fs::path(tmp).filename(), "TmpProj.vdf");
  // The stub leaves a blank line between runs, so the path right after one is the first argument
  // of the second converter. The first one's output is therefore the second one's input.
  EXPECT_NE(log.find("\n\n" + tmp + "\n"), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(tmp));
}

}  // namespace
