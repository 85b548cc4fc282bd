// Delivery copies of view definitions and studio solutions, on a copy of the
// example solution whose global project holds the VDD item "vdf_list": the
// base export through the client, the item's exports, its empty customize
// file, and the studio converter stand-in (tests/tools/wendrak.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

#include "client/client.h"
#include "client/client_solution.h"
#include "model/core/xsolution_root.h"
#include "model/solution/xcategory.h"
#include "model/solution/xsolution.h"
#include "libcommon/comm_process.h"
#include "libcommon/langcode.h"
#include "model/solution/xproject.h"
#include "model/vdd/xvdditem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/file_stamps.h"
#include "support/build_context.h"
#include "support/cus_blocks.h"
#include "support/solution_dir.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// Lays the record out with the tabs and CRLF line ends that the exports write, so that a test can
// search for a run of several lines. The option is built from the ID: record A gets OPT_A, which
// shows whose options reached an export.
std::string record(const std::string& id, const std::string& path, const std::string& file) {
  return "\t\t<record>\r\n\t\t\t<id>" + id + "</id>\r\n\t\t\t<path>" + path + "</path>\r\n\t\t\t<file>" + file +
         "</file>\r\n\t\t\t<hpath>vddh</hpath>\r\n\t\t\t<hfile>view_ids.h</hfile>\r\n\t\t\t<compile_option>\r\n"
         "\t\t\t\t<option>OPT_" + id + "</option>\r\n\t\t\t</compile_option>\r\n\t\t</record>\r\n";
}

// Builds the base form of the item file: no xdelta element stands between header and data. That
// element is what the base export test expects to be absent and the TW3 test expects to find.
std::string exportItemFile(const std::string& records) {
  return "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xvdd>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n"
         "\t<record_list>\r\n" +
         records + "\t</record_list>\r\n</xdata>\r\n</xvdd>\r\n";
}

// The groups text goes in as it stands before the single ItemGroup, while includes is a list split
// at '|': two names joined by one bar give two Compile lines, and an empty string gives none.
std::string studioProject(const std::string& groups, const std::string& includes) {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Project>\r\n" + groups + "\t<ItemGroup>\r\n";
  // For the list "ab|c" the first pass takes start 0 and end 2, the second start 3 and end 4;
  // start then becomes 5, past the size of 4, and the loop ends.
  for (std::size_t start = 0; start < includes.size();) {
    std::size_t end = includes.find('|', start);
    // The last name has no bar after it. Without this line end + 1 would wrap from npos to 0 and
    // the loop would begin again at the first name.
    if (end == std::string::npos) end = includes.size();
    text += "\t\t<Compile Include=\"" + includes.substr(start, end - start) + "\" />\r\n";
    start = end + 1;
  }
  return text + "\t</ItemGroup>\r\n</Project>\r\n";
}

std::string guidGroup(const std::string& guid) {
  return "\t<PropertyGroup>\r\n\t\t<ProjectGuid>" + guid + "</ProjectGuid>\r\n\t</PropertyGroup>\r\n";
}

// Counts matches that do not overlap, since the search goes on behind the whole match: "aa" is
// found twice in "aaaa". The part must not be empty, or the position would never advance.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Every test gets its own temporary folder, with the program files in its root and the solution
// below demo. Opening is left to the tests, so that each can choose its records first; those that
// only call static functions do not open a solution at all.
class VddExport : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    fs::create_directories(root / "PAVOStudio");
    // The converter script is installed under a name without extension, although the converter
    // test passes a path ending in Wendrak.exe.
    fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/wendrak.sh"), root / "PAVOStudio" / "Wendrak");
    // The script learns the place of its log from this variable. The tests read stub.log to see
    // which arguments it got, or check that the file is absent to show that it did not run.
    commSetEnvironmentOverlay({{L"VKT_STUB_LOG", dir.file(L"stub.log")}});
  }
  void TearDown() override {
    // The pointer is still null in a test that never called open(). The environment overlay and
    // the build error text are not members of the fixture, so they are reset here, or they would
    // reach the next test.
    if (solution) Solution_close(&solution);
    commSetEnvironmentOverlay({});
    CXResBase::SetBuildErrorText(nullptr);
  }
  // Opens the example, with the given records in place of the shipped one.
  void open(const std::string& records = {}) {
    // The file has to be in place before Solution_open reads the solution. With no records given,
    // the shipped item file stays and the test works on VDD_DEMO_MAIN.
    if (!records.empty()) dir.write(L"demo/system/global_Res/vdd/vdf_list.xml", exportItemFile(records));
    solution = Solution_createRoot();
    // A failing ASSERT leaves only open() and not the test that called it; the test would go on
    // with whatever state was reached.
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
    ASSERT_NE(item(), nullptr);
  }
  // Returns null when the category or the child is missing, and also when the child is of another
  // type. The tests use the result without a check because open() has already asserted it.
  CXVDDItem* item() {
    CXResBase* category = CXSolution::GetCategory(L"\\Solution\\system\\global\\vdd");
    return category ? dynamic_cast<CXVDDItem*>(category->GetChildByName(L"vdf_list")) : nullptr;
  }
  // A file below the global project's vdf folder.
  std::wstring media(const std::wstring& relative) { return dir.file(L"demo/system/global_Res/vdf/" + relative); }
  // Makes the parent folder first, because the name may hold a subfolder: for v/a.vdf the part
  // before the last slash ends in vdf/v. The full path is returned for tests that pass the file
  // on, as the converter test does.
  std::wstring writeMedia(const std::wstring& relative, const std::string& bytes) {
    plat::createDirectories(media(relative).substr(0, media(relative).rfind(L'/')));
    plat::writeFileAtomic(media(relative), bytes);
    return media(relative);
  }
  // Takes the raw text rather than a bool, so that a test can also store values that are no
  // number.
  void studioMode(const wchar_t* value) {
    CXResBase::WriteIniValue(nullptr, L"PAVOSTUDIO", L"ENABLE_PAVOSTUIDO_BUILD", value);
  }

  // The order of these members matters: scope is built from the path of dir, so dir must come
  // first. Destruction runs the other way round, so the scope ends before the folder object does.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  vkt_test::UiMessages messages;
  CXSolutionRoot* solution = nullptr;
};

// ----- exports --------------------------------------------------------------------------------------

TEST_F(VddExport, TheExamplesBaseExportCopiesItsVdfFileBesideTheMergedItemFile) {
  open();
  // Taken before the export and compared at the end, to show that exporting changes nothing in the
  // solution it reads from.
  const auto before = vkt_test::treeContents(dir.file(L"demo"));
  ASSERT_EQ(Project_exportBaseProject(solution, dir.file(L"out/Cust1")), VKT_SUCCESS);
  const std::string exported = dir.read(L"out/Cust1/project/vdd/vdf_list.xml");
  EXPECT_NE(exported.find("\t\t\t<id>VDD_DEMO_MAIN</id>\r\n\t\t\t<path>main</path>\r\n"), std::string::npos)
      << exported;
  EXPECT_NE(exported.find("\t\t\t\t<option>VKT_DEMO_VDF_PARSER</option>\r\n"), std::string::npos) << exported;
  EXPECT_EQ(exported.find("xdelta"), std::string::npos);
  EXPECT_EQ(dir.read(L"out/Cust1_Res/vdf/main/demo_main.vdf"), dir.read(L"demo/system/global_Res/vdf/main/demo_main.vdf"));
  // Two empty files would pass the comparison above as well, so the copy must also hold something.
  EXPECT_FALSE(dir.read(L"out/Cust1_Res/vdf/main/demo_main.vdf").empty());
  EXPECT_TRUE(plat::isRegularFile(dir.file(L"out/Cust1/project/vdd.xml")));
  EXPECT_EQ(vkt_test::treeContents(dir.file(L"demo")), before);
}

// The shipped record is guarded by an option the example does not define:
// the global project's view definitions build without the outside parser.
TEST_F(VddExport, TheExamplesGlobalViewDefinitionsBuildToAnEmptyItemData) {
  open();
  auto context = std::make_unique<_VKT_BUILD_CONTEXT>(vkt_test::buildContext(L"\\Solution\\system\\global"));
  // Sends both results into the test's folder: VDF.CUS is read back from out and vdf_data.h from
  // data.
  plat::copyToField(context->projectCusFolder, 512, dir.file(L"out"));
  plat::copyToField(context->dataFolder, 512, dir.file(L"data"));
  CXResBase* category = CXSolution::GetCategory(L"\\Solution\\system\\global\\vdd");
  ASSERT_EQ(category->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT);
  const std::string header = dir.read(L"data/vdf_data.h");
  // The count of 0 and the ID in the header do not contradict each other: VDD_DEMO_MAIN is written
  // inside its #if guard, so code that includes the header without the option does not see it.
  EXPECT_NE(header.find("#define VKT_VDD_DATA_NUM 0\n"), std::string::npos) << header;
  EXPECT_NE(header.find("#if defined(VKT_DEMO_VDF_PARSER)\r\nVDD_DEMO_MAIN, \r\n#endif\r\n"), std::string::npos)
      << header;
  // With no view definition to build, the data file is still written and holds four zero bytes.
  // The length is given explicitly, as a plain literal would end at its first zero.
  EXPECT_EQ(dir.read(L"out/VDF.CUS"), std::string(4, '\0'));
  EXPECT_FALSE(plat::exists(dir.file(L"stub.log")));  // no outside program ran
}

// The studio's build of the global project links that item data as the
// view-definition block of the project file.
TEST_F(VddExport, TheExamplesGlobalBuildLinksTheViewDefinitionDataAsItsBlock) {
  open();
  LangCode_load();
  _VKT_BUILD_CONTEXT context{};
  context.buildFlag = 1;
  context.link = 1;
  plat::copyToField(context.nodePath, 260, L"\\Solution\\system\\global");
  // The result is kept so that the language codes are cleared before an assertion can leave the
  // test; otherwise a failed build would leave them loaded for the tests after it.
  const VKT_RESULT built = Project_BuildAll(solution, context);
  LangCode_clear();
  ASSERT_EQ(built, VKT_SUCCESS);
  auto* project = dynamic_cast<CXProject*>(CXSolution::GetProject(L"\\Solution\\system\\global"));
  ASSERT_NE(project, nullptr);
  // This context names no output folder, unlike the one in the test before, so the place of the
  // built files is asked from the project.
  const std::wstring cus = project->GetOutputFolders().projectCusFolder;
  std::string vdf, linked;
  ASSERT_TRUE(plat::readFile(cus + L"/VDF.CUS", vdf));
  ASSERT_TRUE(plat::readFile(cus + L"/LP_DEFAULT.CUS", linked));
  EXPECT_EQ(vdf, std::string(4, '\0'));
  const auto block = vkt_test::linkedBlock(linked, 7);
  ASSERT_TRUE(block.has_value());
  // Only the start of the block is compared, over the length of VDF.CUS, so the block may be
  // longer than the data file.
  EXPECT_EQ(block->substr(0, vdf.size()), vdf);
}

TEST_F(VddExport, ABaseExportWritesEnabledRecordsWithTheirMediaAndAgainOverwritesTheCopies) {
  // A is a plain record, B has no folder and C is switched off after the load. The media files of
  // all three exist, so a missing copy of C can only come from its being disabled.
  open(record("A", "v", "a.vdf") + record("B", "", "b.vdf") + record("C", "v", "c.vdf"));
  for (const wchar_t* file : {L"v/a.vdf", L"b.vdf", L"v/c.vdf"}) writeMedia(file, "<App/>\n");
  item()->GetRecord(L"C")->SetDisabled(true);
  // A customize value makes the customize option set, empty here, the active one.
  item()->GetRecord(L"B")->SetAttribute(Side::Delta, L"hfile", L"other.h");
  // One name leads to two folders: the item file goes below out/F/project and the media files go
  // below out/F_Res.
  const std::wstring folder = dir.file(L"out/F");
  ASSERT_EQ(item()->ExportBase(folder), VKT_SUCCESS);
  const std::string text = dir.read(L"out/F/project/vdd/vdf_list.xml");
  EXPECT_NE(text.find("<id>A</id>\r\n\t\t\t<path>v</path>\r\n\t\t\t<file>a.vdf</file>"), std::string::npos) << text;
  EXPECT_NE(text.find("<id>B</id>\r\n\t\t\t<path></path>\r\n\t\t\t<file>b.vdf</file>"), std::string::npos) << text;
  EXPECT_NE(text.find("<option>OPT_A</option>"), std::string::npos) << text;
  // B is written with its active values: other.h instead of the view_ids.h it was loaded with, and
  // an option list without entries instead of OPT_B.
  EXPECT_NE(text.find("<hfile>other.h</hfile>\r\n\t\t\t<compile_option>\r\n\t\t\t</compile_option>"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("OPT_B"), std::string::npos) << text;
  EXPECT_EQ(text.find("<id>C</id>"), std::string::npos) << text;
  EXPECT_TRUE(plat::isRegularFile(dir.file(L"out/F_Res/vdf/v/a.vdf")));
  EXPECT_TRUE(plat::isRegularFile(dir.file(L"out/F_Res/vdf/b.vdf")));
  EXPECT_FALSE(plat::exists(dir.file(L"out/F_Res/vdf/v/c.vdf")));

  // The content changes between the two exports, so a copy left as it was because the file already
  // existed would show.
  writeMedia(L"v/a.vdf", "<App name=\"changed\"/>\n");
  ASSERT_EQ(item()->ExportBase(folder), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"out/F_Res/vdf/v/a.vdf"), "<App name=\"changed\"/>\n");
}

TEST_F(VddExport, StudioCompileItemsGoAlongAndNamesThatLeaveTheFolderAreSkippedWithAWarning) {
  open(record("P", "studio", "p.dproj"));
  // The first item lies below the project's folder and is copied, its backslash taken as a folder
  // separator. The second climbs from studio over vdf to global_Res, and the third is absolute;
  // both are skipped with a message, and the export still succeeds.
  writeMedia(L"studio/p.dproj", studioProject(guidGroup("{G1}"), "frames\\main.dlt|..\\..\\x.dlt|/etc/abs.dlt"));
  writeMedia(L"studio/frames/main.dlt", "frame");
  // The file that ..\..\x.dlt leads to really exists, so its absence from the export is not due to
  // a missing source.
  dir.write(L"demo/system/global_Res/x.dlt", "outside");
  ASSERT_EQ(item()->ExportBase(dir.file(L"out/F")), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"out/F_Res/vdf/studio/frames/main.dlt"), "frame");
  EXPECT_TRUE(plat::isRegularFile(dir.file(L"out/F_Res/vdf/studio/p.dproj")));
  EXPECT_TRUE(messages.Has(L"The compile item ..\\..\\x.dlt of "));
  EXPECT_TRUE(messages.Has(L"The compile item /etc/abs.dlt of "));
  // Seen from out/F_Res/vdf/studio the name would lead to out/F_Res/x.dlt; the next line looks one
  // level further up as well.
  EXPECT_FALSE(plat::exists(dir.file(L"out/F_Res/x.dlt")));
  EXPECT_FALSE(plat::exists(dir.file(L"out/x.dlt")));
}

TEST_F(VddExport, AMissingVdfFileIsPostedAndFailsTheExportAfterItsLastRecord) {
  // The missing file belongs to the first record, so the test can see that the loop goes on: B's
  // file is copied and both records are written before the error is returned. A failed export
  // therefore still leaves files behind.
  open(record("A", "v", "a.vdf") + record("B", "v", "b.vdf"));
  writeMedia(L"v/b.vdf", "<App/>\n");
  EXPECT_EQ(item()->ExportBase(dir.file(L"out/F")), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"a.vdf of A is not found; it is not exported."));
  const std::string text = dir.read(L"out/F/project/vdd/vdf_list.xml");
  EXPECT_NE(text.find("<id>A</id>"), std::string::npos);
  EXPECT_NE(text.find("<id>B</id>"), std::string::npos);
  EXPECT_TRUE(plat::isRegularFile(dir.file(L"out/F_Res/vdf/v/b.vdf")));
}

TEST_F(VddExport, ATw3ExportWritesTheCustomizeFrameWithoutRecordsAndMakesTheMediaFolders) {
  open(record("A", "v", "a.vdf"));
  // The view file a.vdf was never written, yet this export succeeds. It uses the record's path
  // only to create the folder v, and leaves the record itself out of the item file.
  ASSERT_EQ(item()->ExportTW3Delta(dir.file(L"out/T")), VKT_SUCCESS);
  const std::string text = dir.read(L"out/T/project/vdd/vdf_list.xml");
  EXPECT_NE(text.find("<xdelta>\r\n</xdelta>\r\n<xdata>\r\n\t<record_list>\r\n\t</record_list>\r\n"),
            std::string::npos)
      << text;
  EXPECT_TRUE(plat::isDirectory(dir.file(L"out/T_Res/vdf/v")));
}

TEST_F(VddExport, AnEmptyCustomizeItemHoldsTheDummyRecordsAndAnEmptyStudioSolution) {
  open();
  const std::wstring file = dir.file(L"demo/Gold/G2/project/vdd/vdf_list.xml");
  plat::createDirectories(dir.file(L"demo/Gold/G2/project/vdd"));
  ASSERT_TRUE(item()->CreateEmptyDelta(file));
  const std::string text = dir.read(L"demo/Gold/G2/project/vdd/vdf_list.xml");
  // The file holds the dummy records alone: the item's own base record is loaded at this point but
  // does not appear in it.
  EXPECT_EQ(count(text, "<record flag=\"delta\" insert_after=\"\">"), 26u) << text;
  EXPECT_EQ(text.find("VDD_DEMO_MAIN"), std::string::npos);
  EXPECT_TRUE(messages.Has(L": Create delta item " + file + L" file.\r\n"));
  const std::string solutionFile = dir.read(L"demo/Gold/G2_Res/vdf/pavostudio.pavosln");
  // Searching backwards from position 0 can match only at the very start, so this asks for the
  // UTF-8 byte order mark as the first three bytes.
  EXPECT_EQ(solutionFile.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_EQ(count(solutionFile, "Project("), 0u);
}

// ----- studio projects ------------------------------------------------------------------------------

TEST_F(VddExport, StudioModeIsOnForAPositiveNumberOnly) {
  // No solution is open here, so the setting is written and read without one. Each value replaces
  // the one before it, and text without a number counts as off, like 0.
  const std::vector<std::pair<const wchar_t*, bool>> cases = {{L"1", true}, {L"0", false}, {L"abc", false}, {L"", false}};
  for (const auto& [value, on] : cases) {
    SCOPED_TRACE(plat::toUtf8(value));
    studioMode(value);
    EXPECT_EQ(CXVDDItem::_IsPAVOStudioBuildEnabled(), on);
  }
}

TEST_F(VddExport, AProjectsGuidIsTheFirstOneInItsPropertyGroups) {
  struct Case {
    const char* name;
    std::string text;
    VKT_RESULT result;
    std::wstring guid;
  };
  // In the first case the search passes over a group without a GUID, takes {G2} and does not go on
  // to {G3}. The last text is not XML because its element is never closed.
  const std::vector<Case> cases = {
      {"second group", studioProject("\t<PropertyGroup>\r\n\t\t<Name>x</Name>\r\n\t</PropertyGroup>\r\n" +
                                         guidGroup("{G2}") + guidGroup("{G3}"), ""),
       VKT_SUCCESS, L"{G2}"},
      {"none", studioProject("\t<PropertyGroup/>\r\n", ""), VKT_ERR_UNSUCCESSFUL, L""},
      {"not XML", "<Project>", VKT_ERR_UNSUCCESSFUL, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new string for each case, so that the failing ones also show that no GUID was handed out.
    std::wstring guid;
    EXPECT_EQ(CXVDDItem::GetPAVOProjGUID(dir.write(L"p.dproj", c.text), guid), c.result);
    EXPECT_EQ(guid, c.guid);
  }
}

TEST_F(VddExport, AStudioBaseExportListsEveryProjectInTheSolutionFile) {
  open(record("P1", "s", "one.dproj") + record("P2", "", "two.dproj"));
  writeMedia(L"s/one.dproj", studioProject(guidGroup("{G1}"), ""));
  writeMedia(L"two.dproj", studioProject(guidGroup("{G2}"), ""));
  studioMode(L"1");
  ASSERT_EQ(item()->ExportBase(dir.file(L"out/F")), VKT_SUCCESS);
  const std::string text = dir.read(L"out/F_Res/vdf/pavostudio.pavosln");
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_EQ(count(text, "\r\nEndProject\r\n"), 2u);
  // The dot after CPU limits the count to the names left of the equals sign and leaves out the
  // values to the right of it. Eight for two projects means four lines each.
  EXPECT_EQ(count(text, "|Any CPU."), 8u);
  // The project's name is the record's ID, and its file is given relative to the solution file
  // with backslashes: folder s and one.dproj become s\one.dproj, while the empty folder of P2 adds
  // no separator.
  const std::size_t first = text.find("Project(\"{FB0E6E50-0206-4304-A282-808DF45C702C}\") = \"P1\", \"s\\one.dproj\", "
                                      "\"{G1}\"\r\nEndProject\r\n");
  const std::size_t second = text.find("Project(\"{FB0E6E50-0206-4304-A282-808DF45C702C}\") = \"P2\", \"two.dproj\", "
                                       "\"{G2}\"\r\nEndProject\r\n");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, second);
  EXPECT_NE(text.find("\t\t{G1}.Debug|Any CPU.ActiveCfg = Debug|Any CPU\r\n"), std::string::npos);
  // The lines are grouped by project and not by configuration: the Release line of {G1} comes
  // before the first Debug line of {G2}.
  EXPECT_LT(text.find("\t\t{G1}.Release|Any CPU.Build.0"), text.find("\t\t{G2}.Debug|Any CPU.ActiveCfg"));

  // A project without a readable GUID ends the solution export silently.
  writeMedia(L"two.dproj", studioProject("", ""));
  // The file of the first export has to go, or the check for its absence would fail for the wrong
  // reason. P1 still has its GUID, so one project without it is enough to leave no solution file.
  plat::removeFile(dir.file(L"out/F_Res/vdf/pavostudio.pavosln"));
  EXPECT_EQ(item()->ExportBase(dir.file(L"out/F")), VKT_ERR_UNSUCCESSFUL);
  EXPECT_FALSE(plat::exists(dir.file(L"out/F_Res/vdf/pavostudio.pavosln")));
}

TEST_F(VddExport, TheConverterWritesTheStudioVdfOnlyWhenItsOutputChanged) {
  open();
  const std::wstring project = writeMedia(L"studio/p.dproj", studioProject(guidGroup("{G1}"), ""));
  // The converter writes to this file, and its content reaches studioVdf only when the two differ.
  // Both paths stay the same for all the runs below.
  const std::wstring temporary = dir.file(L"TmpDorletVdf.vdf");
  const std::wstring studioVdf = dir.file(L"out/VDF/p.vdf");
  const std::wstring converter = dir.file(L"PAVOStudio/Wendrak.exe");
  ASSERT_EQ(item()->_DorletToVdf(nullptr, project, converter, temporary, studioVdf), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"out/VDF/p.vdf"), "<App/>\n");
  EXPECT_TRUE(messages.Has(L"[VDF]: Generate VDF file " + studioVdf + L" success.\r\n"));
  // The log has one argument to a line and an empty line after the run: the project follows -p and
  // the temporary file follows -f.
  EXPECT_EQ(dir.read(L"stub.log"), "-p\n" + plat::toUtf8(project) + "\n-f\n" + plat::toUtf8(temporary) + "\n\n");

  // The file is given an old time, so that writing the same bytes again would show as a newer one.
  const auto old = vkt_test::makeOld(studioVdf);
  ASSERT_EQ(item()->_DorletToVdf(nullptr, project, converter, temporary, studioVdf), VKT_SUCCESS);
  EXPECT_TRUE(messages.Has(L"[VDF]: Generate VDF file success. Skip file " + studioVdf + L"\r\n"));
  EXPECT_EQ(fs::last_write_time(plat::toUtf8(studioVdf)), old);

  struct Case {
    const char* name;
    CommEnvironment environment;
    const wchar_t* line;
  };
  // Exit code 0 alone does not count as success: error output fails the run too, and so does a
  // missing result. The last case uses a temporary name that earlier runs have used, so an old
  // result is not taken for a new one.
  const std::vector<Case> failures = {
      {"error output with exit code 0", {{L"VKT_STUB_ERROR", L"error: the project does not load"}},
       L"Generate VDF file failed. ["},
      {"exit code 1", {{L"VKT_STUB_FAIL", L"1"}}, L"Generate VDF file failed. ["},
      {"no output file", {{L"VKT_STUB_NOOUT", L"1"}}, L"Generate VDF file failed. Can't find file "},
  };
  for (const Case& c : failures) {
    SCOPED_TRACE(c.name);
    // Two of the cases expect the same message, so a line left from the case before could hide a
    // missing one.
    messages.lines.clear();
    commSetEnvironmentOverlay(c.environment);
    EXPECT_EQ(item()->_DorletToVdf(nullptr, project, converter, temporary, studioVdf), VKT_ERR_UNSUCCESSFUL);
    EXPECT_TRUE(messages.Has(c.line));
    // A failed conversion must leave the studio file of the last good run as it was.
    EXPECT_EQ(dir.read(L"out/VDF/p.vdf"), "<App/>\n");
  }
}

}  // namespace
