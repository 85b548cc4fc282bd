// The project's base and delta exports, the empty delta project of a new
// customer project, and the refusal of exports that would lose a category.
#include <algorithm>
#include <functional>

#include "project_export_support.h"

namespace {

using export_test::DemoExport;
using export_test::readText;
using export_test::writeText;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ----- base export ------------------------------------------------------------------------------------

TEST_F(DemoExport, BaseExportTargetFolderOrFile) {
  struct Case {
    std::wstring target, file, name;
  };
  const std::vector<Case> cases = {{L"out/Cust1", L"out/Cust1/Cust1.xml", L"Cust1"},
                                   {L"out/Cust1/Main.xml", L"out/Cust1/Main.xml", L"Main"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.target));
    plat::removeTree(x(L"out"));
    image()->calls.clear();
    ASSERT_EQ(global->ExportBaseProject(x(c.target)), VKT_SUCCESS);
    EXPECT_TRUE(plat::isRegularFile(x(c.file)));
    EXPECT_TRUE(plat::isDirectory(x(L"out/Cust1")));
    EXPECT_TRUE(plat::isDirectory(x(L"out/Cust1_Res/lang_pack")));
    EXPECT_EQ(global->GetExportText(CXProject::kExportBaseFileRef), L"..\\Cust1\\" + c.name + L".xml");
    // The resource reference holds while the categories export, and only then.
    EXPECT_EQ(image()->calls, std::vector<std::wstring>{L"base " + x(L"out/Cust1") + L" ..\\Cust1_Res"});
    EXPECT_EQ(global->GetExportText(CXProject::kExportResRef), L"");
    // Each category exported through its own operation, and the project
    // file names the exported files.
    const std::string text = readText(x(c.file));
    EXPECT_TRUE(contains(text, "<xbase>\r\n")) << text;
    EXPECT_TRUE(contains(text, "\t<category type=\"lang\">project\\lang</category>\r\n")) << text;
    EXPECT_TRUE(contains(text, "\t<category type=\"image\">project\\image</category>\r\n")) << text;
    EXPECT_TRUE(plat::isRegularFile(x(L"out/Cust1/project/lang.xml")));
    EXPECT_TRUE(plat::isRegularFile(x(L"out/Cust1/project/lang/ENGLISH.xml")));
    EXPECT_TRUE(plat::isRegularFile(x(L"out/Cust1/project/image.xml")));
  }
}

TEST_F(DemoExport, BaseExportRefusesTargetsWithoutAName) {
  vkt_test::UiMessages messages;
  for (const std::wstring& target : {x(L"out/"), x(L"out/.."), x(L"out/."), std::wstring(L"relative/Cust1"),
                                     std::wstring()}) {
    SCOPED_TRACE(plat::toUtf8(target));
    EXPECT_EQ(global->ExportBaseProject(target), VKT_ERR_UNSUCCESSFUL);
  }
  EXPECT_FALSE(plat::exists(x(L"out")));
  EXPECT_TRUE(image()->calls.empty());
}

// An export never writes into the tree it comes from, nor into a folder
// that holds something: each target below is refused with its reason
// before anything is written, and no byte of the solution or of the
// occupied folder changes.
TEST_F(DemoExport, ExportsIntoTheSourceOrAFullFolderAreRefusedWithoutAWrite) {
  writeText(x(L"full/keep.txt"), "a user's file\n");
  struct Case {
    const char* name;
    std::function<VKT_RESULT()> run;
    const wchar_t* reason;
  };
  const std::vector<Case> cases = {
      {"base into the solution folder", [&] { return global->ExportBaseProject(demo); }, L"it is the solution's"},
      {"base into the project's own folder",
       [&] { return global->ExportBaseProject(demo + L"/system/global"); }, L"it is the solution's"},
      {"base onto the project's own file",
       [&] { return global->ExportBaseProject(demo + L"/system/global/global.xml"); }, L"it is the solution's"},
      {"base into the string table's folder, named in another case",
       [&] { return global->ExportBaseProject(demo + L"/SYSTEM/Global_Res/lang/T"); }, L"lies inside"},
      {"base over a group's folder", [&] { return global->ExportBaseProject(demo + L"/default"); },
       L"it is the solution's"},
      {"base into a folder that is not empty", [&] { return global->ExportBaseProject(x(L"full")); },
       L"is not an empty folder"},
      {"base whose resource folder is not empty",
       [&] { return global->ExportBaseProject(x(L"ful")); }, L"is not an empty folder"},
      {"packed TW3 into the project's folder",
       [&] { return global->ExportTW3Project(demo + L"/system/global/T", true); }, L"lies inside"},
  };
  // "ful_Res" beside the target holds a file.
  writeText(x(L"ful_Res/keep.txt"), "kept\n");
  const auto sourceBefore = vkt_test::treeContents(demo);
  const auto outsideBefore = vkt_test::treeContents(x(L""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vkt_test::UiMessages messages;
    EXPECT_EQ(c.run(), VKT_ERR_UNSUCCESSFUL);
    EXPECT_TRUE(messages.Has(c.reason));
    EXPECT_TRUE(image()->calls.empty());
  }
  EXPECT_EQ(vkt_test::treeContents(demo), sourceBefore);
  EXPECT_EQ(vkt_test::treeContents(x(L"")), outsideBefore);
}

// The exported base project takes the global project's place in another
// copy of the example, which then opens as a solution with the same labels.
TEST_F(DemoExport, ExportedBaseProjectOpensAsASolution) {
  namespace fs = std::filesystem;
  const std::wstring copy = x(L"sol/copy");
  fs::copy(plat::toUtf8(demo), plat::toUtf8(copy), fs::copy_options::recursive);
  plat::removeTree(copy + L"/system/global");
  plat::removeTree(copy + L"/system/global_Res");
  ASSERT_EQ(global->ExportBaseProject(copy + L"/system/global"), VKT_SUCCESS);

  CXSolution reopened;
  ASSERT_EQ(reopened.Open(copy + L"/demo.xml"), VKT_SUCCESS);
  auto* project = dynamic_cast<CXProject*>(reopened.FindNode(L"\\Solution\\system\\global"));
  ASSERT_NE(project, nullptr);
  ASSERT_NE(project->GetCategory(VKT_CATE_LANG), nullptr);
  ASSERT_NE(project->GetCategory(VKT_CATE_IMAGE), nullptr);
  EXPECT_TRUE(project->GetCategory(VKT_CATE_LANG)->HasLabel(L"TXT_LIL_N_HELLO"));
  EXPECT_EQ(project->GetCategory(VKT_CATE_LANG)->GetChildren().size(), 3u);
}

// The export dialog forms its target beside the base project's folder: a
// new folder there takes the export.
TEST_F(DemoExport, ANewFolderBesideTheProjectsFolderTakesTheExport) {
  ASSERT_EQ(global->ExportBaseProject(demo + L"/system/Cust1"), VKT_SUCCESS);
  EXPECT_TRUE(plat::isRegularFile(demo + L"/system/Cust1/Cust1.xml"));
  EXPECT_TRUE(plat::isRegularFile(demo + L"/system/Cust1/project/lang.xml"));
  EXPECT_TRUE(plat::isDirectory(demo + L"/system/Cust1_Res/lang_pack"));
}

// Theme items have no base export: the default group's Common project,
// which holds a theme, is refused before anything is written, and the
// refusal naming the category is the first error the user reads. The TW3
// export writes its base the same way, so it is refused alike.
TEST_F(DemoExport, AThemeWithItemsRefusesTheBaseExportsBeforeAWrite) {
  auto* common = dynamic_cast<CXProject*>(solution->FindNode(L"\\Solution\\default\\Common"));
  ASSERT_NE(common, nullptr);
  ASSERT_NE(common->GetCategory(VKT_CATE_THEME), nullptr);
  const auto before = vkt_test::snapshot(dir.path());
  struct Case {
    const char* name;
    std::function<VKT_RESULT()> run;
  };
  const std::vector<Case> cases = {
      {"base", [&] { return common->ExportBaseProject(x(L"out/Theme1")); }},
      {"base beside the project's folder", [&] { return common->ExportBaseProject(demo + L"/default/Theme2"); }},
      {"TW3", [&] { return common->ExportTW3Project(x(L"out/Theme3"), false); }},
      {"packed TW3", [&] { return common->ExportTW3Project(x(L"out/Theme4"), true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vkt_test::UiMessages messages;
    EXPECT_TRUE(VKT_FAILED(c.run()));
    const auto error = std::find_if(messages.lines.begin(), messages.lines.end(),
                                    [](const std::wstring& line) { return line.find(L"[Error]") != std::wstring::npos; });
    ASSERT_NE(error, messages.lines.end());
    EXPECT_NE(error->find(L"[Error]: The theme category \\Solution\\default\\Common\\theme holds "
                          L"theme items, which have no base export"),
              std::wstring::npos)
        << plat::toUtf8(*error);
  }
  EXPECT_TRUE(vkt_test::changedFiles(before, vkt_test::snapshot(dir.path())).empty());
  EXPECT_FALSE(plat::exists(x(L"out")));
  EXPECT_FALSE(plat::exists(demo + L"/default/Theme2"));
  EXPECT_FALSE(plat::exists(demo + L"/default/Theme2_Res"));
  for (const wchar_t* module : {L"tools/Theme3", L"tools/Theme4", L"tools/TW3Pack"}) EXPECT_FALSE(plat::exists(x(module)));
}

TEST_F(DemoExport, HookFilesAreCopiedInsideTheExportOnly) {
  vkt_test::UiMessages messages;
  const std::wstring folder = demo + L"/system/global";
  writeText(folder + L"/hooks/post.sh", "echo post\n");
  global->SetRawHookCommand(CXResBase::kPostbuild, Side::Base, L".\\hooks\\post.sh");
  global->SetRawHookCommand(CXResBase::kPrebuild, Side::Base, L".\\hooks\\missing.sh");
  ASSERT_EQ(global->ExportBaseProject(x(L"out/Cust1")), VKT_SUCCESS);
  EXPECT_EQ(readText(x(L"out/Cust1/hooks/post.sh")), "echo post\n");
  EXPECT_TRUE(messages.Has(L"Export post-build to " + x(L"out/Cust1/hooks/post.sh") + L" file."));
  EXPECT_TRUE(messages.Has(L": Export pre-build " + folder + L"/hooks/missing.sh failed, the file not exists."));

  // A stored path that leads out of the export folder is refused.
  global->SetRawHookCommand(CXResBase::kPostbuild, Side::Base, folder + L"/hooks/post.sh");
  plat::removeTree(x(L"out"));
  image()->calls.clear();
  EXPECT_EQ(global->ExportBaseProject(x(L"out/Cust1")), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"leaves the export folder"));
  EXPECT_TRUE(image()->calls.empty());
}

// ----- delta-project export ----------------------------------------------------------------------------

TEST_F(DemoExport, DeltaProjectNeedsANameOtherThanItsBase) {
  vkt_test::UiMessages messages;
  const auto before = vkt_test::snapshot(demo);
  EXPECT_EQ(global->ExportDeltaProject(L"GLOBAL"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(global->ExportDeltaProject(L"a/b"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(vkt_test::changedFiles(before, vkt_test::snapshot(demo)).empty());
  EXPECT_FALSE(std::filesystem::exists(plat::toUtf8(demo + L"/system/GLOBAL")));
  EXPECT_TRUE(image()->calls.empty());
}

TEST_F(DemoExport, DeltaProjectGivesEachCategoryItsOwnFileAndLoadsAgain) {
  ASSERT_EQ(global->ExportDeltaProject(L"Fr"), VKT_SUCCESS);
  const std::wstring folder = demo + L"/system/Fr";
  EXPECT_TRUE(plat::isDirectory(demo + L"/system/Fr_Res"));
  EXPECT_EQ(image()->calls, std::vector<std::wstring>{L"delta " + folder + L"/project/image.xml"});
  EXPECT_TRUE(plat::isRegularFile(folder + L"/project/lang.xml"));
  const std::string text = readText(folder + L"/Fr.xml");
  EXPECT_TRUE(contains(text, "\t<base>..\\global\\global.xml</base>\r\n")) << text;
  EXPECT_TRUE(contains(text, "\t<category type=\"lang\">project\\lang</category>\r\n")) << text;
  EXPECT_TRUE(contains(text, "\t<category type=\"image\">project\\image</category>\r\n")) << text;
  // Exporting again into the same, now filled, folder is refused.
  EXPECT_EQ(global->ExportDeltaProject(L"Fr"), VKT_ERR_UNSUCCESSFUL);

  // The group lists the new project; the solution opens with it.
  std::string group = readText(demo + L"/system/system.xml");
  const std::string ap = "\t\t\t<ap name=\"global\">.\\global</ap>\r\n";
  ASSERT_NE(group.find(ap), std::string::npos);
  group.insert(group.find(ap) + ap.size(), "\t\t\t<ap name=\"Fr\">.\\Fr</ap>\r\n");
  writeText(demo + L"/system/system.xml", group);
  open();
  auto* fr = dynamic_cast<CXProject*>(solution->FindNode(L"\\Solution\\system\\Fr"));
  ASSERT_NE(fr, nullptr);
  EXPECT_TRUE(fr->HasDeltaFile());
  ASSERT_NE(fr->GetCategory(VKT_CATE_LANG), nullptr);
  EXPECT_EQ(plat::toNativeSeparators(fr->GetCategory(VKT_CATE_LANG)->GetFilePath(Side::Delta)),
            folder + L"/project/lang.xml");
  ASSERT_NE(fr->GetCategory(VKT_CATE_IMAGE), nullptr);
  EXPECT_EQ(plat::toNativeSeparators(fr->GetCategory(VKT_CATE_IMAGE)->GetFilePath(Side::Delta)),
            folder + L"/project/image.xml");
}

// An export that could not write everything its project file names fails
// and says why, instead of answering success over a project that would not
// open: a setting file outside the project's folder, a setting file or a
// customize item file that cannot be written, an item that did not load.
TEST_F(DemoExport, AnExportThatCannotWriteWhatItsProjectNamesFailsAndSaysWhy) {
  auto* common = dynamic_cast<CXProject*>(solution->FindNode(L"\\Solution\\Gold\\Common"));
  ASSERT_NE(common, nullptr);
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::function<VKT_RESULT()> run;
    std::wstring message;
    bool writesNothing;  // refused before the first write
  };
  const std::vector<Case> cases = {
      {"setting file outside the project's folder",
       [&] {
         writeText(demo + L"/system/shared.ini", "[SECTION]\r\nNAME=s\r\n");
         ASSERT_EQ(global->SetPrjSettingFullFileName(demo + L"/system/shared.ini"), VKT_SUCCESS);
       },
       [&] { return global->ExportBaseProject(x(L"out/Cust1")); },
       L"[Error]: The file ..\\shared.ini (" + demo + L"/system/shared.ini) of the project setting lies outside the "
       L"project's folder; the export cannot carry it.",
       true},
      {"setting file not written",
       [&] {
         ASSERT_EQ(global->SetPrjSettingFullFileName(demo + L"/system/global/global_setting.ini"), VKT_SUCCESS);
         plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"global_setting.ini"); });
       },
       [&] { return global->ExportBaseProject(x(L"out/Cust1")); },
       L"Copy " + demo + L"/system/global/global_setting.ini file failed!", false},
      {"customize item file not written",
       [&] { plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"melody_list.xml"); }); },
       [&] { return common->ExportDeltaProject(L"Silver"); },
       L"[Error]: Export customize items of category melody fail.", false},
      {"an item that did not load",
       [&] {
         writeText(demo + L"/default/Common/project/melody/melody_list.xml", "<broken");
         open();
         common = dynamic_cast<CXProject*>(solution->FindNode(L"\\Solution\\Gold\\Common"));
       },
       [&] { return common->ExportDeltaProject(L"Silver"); },
       L"[Error]: Item melody_list of the melody category of this project did not load; the project cannot be "
       L"exported.",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    const auto before = vkt_test::treeContents(dir.path());
    vkt_test::UiMessages messages;
    EXPECT_TRUE(VKT_FAILED(c.run()));
    plat::setWriteFaultForTesting({});
    EXPECT_TRUE(messages.Has(c.message)) << (messages.lines.empty() ? L"" : messages.lines.back());
    if (c.writesNothing) {
      EXPECT_EQ(vkt_test::treeContents(dir.path()), before);
    }
    plat::removeTree(x(L"out"));
    plat::removeTree(x(L"out_Res"));
    plat::removeTree(demo + L"/default/Silver");
    plat::removeTree(demo + L"/default/Silver_Res");
  }
}

// A setting file named by its absolute path is the same file from the
// exported project: the export names it as it stands and copies nothing.
TEST_F(DemoExport, AnAbsoluteSettingFileIsNamedAsItStandsAndNotCopied) {
  const std::wstring globalFile = demo + L"/system/global/global.xml";
  const std::string absolute = plat::toUtf8(demo) + "/system/global/global_setting.ini";
  std::string text = readText(globalFile);
  const std::string stored = "<prj_setting>.\\global_setting.ini</prj_setting>";
  ASSERT_NE(text.find(stored), std::string::npos);
  text.replace(text.find(stored), stored.size(), "<prj_setting>" + absolute + "</prj_setting>");
  writeText(globalFile, text);
  open();
  ASSERT_EQ(global->ExportBaseProject(x(L"out/Cust1")), VKT_SUCCESS);
  EXPECT_TRUE(contains(readText(x(L"out/Cust1/Cust1.xml")), "<prj_setting>" + absolute + "</prj_setting>"));
  EXPECT_FALSE(plat::exists(x(L"out/Cust1/global_setting.ini")));
  EXPECT_FALSE(plat::exists(x(L"out/Cust1/demo_options.rte")));
}

// ----- empty delta project ---------------------------------------------------------------------------------

TEST_F(DemoExport, CreateEmptyDeltaWritesEachCategoryAndAnswersTheWrite) {
  const std::wstring file = demo + L"/Gold/Global2/Global2.xml";
  ASSERT_TRUE(global->CreateEmptyDelta(file));
  EXPECT_EQ(image()->calls, std::vector<std::wstring>{L"delta " + demo + L"/Gold/Global2/project/image.xml"});
  // The string table below the relative root, in the new project's folders.
  EXPECT_TRUE(plat::isRegularFile(demo + L"/Gold/Global2/project/lang.xml"));
  const std::string text = readText(file);
  EXPECT_TRUE(contains(text, "<xdelta>\r\n")) << text;
  EXPECT_TRUE(contains(text, "\t<base>..\\..\\system\\global\\global.xml</base>\r\n")) << text;
  EXPECT_TRUE(contains(text, "\\Gold\\Global2\\project\\lang</category>")) << text;
  // The view definitions: the customize item file and the empty studio solution.
  EXPECT_TRUE(plat::isRegularFile(demo + L"/Gold/Global2/project/vdd/vdf_list.xml"));
  EXPECT_TRUE(plat::isRegularFile(demo + L"/Gold/Global2_Res/vdf/pavostudio.pavosln"));

  // A project file that cannot be written is a failure.
  plat::setWriteFaultForTesting([&](std::wstring_view path) { return path.find(L"Global3.xml") != std::wstring_view::npos; });
  EXPECT_FALSE(global->CreateEmptyDelta(demo + L"/Gold/Global3/Global3.xml"));
  plat::setWriteFaultForTesting({});
}

}  // namespace
