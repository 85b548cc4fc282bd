// The theme build on a copy of the example solution with the compiler
// stand-in (tests/tools/cc.sh): the generated script's arguments, the
// up-to-date decisions, the one-record build, a stale program, the
// generated sources and the category's side of a build.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/comm_process.h"
#include "libcommon/commlog.h"
#include "model/core/xsolution_root.h"
#include "model/solution/xproject.h"
#include "model/solution/xsolution.h"
#include "model/theme/xthemecate.h"
#include "model/theme/xthemeitem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/file_stamps.h"
#include "support/build_context.h"
#include "support/solution_dir.h"
#include "support/stub_calls.h"
#include "support/temp_dir.h"
#include "support/theme_files.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// Handed to commSetTargetRunnerForTesting by address in SetUp, so it needs static storage;
// TearDown passes a null pointer to take it back before the next test.
const std::wstring kNoRunner;
constexpr const wchar_t* kCate = L"\\Solution\\default\\Common\\theme";

// Collected at file level because the log callbacks are plain functions and cannot reach the
// fixture. SetUp clears it, so lines of an earlier test never satisfy a later check.
std::vector<std::wstring> g_log;
int acceptAll(unsigned) { return 1; }
// A null message is stored as an empty line, since building a wstring from a null pointer is
// undefined.
void collect(unsigned, const wchar_t*, const wchar_t*, int, const wchar_t*, unsigned, const wchar_t* message) {
  g_log.push_back(message ? message : L"");
}
// Matches a part of a line, because the timing lines a build logs carry more text after their
// fixed start.
bool logged(const std::wstring& part) {
  for (const std::wstring& line : g_log)
    if (line.find(part) != std::wstring::npos) return true;
  return false;
}

// Each test first writes the files it needs, then calls open(), which loads the solution;
// category(), item() and record() work only after that. Builds take their folders from `context`.
// Results are then read from three places: the stub's call log, the message lines in `messages`
// and the files under "out".
class ThemeBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/cc.sh"), root / "mycc");
    CXResBase::WriteIniValue(nullptr, L"TOOL", L"CL", dir.file(L"mycc"));
    commSetTargetRunnerForTesting(&kNoRunner);
    g_log.clear();
    commLog_setCallbacks(acceptAll, collect);
    commLog_setPrintEnabled(true);
    context = std::make_unique<_VKT_BUILD_CONTEXT>(vkt_test::buildContext(L"\\Solution\\default\\Common"));
    // BuildAll puts its results below this folder: record data in out/THEME, the linked item data
    // in out/THEME.CUS. The out() helper builds its paths on the same folder.
    plat::copyToField(context->projectCusFolder, 512, dir.file(L"out"));
    // A project's build gives its items the data folder; without one a view
    // definition's header would go to the file system's root.
    plat::copyToField(context->dataFolder, 512, dir.file(L"data"));
  }
  // Closes the solution first, then undoes what SetUp, open() or a test changed for the whole
  // process: TW3 mode, the environment overlay, the target runner and the log callbacks. Anything
  // left set would change the tests that run after this one.
  void TearDown() override {
    if (solution) Solution_close(&solution);
    CXSolution::SetTW3Mode(false);
    commSetEnvironmentOverlay({});
    commSetTargetRunnerForTesting(nullptr);
    commLog_setPrintEnabled(false);
    commLog_setCallbacks(nullptr, nullptr);
  }
  // Replaces the example's theme item and opens the solution; the stand-in
  // program writes `data` as every record data file.
  void open(const std::string& lists, const CommEnvironment& extra = {}) {
    // Must come before Solution_open, which reads the item file; a change written later would not
    // be in the loaded records.
    dir.write(L"demo/default/Common/project/theme/rs_list.xml", vkt_test::themeItemFile(lists));
    solution = Solution_createRoot();
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
    CommEnvironment overlay = {{L"VKT_STUB_PROGRAM", dir.write(L"record.bin", kRecord)},
                               {L"VKT_STUB_LOG", dir.file(L"stub.log")}};
    // A test's own variables join the two standard ones, as VKT_STUB_NOOUT does for the run in
    // which the compiler leaves no program.
    overlay.insert(overlay.end(), extra.begin(), extra.end());
    commSetEnvironmentOverlay(overlay);
  }
  CXThemeCate* category() { return dynamic_cast<CXThemeCate*>(CXSolution::GetCategory(kCate)); }
  CXThemeItem* item() { return dynamic_cast<CXThemeItem*>(category()->GetChildByName(L"rs_list")); }
  // Follows item, group "default" and record without a null check, so it is only for IDs that the
  // test itself put into the list given to open().
  CXResRecord* record(const std::wstring& id) { return item()->GetGroup(L"default")->GetRecord(id); }
  // The compiler calls the stand-in logged since the last call, each as its arguments.
  std::vector<std::vector<std::wstring>> calls() { return vkt_test::takeStubCalls(dir.file(L"stub.log")); }
  std::wstring itemFolder() { return dir.file(L"demo/default/Common"); }
  std::wstring out(const std::wstring& name) { return dir.file(L"out/" + name); }

  // Key 0x0101, one window of 2 bytes (and its 2 padding bytes).
  const std::string kRecord = std::string("\x01\x01\0\0\0\0\x01\0\x07\0\x02\0\0\0\xAA\xBB\0\0", 18);
  vkt_test::TempDir dir;
  // Declared after `dir` because it is built from its path; members are destroyed in reverse
  // order, so the program folder setting ends before the temporary folder goes.
  vkt_test::ProgramDirScope scope{dir.path()};
  vkt_test::UiMessages messages;
  CXSolutionRoot* solution = nullptr;
  std::unique_ptr<_VKT_BUILD_CONTEXT> context;
};

std::string twoRecords() {
  return vkt_test::themeRecordList("default", "true",
                                   vkt_test::themeRecord("A", ".\\rs", "a.rs", ".\\rs", "a_rs.h") +
                                       vkt_test::themeRecord("B", ".\\rs", "b.rs", ".\\rs", "b_rs.h"));
}

// Builds the expected argument list by hand in the exact order of the compiler call: target flags,
// source, -D options, project defines, -I folders, then -o and the program. The whole list is
// compared, so a split, lost or reordered argument fails the test.
TEST_F(ThemeBuild, TheScriptPassesEveryStoredTextAsOneLiteralArgument) {
  open(vkt_test::themeRecordList("default", "true", vkt_test::themeRecord("T", ".\\rs", "t.rs")));
  // "/nologo" must give no argument and OPT1 becomes -DOPT1. The third text holds a quote, a
  // semicolon and spaces: it must arrive whole as -DA'B; touch x. If a shell split it, a file
  // named x would appear, which the checks in the loop look for.
  category()->CompilerOptions() = {L"/nologo", L"OPT1", L"A'B; touch x"};
  category()->IncludePaths() = {L".\\inc"};
  std::vector<std::wstring> defines;
  std::wstring dataFolder;
  auto* global = dynamic_cast<CXProject*>(CXSolution::GetProject(nullptr));
  ASSERT_NE(global, nullptr);
  global->GetCompileOptionList(defines);
  global->GetOutDataPath(dataFolder);
  std::vector<std::wstring> expected = commTargetCFlags();
  for (const std::wstring& argument : {out(L"THEME/t.c"), std::wstring(L"-DOPT1"), std::wstring(L"-DA'B; touch x"),
                                       std::wstring(L"-D_WIN32")})
    expected.push_back(argument);
  for (const std::wstring& define : defines) expected.push_back(L"-D" + define);
  if (!dataFolder.empty()) expected.push_back(L"-I" + dataFolder);
  // The empty hpath gives no "-I"; the path ".\rs" counts from the project folder.
  for (const std::wstring& argument : {std::wstring(L"-I./inc"), L"-I" + itemFolder() + L"/rs", std::wstring(L"-o"),
                                       out(L"THEME/t.exe")})
    expected.push_back(argument);

  // Both compiler kinds call the same compiler with the same arguments; the
  // CL kind sources its own environment script.
  dir.write(L"WATCOM/setenv.sh", "echo sourced > \"$VKT_STUB_LOG.env\"\n");
  // The order matters: setenv.sh leaves stub.log.env behind and nothing removes it, so the round
  // that expects no such file, "1", has to run before "0".
  for (const char* gnu : {"1", "0"}) {
    SCOPED_TRACE(gnu);
    CXResBase::WriteIniValue(nullptr, L"COMPILER", L"GNU", plat::fromUtf8(gnu));
    CXResBase::WriteIniValue(nullptr, L"FEATURE", L"USE_OPTION_HEADER", L"0");
    // Without the clean, the second round would find T.cus up to date, answer VKT_SUCCESS and
    // compile nothing.
    ASSERT_EQ(category()->CleanCus(context.get()), VKT_SUCCESS);
    EXPECT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT);
    const auto made = calls();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], expected);
    EXPECT_EQ(plat::exists(dir.file(L"stub.log.env")), std::string(gnu) == "0");
    EXPECT_FALSE(plat::exists(itemFolder() + L"/x"));
    EXPECT_FALSE(plat::exists(dir.file(L"demo/default/Common/project/theme/x")));
    EXPECT_EQ(dir.read(L"out/THEME/T.cus"), kRecord);
    // The program, its sources and the script are gone after a good build.
    for (const wchar_t* name : {L"THEME/t.exe", L"THEME/t.c", L"THEME/t.h", L"THEME/t.sh"})
      EXPECT_FALSE(plat::exists(out(name))) << plat::toUtf8(name);
  }
  // USE_OPTION_HEADER "1" leaves the project's options out.
  CXResBase::WriteIniValue(nullptr, L"FEATURE", L"USE_OPTION_HEADER", L"1");
  category()->CleanCus(context.get());
  category()->BuildAll(context.get(), nullptr);
  const auto made = calls();
  ASSERT_EQ(made.size(), 1u);
  for (const std::wstring& define : defines)
    EXPECT_EQ(std::count(made[0].begin(), made[0].end(), L"-D" + define), 0);
}

// Goes through the states in a fixed order on one output folder, each step starting from what the
// step before left. Three signs tell them apart: the result (VKT_SUCCESS_REBUILT or VKT_SUCCESS),
// the number of compiler calls, and the files that changed between two snapshots.
TEST_F(ThemeBuild, OnlyWhatIsOutOfDateIsBuiltAndLinked) {
  dir.write(L"demo/default/Common/rs/a_rs.h", "");
  dir.write(L"demo/default/Common/rs/b_rs.h", "");
  open(twoRecords());
  const std::wstring itemData = out(L"THEME.CUS");
  ASSERT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT);
  EXPECT_EQ(calls().size(), 2u);
  ASSERT_TRUE(plat::exists(itemData));

  // Nothing changed: every record says so, nothing is compiled or linked.
  messages.lines.clear();
  auto before = vkt_test::snapshot(dir.file(L"out"));
  EXPECT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"out"))), std::vector<std::string>{});
  for (const wchar_t* id : {L"A", L"B"}) {
    const std::wstring data = out(std::wstring(L"THEME/") + id + L".cus");
    // Both positions start at the line count, meaning not found. With 10 lines and no match both
    // stay 10, and 10 < 10 fails; so the two checks after the loop prove that both lines exist and
    // that "Generate file" comes first.
    std::size_t generate = messages.lines.size();
    std::size_t updated = messages.lines.size();
    for (std::size_t i = 0; i < messages.lines.size(); ++i) {
      const std::wstring& line = messages.lines[i];
      if (line.find(std::wstring(L"[") + id + L"]: : Generate file " + data + L"\r\n") != std::wstring::npos)
        generate = i;
      if (line.find(std::wstring(L"[") + id + L"]: : The file is updated now. No need to build it. " + data) !=
          std::wstring::npos)
        updated = i;
    }
    EXPECT_LT(generate, updated) << plat::toUtf8(id);
    EXPECT_LT(updated, messages.lines.size()) << plat::toUtf8(id);
  }

  // A deleted record data file: that record alone, then the link.
  plat::removeFile(out(L"THEME/B.cus"));
  // Taken after the removal, so the new B.cus counts as a change. One compile is expected but two
  // changed files, because the item data file is linked again from both records.
  before = vkt_test::snapshot(dir.file(L"out"));
  EXPECT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT);
  EXPECT_EQ(calls().size(), 1u);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"out"))),
            (std::vector<std::string>{plat::toUtf8(itemData), plat::toUtf8(out(L"THEME/B.cus"))}));

  // One record in other letter case: built alone, not linked.
  plat::removeFile(out(L"THEME/B.cus"));
  // The lower-case "b" must find record B. THEME.CUS is missing from the changed files, which
  // shows that no link ran, and the posted line repeats the ID as it was asked for.
  plat::copyToField(context->oneResourceId, 768, L"b");
  before = vkt_test::snapshot(dir.file(L"out"));
  EXPECT_EQ(category()->BuildOneVDF(context.get(), nullptr), VKT_SUCCESS_REBUILT);
  EXPECT_EQ(calls().size(), 1u);
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"out"))),
            std::vector<std::string>{plat::toUtf8(out(L"THEME/B.cus"))});
  EXPECT_TRUE(messages.Has(L":Genertate one THEME b.\r\n"));

  // A newer item file: everything is cleaned and rebuilt.
  vkt_test::makeNewerThan(dir.file(L"demo/default/Common/project/theme/rs_list.xml"), {dir.path()});
  messages.lines.clear();
  // oneResourceId still holds "b" here, yet two compiler calls are expected: BuildAll does not
  // narrow itself to that record.
  EXPECT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT);
  EXPECT_EQ(calls().size(), 2u);
  EXPECT_TRUE(messages.Has(L": Generate cus file " + itemData + L".\r\n"));
}

// The compiler is told to leave no program while a runnable t.exe already lies in the output
// folder. The build must fail with "not Found" instead of running the old one.
TEST_F(ThemeBuild, AProgramOfAnEarlierRunIsNeverTakenForTheRecords) {
  open(vkt_test::themeRecordList("default", "true", vkt_test::themeRecord("T", ".\\rs", "t.rs")),
       {{L"VKT_STUB_NOOUT", L"1"}});
  // If run, this program would betray itself twice: by a .ran file next to it and by an empty data
  // file at the path in its first argument. Both are checked to be absent.
  dir.write(L"out/THEME/t.exe", "#!/bin/sh\necho ran > \"$0.ran\"\ncp /dev/null \"$1\"\n");
  fs::permissions(plat::toUtf8(out(L"THEME/t.exe")), fs::perms::owner_all);
  EXPECT_EQ(category()->BuildAll(context.get(), nullptr), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[RS]: [T]: File " + out(L"THEME/t.exe") + L" not Found."));
  EXPECT_TRUE(messages.Has(L"[RS]: [T]: Generate theme.exe fail.\r\n"));
  EXPECT_FALSE(plat::exists(out(L"THEME/t.exe.ran")));
  EXPECT_FALSE(plat::exists(out(L"THEME/T.cus")));
  EXPECT_FALSE(logged(L"Build time start"));
}

// Calls the two generating methods directly, without a build, and compares the written text byte
// for byte.
TEST_F(ThemeBuild, TheGeneratedSourcesTakeTheRecordAndTheIncludeLists) {
  open(vkt_test::themeRecordList("default", "true",
                                 vkt_test::themeRecord("ab1", ".\\rs", "a.b.rs", ".\\rs", "h.h") +
                                     vkt_test::themeRecord("NOH", ".\\rs", "n.rs") +
                                     vkt_test::themeRecord("NODOT", ".\\rs", "nodot")));
  dir.write(L"Template/theme_gen_H.tmp",
            "I[####VKT_INCLUDE_FILE####]H[####VKT_TAG_THEME_INC_FILE####]R[####VKT_TAG_THEME_RES_FILE####]"
            "[####VKT_TAG_THEME_RES_FILE####]");
  // The brackets around each tag make an empty replacement visible: the record without a header
  // gives "H[]" instead of nothing.
  dir.write(L"Template/theme_gen_C.tmp", "C[####VKT_TAG_THEME_INI_DATA_INC_FILE####]");
  dir.write(L"Template/theme_rs_H.tmp", "A[####VKT_TAG_AP_NAME_ID####]R[####VKT_TAG_THEME_RES_FILE####]");
  CXThemeItem* theme = item();
  // The global list holds g.h, c.h, C.h and the item's list c.h, i.h. The expected order is g.h,
  // C.h, c.h, i.h: a name in both lists stays only at the item's place, and C.h is kept because
  // the comparison heeds letter case.
  theme->SetGlobalIncludeFile({L"g.h", L"c.h", L"C.h"});
  theme->SetIncludeFile({L"c.h", L"i.h"});
  // No BuildAll runs in this test, so the folder for the generated sources is made by hand.
  plat::createDirectories(out(L"THEME"));
  std::wstring header;
  std::wstring source;
  ASSERT_EQ(theme->_genTempHCFileOperation(context.get(), *record(L"ab1"), header, source), VKT_SUCCESS);
  // Only the last extension is replaced: a.b.rs gives a.b.h and a.b.c, not a.h.
  EXPECT_EQ(header, out(L"THEME/a.b.h"));
  EXPECT_EQ(source, out(L"THEME/a.b.c"));
  EXPECT_EQ(dir.read(L"out/THEME/a.b.h"),
            "I[#include \"g.h\"\r\n#include \"C.h\"\r\n#include \"c.h\"\r\n#include \"i.h\"\r\n]"
            "H[#include \"h.h\"\r\n]R[a.b.rs][a.b.rs]");
  EXPECT_EQ(dir.read(L"out/THEME/a.b.c"), "C[a.b.h]");
  std::wstring rsHeader;
  ASSERT_EQ(theme->_genRSHeaderFileOperation(context.get(), *record(L"ab1"), rsHeader), VKT_SUCCESS);
  // This file is named after the record's ID, not after its header h.h, and the ID is written in
  // capitals inside it: ab1 becomes AB1.
  EXPECT_EQ(rsHeader, itemFolder() + L"/rs/ab1_rs.h");
  EXPECT_EQ(dir.read(L"demo/default/Common/rs/ab1_rs.h"), "A[AB1]R[a.b.rs]");

  ASSERT_EQ(theme->_genTempHCFileOperation(context.get(), *record(L"NOH"), header, source), VKT_SUCCESS);
  EXPECT_NE(dir.read(L"out/THEME/n.h").find("H[]R[n.rs]"), std::string::npos);

  const auto before = vkt_test::snapshot(dir.path());
  // "nodot" has no extension to replace, so the record is refused before any file is written.
  EXPECT_EQ(theme->_genTempHCFileOperation(context.get(), *record(L"NODOT"), header, source), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[RS]: [NODOT]: Invalid xml file."));
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.path())), std::vector<std::string>{});

  // An include file, or a record's header name (as the editor may set it
  // from a file's name), that would end its line of the program and start
  // one of its own fails the record, and no program text is written.
  theme->SetIncludeFile({L"c.h\"\r\n#include \"/etc/hostname"});
  EXPECT_EQ(theme->_genTempHCFileOperation(context.get(), *record(L"ab1"), header, source), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[RS]: [ab1]: The file name c.h\"\r\n#include \"/etc/hostname holds a double quote or "
                           L"a line break, which a line of the generated program cannot hold."));
  // Empties the include list again, so that the next refusal can come only from the record's own
  // header name.
  theme->SetIncludeFile({});
  record(L"ab1")->SetAttribute(Side::Base, L"hfile", L"h\n#include \"/etc/hostname\"\n.h");
  EXPECT_EQ(theme->_genTempHCFileOperation(context.get(), *record(L"ab1"), header, source), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(messages.Has(L"[RS]: [ab1]: The file name h\n#include"));
  // `before` was taken ahead of the first refusal, so this one comparison covers all three refused
  // records.
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.path())), std::vector<std::string>{});
}

TEST_F(ThemeBuild, TheCategoryBuildsNothingInTW3ModeAndKeepsItsGlobalLists) {
  open(vkt_test::themeRecordList("default", "true", vkt_test::themeRecord("T", ".\\rs", "t.rs")));
  // The global RS setting file: its lists reach the items' compile.
  dir.write(L"demo/rs_setting.xml",
            "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xtheme_cate>\r\n<xdata>\r\n<incpath_list>\r\n"
            "<item>.\\glob</item>\r\n</incpath_list>\r\n<incfile_list>\r\n<item>glob.h</item>\r\n</incfile_list>\r\n"
            "</xdata>\r\n</xtheme_cate>\r\n");
  dir.write(L"demo/glob/glob.h", "");
  // The name counts from the solution's folder, and so does the ".\glob" inside the file: the
  // compiler is expected to get demo/glob.
  CXSolution::GetSolution()->SetGlobalRSSetting(L"rs_setting.xml");
  const std::wstring globalPath = L"-I" + dir.file(L"demo/glob");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Forces a compile in the second round too, when the setting file is already gone. The counts
    // of exactly one there show that the lists are neither lost nor added twice.
    category()->CleanCus(context.get());
    ASSERT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT);
    const auto made = calls();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(std::count(made[0].begin(), made[0].end(), globalPath), 1);
    EXPECT_EQ(category()->GlobalIncludeFiles(), std::vector<std::wstring>{L"glob.h"});
    // Removing the file keeps what the first build read.
    plat::removeFile(dir.file(L"demo/rs_setting.xml"));
  }
  EXPECT_TRUE(logged(L"Build time start: "));
  EXPECT_TRUE(logged(L"Build time end: "));

  CXSolution::SetTW3Mode(true);
  // Drops the lines of the two real builds, so the start and end times found below must come from
  // the TW3 build.
  g_log.clear();
  const auto before = vkt_test::snapshot(dir.file(L"out"));
  EXPECT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS);
  // The output of the last real build is still there, so the unchanged snapshot shows that the
  // clean deleted nothing, just as the build before it wrote nothing.
  EXPECT_EQ(category()->CleanCus(context.get()), VKT_SUCCESS);
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(vkt_test::changedFiles(before, vkt_test::snapshot(dir.file(L"out"))), std::vector<std::string>{});
  EXPECT_TRUE(logged(L"TW3 mode enable, build header/cus file."));
  EXPECT_TRUE(logged(L"TW3 mode enable, delete header/cus file."));
  EXPECT_TRUE(logged(L"Build time start: "));
  EXPECT_TRUE(logged(L"Build time end: "));
}

// Gives the category a second item, a copy of the first listed right after it, and cancels at the
// first message. The files are changed before open(), since the category reads its list when the
// solution loads.
TEST_F(ThemeBuild, ACancelOfTheFirstViewDefinitionItemEndsTheCategoryBuild) {
  const std::string item = dir.read(L"demo/default/Common/project/vdd/vdf_list.xml");
  dir.write(L"demo/default/Common/project/vdd/vdf_two.xml", item);
  std::string list = dir.read(L"demo/default/Common/project/VDFs.xml");
  const std::string entry = "\t\t<item>vdf_list</item>\r\n";
  list.insert(list.find(entry) + entry.size(), "\t\t<item>vdf_two</item>\r\n");
  dir.write(L"demo/default/Common/project/VDFs.xml", list);
  open(twoRecords());
  CXResBase* vdd = CXSolution::GetCategory(L"\\Solution\\default\\Common\\vdd");
  ASSERT_NE(vdd, nullptr);
  // Needed for the last check to mean anything: with only one item loaded, a single message would
  // not show that the build stopped early.
  ASSERT_EQ(vdd->GetChildren().size(), 2u);
  messages.answer = 2;
  // Removes what opening the solution posted, so the count below covers the build alone. One line
  // means the second item was never reached.
  messages.lines.clear();
  EXPECT_EQ(vdd->BuildAll(context.get(), nullptr), VKT_ERR_USER_CANCEL);
  EXPECT_EQ(messages.lines.size(), 1u);
}

}  // namespace
