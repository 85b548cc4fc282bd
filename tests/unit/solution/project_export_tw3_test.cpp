// The TW3 export: base and delta projects, the module files beside the
// program folder, the .cus files, the VKT.INI keys, the packed form, and the
// refusals that keep it from writing into or deleting folders it did not make.
#include "platform/ini.h"
#include "project_export_support.h"

namespace {

using export_test::readText;
using export_test::writeText;

bool tw3Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class TW3Export : public export_test::DemoExport {
 protected:
  void SetUp() override {
    DemoExport::SetUp();
    for (const wchar_t* name : {L"VKT.exe", L"VKTConsole.exe", L"VKTTranslation.exe", L"Tolvaran.exe", L"Tolvaran",
                                L"vkt", L"vkt_gen_solution", L"vkt_bench_solution", L"VKTClient.exe", L"Template/a.tmp",
                                L"VKT/today.log", L"docs/VKT.exe", L"docs/readme.txt"})
      writeText(x(L"tools/VKT/") + name, "x");
    writeText(x(L"tools/VKT/Template/tw3_project_setting.tmp"),
              "[SECTION]\r\nNAME=####VKT_PRJSETTING_SECTION_NAME####\r\n");
    // The project's built .cus files.
    cusFolder = global->GetOutputFolders().projectCusFolder;
    writeText(cusFolder + L"/global.CUS", "cus");
  }
  std::wstring cusFolder;
};

TEST_F(TW3Export, WritesBaseDeltaModulesCusAndIniKeys) {
  vkt_test::UiMessages messages;
  ASSERT_EQ(global->ExportTW3Project(x(L"out/Pack1"), false), VKT_SUCCESS)
      << (messages.lines.empty() ? L"" : messages.lines.back());
  EXPECT_TRUE(plat::isRegularFile(x(L"out/Pack1_TW3Base/global.xml")));
  const std::string delta = readText(x(L"out/Pack1_TW3Delta/Pack1.xml"));
  EXPECT_TRUE(tw3Contains(delta, "\t<base>..\\Pack1_TW3Base\\global.xml</base>\r\n")) << delta;
  EXPECT_TRUE(tw3Contains(delta, "\t<category type=\"lang\">project\\lang</category>\r\n")) << delta;
  EXPECT_TRUE(tw3Contains(delta, "\t<category type=\"image\">project\\image</category>\r\n")) << delta;
  // The example's global project has a setting file: the delta names its own.
  EXPECT_TRUE(tw3Contains(delta, "\t<prj_setting>tw3_prj_setting.ini</prj_setting>\r\n")) << delta;
  EXPECT_EQ(readText(x(L"out/Pack1_TW3Delta/tw3_prj_setting.ini")), "[SECTION]\r\nNAME=default_section\r\n");
  EXPECT_TRUE(plat::isRegularFile(x(L"out/Pack1_TW3Delta/project/image.xml")));

  // Module files: the client and the data, not the studio's own programs
  // nor the log folder.
  for (const wchar_t* kept : {L"VKTClient.exe", L"VKT.INI", L"Template/a.tmp", L"docs/readme.txt"})
    EXPECT_TRUE(plat::isRegularFile(x(L"tools/Pack1/") + kept)) << plat::toUtf8(kept);
  for (const wchar_t* left : {L"VKT.exe", L"VKTConsole.exe", L"VKTTranslation.exe", L"Tolvaran.exe", L"Tolvaran",
                              L"vkt", L"vkt_gen_solution", L"vkt_bench_solution", L"VKT", L"docs/VKT.exe"})
    EXPECT_FALSE(std::filesystem::exists(plat::toUtf8(x(L"tools/Pack1/") + left))) << plat::toUtf8(left);
  // The keys are in the program's own VKT.INI, and so in its copy.
  const std::string ini = readText(x(L"tools/Pack1/VKT.INI"));
  EXPECT_TRUE(tw3Contains(ini, "PRODUCT=default_section")) << ini;
  EXPECT_TRUE(tw3Contains(ini, "PROJECT_PATH=..\\..\\out\\Pack1_TW3Delta\\Pack1.xml")) << ini;
  EXPECT_EQ(readText(x(L"tools/VKT/VKT.INI")), ini);

  const std::wstring section = global->GetOutputFolders().sectionCusFolder;
  EXPECT_EQ(readText(section + L"/Pack1/global.CUS"), "cus");
  EXPECT_TRUE(messages.Has(L"(" + x(L"tools/Pack1/") + L"VKTClient.exe)"));
  EXPECT_EQ(global->GetExportText(CXProject::kExportBaseFileRef), L"");
}

// An installed program folder is read-only and its parent is not the
// user's: the module folder goes to the user's folder, the keys into its
// copy of VKT.INI (the delta file relative to it), the message names where,
// and nothing beside or in the program folder changes.
TEST_F(TW3Export, ReadOnlyProgramFolderPutsTheModulesInTheUsersFolder) {
  const auto before = vkt_test::treeContents(x(L"tools"));
  vkt_test::ReadOnlyProgramDir readOnly(x(L"home"));
  vkt_test::UiMessages messages;
  ASSERT_EQ(global->ExportTW3Project(x(L"out/Pack1"), false), VKT_SUCCESS)
      << (messages.lines.empty() ? L"" : messages.lines.back());
  const std::wstring modules = x(L"home/vkt/Pack1/");
  for (const wchar_t* kept : {L"VKTClient.exe", L"Template/a.tmp", L"docs/readme.txt"})
    EXPECT_TRUE(plat::isRegularFile(modules + kept)) << plat::toUtf8(kept);
  EXPECT_FALSE(plat::exists(modules + L"vkt"));
  const std::string ini = readText(modules + L"VKT.INI");
  EXPECT_TRUE(tw3Contains(ini, "[FEATURE]")) << ini;
  EXPECT_TRUE(tw3Contains(ini, "PRODUCT=default_section")) << ini;
  EXPECT_TRUE(tw3Contains(ini, "PROJECT_PATH=..\\..\\..\\out\\Pack1_TW3Delta\\Pack1.xml")) << ini;
  EXPECT_TRUE(messages.Has(L"(" + modules + L"VKTClient.exe)"));
  EXPECT_EQ(vkt_test::treeContents(x(L"tools")), before);
}

// A program folder without the client: the module files are copied all
// the same, and the last line says the client is not installed instead of
// naming a copy that was never made.
TEST_F(TW3Export, WithoutTheClientTheLastLineSaysItIsNotInstalled) {
  plat::removeFile(x(L"tools/VKT/VKTClient.exe"));
  vkt_test::UiMessages messages;
  ASSERT_EQ(global->ExportTW3Project(x(L"out/Pack1"), false), VKT_SUCCESS);
  EXPECT_TRUE(plat::isRegularFile(x(L"tools/Pack1/VKT.INI")));
  EXPECT_FALSE(messages.Has(L"VKTClient.exe"));
  ASSERT_FALSE(messages.lines.empty());
  EXPECT_NE(messages.lines.back().find(L"[Export TW3 Project]: The client program VKTClient is not installed (" +
                                       x(L"tools/VKT") +
                                       L"/VKTClient does not exist), so there is no link to open the TW3 project."),
            std::wstring::npos)
      << plat::toUtf8(messages.lines.back());
  // Installed under the name this platform gives programs, it is linked as found.
  writeText(x(L"tools/VKT/VKTClient"), "x");
  vkt_test::UiMessages again;
  ASSERT_EQ(global->ExportTW3Project(x(L"out/Pack2"), false), VKT_SUCCESS);
  EXPECT_TRUE(again.Has(L"(" + x(L"tools/Pack2/") + L"VKTClient)"));
}

TEST_F(TW3Export, RefusesNamesThatAreTakenOrNoFolderName) {
  writeText(x(L"tools/Pack1/keep.txt"), "mine");
  writeText(x(L"tools/other/keep.txt"), "mine");
  const auto before = vkt_test::snapshot(dir.path());
  struct Case {
    std::wstring target;
  };
  for (const std::wstring& target : {x(L"out/Pack1"), x(L"out/pack1"), x(L"out/Pack2/"), x(L"out/."), x(L"out/.."),
                                     std::wstring(L"out/Pack3"), std::wstring()}) {
    SCOPED_TRACE(plat::toUtf8(target));
    vkt_test::UiMessages messages;
    EXPECT_EQ(global->ExportTW3Project(target, false), VKT_ERR_UNSUCCESSFUL);
    EXPECT_FALSE(messages.lines.empty());
  }
  EXPECT_TRUE(vkt_test::changedFiles(before, vkt_test::snapshot(dir.path())).empty());
  EXPECT_FALSE(plat::exists(x(L"out")));
}

TEST_F(TW3Export, FailureRemovesOnlyTheModuleFolderItMade) {
  plat::removeTree(cusFolder);
  vkt_test::UiMessages messages;
  EXPECT_EQ(global->ExportTW3Project(x(L"out/Pack1"), false), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"Find first file"));
  EXPECT_FALSE(std::filesystem::exists(plat::toUtf8(x(L"tools/Pack1"))));
  EXPECT_TRUE(plat::isRegularFile(x(L"tools/VKT/VKTClient.exe")));
  EXPECT_TRUE(plat::isRegularFile(x(L"out/Pack1_TW3Base/global.xml")));
}

TEST_F(TW3Export, PackedFormMovesEverythingUnderThePack) {
  vkt_test::UiMessages messages;
  ASSERT_EQ(global->ExportTW3Project(x(L"out/Pack1"), true), VKT_SUCCESS)
      << (messages.lines.empty() ? L"" : messages.lines.back());
  const std::wstring pack = x(L"tools/TW3Pack/Pack1/");
  EXPECT_TRUE(plat::isRegularFile(pack + L"out/Pack1_TW3Base/global.xml"));
  EXPECT_TRUE(plat::isRegularFile(pack + L"out/Pack1_TW3Delta/Pack1.xml"));
  EXPECT_TRUE(plat::isDirectory(pack + L"out/Pack1_TW3Delta_Res/lang_pack"));
  EXPECT_TRUE(plat::isRegularFile(pack + L"tools/VKT/VKTClient.exe"));
  EXPECT_TRUE(plat::isDirectory(pack + L"proj/sc/application/mmi/srv/mmi_cfgsrv/src"));
  for (const wchar_t* moved : {L"out/Pack1_TW3Base", L"out/Pack1_TW3Delta", L"tools/Pack1"})
    EXPECT_FALSE(plat::exists(x(moved))) << plat::toUtf8(moved);
  EXPECT_TRUE(messages.Has(L"Export Pack1 TW3 Pack (" + x(L"tools/TW3Pack") + L"/Pack1) finished."));
  // A second packed export of the same name is refused.
  EXPECT_EQ(global->ExportTW3Project(x(L"out/Pack1"), true), VKT_ERR_UNSUCCESSFUL);
}

// A setting file the pack must carry and cannot find fails the export.
TEST_F(TW3Export, PackedFormFailsWhenASettingFileIsMissing) {
  ASSERT_EQ(global->SetPrjSettingFullFileName(demo + L"/system/global/missing.ini"), VKT_SUCCESS);
  vkt_test::UiMessages messages;
  EXPECT_EQ(global->ExportTW3Project(x(L"out/Pack1"), true), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"missing.ini not exist."));
  EXPECT_FALSE(messages.Has(L"finished."));
}

}  // namespace
