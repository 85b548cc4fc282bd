// The record tool chain of the VDD item on a copy of the example solution:
// the parser, compiler and zip stand-ins (tests/tools) and, once, the real
// compiler with the program's own VddGen.c.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <memory>
#include <sstream>

#include "client/client.h"
#include "client/client_solution.h"
#include "libcommon/comm_process.h"
#include "libcommon/commlog.h"
#include "model/core/xsolution_root.h"
#include "model/solution/xcategory.h"
#include "model/solution/xsolution.h"
#include "model/vdd/xvdditem.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/file_stamps.h"
#include "support/build_context.h"
#include "support/solution_dir.h"
#include "support/stub_calls.h"
#include "support/temp_dir.h"
#include "support/ui_messages.h"

namespace {

namespace fs = std::filesystem;

// The runner override is set by address, so the string lives at namespace scope and outlasts each
// test that uses it.
const std::wstring kNoRunner;

// One record of the item file; the records differ only in ID and file name and share the source
// folder v and the header vddh/view_ids.h. The texts are put in unescaped, so a caller has to pass
// an ampersand already escaped.
std::string record(const std::string& id, const std::string& file) {
  return "\t\t<record>\r\n\t\t\t<id>" + id + "</id>\r\n\t\t\t<path>v</path>\r\n\t\t\t<file>" + file +
         "</file>\r\n\t\t\t<hpath>vddh</hpath>\r\n\t\t\t<hfile>view_ids.h</hfile>\r\n\t\t\t<compile_option>\r\n"
         "\t\t\t</compile_option>\r\n\t\t</record>\r\n";
}

// Same record with one compile option. The opening tag and its line break are 16 + 2 = 18
// characters, so the option line goes in right behind them; the closing tag does not match the
// search because of its slash.
std::string guarded(const std::string& id, const std::string& file, const std::string& option) {
  std::string text = record(id, file);
  text.replace(text.find("<compile_option>\r\n") + 18, 0, "\t\t\t\t<option>" + option + "</option>\r\n");
  return text;
}

std::string itemFile(const std::string& records) {
  return "<?xml version=\"1.0\" encoding=\"ascii\"?>\r\n<xvdd>\r\n<xheader>\r\n</xheader>\r\n<xdata>\r\n"
         "\t<record_list>\r\n" +
         records + "\t</record_list>\r\n</xdata>\r\n</xvdd>\r\n";
}

// The log callbacks are plain functions without a context argument, so the lines are gathered in a
// global that SetUp empties for each test.
std::vector<std::wstring> g_log;
int acceptAll(unsigned) { return 1; }
// A null message is kept as an empty line, since a string must not be built from a null pointer.
void collect(unsigned, const wchar_t*, const wchar_t*, int, const wchar_t*, unsigned, const wchar_t* message) {
  g_log.push_back(message ? message : L"");
}
bool logged(const std::wstring& part) {
  for (const std::wstring& line : g_log)
    if (line.find(part) != std::wstring::npos) return true;
  return false;
}

// Only the names directly in the folder, without descending. Being a set, two listings compare
// equal whatever order the file system gives.
std::set<std::string> filesIn(const std::wstring& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(plat::toUtf8(folder))) names.insert(entry.path().filename().string());
  return names;
}

// Fixture with the example solution, the program files and the test tools in one temporary folder,
// which serves as the program folder too. open() writes the item file, opens the solution and
// creates the sources; build() runs the chain for one record; calls() then tells which tools ran.
// The tools are steered by VKT_STUB_ environment variables given through the overlay.
class VddToolChain : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path root = plat::toUtf8(dir.path());
    vkt_test::copyExampleSolution(root / "demo");
    vkt_test::copyProgramFiles(root);
    vkt_test::copyViewDefinitionTools(root);
    fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/cc.sh"), root / "mycc");
    fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/zip_tool.sh"), root / "zipper");
    // The TOOL settings name the programs of the chain. CL leads to the compiler stub copied
    // above, so no real compiler runs unless a test changes it.
    CXResBase::WriteIniValue(nullptr, L"TOOL", L"CL", dir.file(L"mycc"));
    commSetTargetRunnerForTesting(&kNoRunner);
    g_log.clear();
    commLog_setCallbacks(acceptAll, collect);
    commLog_setPrintEnabled(true);
    context = std::make_unique<_VKT_BUILD_CONTEXT>(vkt_test::buildContext(L"\\Solution\\default\\Common"));
    plat::copyToField(context->projectCusFolder, 512, dir.file(L"out"));
    plat::copyToField(context->dataFolder, 512, dir.file(L"data"));
  }
  // The solution is closed first, and only if a test opened one. The overlay, runner, error text
  // and log callbacks belong to the process and not to the fixture, so each is put back for the
  // tests that follow.
  void TearDown() override {
    if (solution) Solution_close(&solution);
    commSetEnvironmentOverlay({});
    commSetTargetRunnerForTesting(nullptr);
    CXResBase::SetBuildErrorText(nullptr);
    commLog_setPrintEnabled(false);
    commLog_setCallbacks(nullptr, nullptr);
  }
  // Opens the example with the given records, each VDF source and the header present.
  void open(const std::string& records, const CommEnvironment& extra = {}) {
    // The item file has to be in place before the solution is opened, since opening it reads the
    // records. The sources come afterwards because their paths are asked of the loaded item.
    dir.write(L"demo/default/Common/project/vdd/vdf_list.xml", itemFile(records));
    solution = Solution_createRoot();
    // A failed assertion leaves only this method; the calling test goes on.
    ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
    ASSERT_NE(item(), nullptr);
    dir.write(L"demo/default/Common/vddh/view_ids.h", "#define VIEW_MAIN 1\n");
    for (const std::wstring& id : item()->GetOrderList()) {
      std::wstring source;
      item()->GetMediaFullFileName(Side::Active, id, source);
      plat::createDirectories(source.substr(0, source.find_last_of(L'/')));
      // The DOCTYPE stands inside a comment in the source, and the parser is given a copy in which
      // it is active.
      ASSERT_TRUE(plat::writeFileAtomic(source, "<!--<!DOCTYPE App SYSTEM \"v.dtd\">-->\n<App/>\n"));
      // The records share one folder, so the value left by the last round holds for each of them.
      sourceFolder = source.substr(0, source.find_last_of(L'/'));
    }
    // VKT_STUB_PROGRAM names the file whose bytes end up as the generator's output, here VIEWDATA,
    // and VKT_STUB_LOG the file that calls() reads. A test's own variables are added behind these
    // two.
    CommEnvironment overlay = {{L"VKT_STUB_PROGRAM", dir.write(L"view.bin", "VIEWDATA")},
                               {L"VKT_STUB_LOG", dir.file(L"stub.log")}};
    overlay.insert(overlay.end(), extra.begin(), extra.end());
    commSetEnvironmentOverlay(overlay);
  }
  // Looked up afresh on each call, so no pointer is kept across opening and closing. Answers null
  // when the category or the item is absent.
  CXVDDItem* item() {
    CXResBase* category = CXSolution::GetCategory(L"\\Solution\\default\\Common\\vdd");
    return category ? dynamic_cast<CXVDDItem*>(category->GetChildByName(L"vdf_list")) : nullptr;
  }
  // Runs the chain of one record directly, without header or link. The record is dereferenced
  // unchecked, so the ID must exist.
  VKT_RESULT build(const std::wstring& id) { return item()->_GenResCus(*item()->GetRecord(id), context.get()); }
  // The stand-in calls since the last call, each as its arguments.
  std::vector<std::vector<std::wstring>> calls() { return vkt_test::takeStubCalls(dir.file(L"stub.log")); }
  std::wstring errorText() {
    std::wstring text;
    CXResBase::GetBuildErrorText(text);
    return text;
  }

  // Declared first and so destroyed last: the program folder scope below is made from its path,
  // and the solution lies in it.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope scope{dir.path()};
  vkt_test::UiMessages messages;
  CXSolutionRoot* solution = nullptr;
  std::unique_ptr<_VKT_BUILD_CONTEXT> context;
  std::wstring sourceFolder;
};

TEST_F(VddToolChain, ARecordBuildsItsCusFromTheGeneratorOutputAndLeavesTheSourceFolderAsItWas) {
  open(record("MAIN", "main.vdf"));
  // Taken after open() has written the sources, so a difference later can only come from the
  // build.
  const std::set<std::string> before = filesIn(sourceFolder);
  ASSERT_EQ(build(L"MAIN"), VKT_SUCCESS_REBUILT) << plat::toUtf8(errorText());
  // The generator's output is kept as main.vdd under the file's name and then copied to the .cus
  // under the record's ID.
  EXPECT_EQ(dir.read(L"out/MAIN.cus"), "VIEWDATA");
  EXPECT_EQ(dir.read(L"out/VDF/main.vdd"), "VIEWDATA");
  EXPECT_EQ(filesIn(sourceFolder), before);
  const auto ran = calls();
  // The parser and the compiler; the run of the generator itself is not in the log.
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0], (std::vector<std::wstring>{dir.file(L"main.vdf"), dir.file(L"id.txt")}));
  // The compiler call names the generated source, the program's VddGen.c and the generator.
  EXPECT_NE(std::find(ran[1].begin(), ran[1].end(), dir.file(L"VddGen.c")), ran[1].end());
  EXPECT_NE(std::find(ran[1].begin(), ran[1].end(), dir.file(L"out/VDF/VddGen/vdf_list.c")), ran[1].end());
  EXPECT_EQ(ran[1].back(), dir.file(L"VddGen.exe"));
  // Nothing of the chain stays behind in the program folder or the output folder.
  for (const wchar_t* left : {L"main.vdf", L"main.c", L"main.log", L"main.xml", L"vs.sh", L"VddGen.exe",
                              L"out/VDF/main.c", L"out/VDF/VddGen"})
    EXPECT_FALSE(plat::exists(dir.file(left))) << plat::toUtf8(left);

  // Nothing has changed since, so the answer is plain success instead of rebuilt and no tool is
  // started.
  ASSERT_EQ(build(L"MAIN"), VKT_SUCCESS);
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(messages.Has(L"[MAIN]: : The file is updated now. No need to build it."));
}

// A record whose file has the item file's title ("vdf_list.vdf" in
// "vdf_list.xml") keeps its C data apart from the generated program: the
// generator stand-in copies the kept C data as it lies once the program is
// compiled, so the record data shows it byte for byte.
TEST_F(VddToolChain, ARecordNamedAsTheItemFileKeepsItsCDataApartFromTheGeneratedProgram) {
  open(record("LIST", "vdf_list.vdf"));
  fs::create_directories(plat::toUtf8(dir.file(L"kept")));
  const std::wstring kept = dir.file(L"out/VDF/vdf_list.c");
  // Set again after open(), which had pointed VKT_STUB_PROGRAM at view.bin. The file named now
  // does not exist until the parser has run, so the record data can only match if it is still
  // intact when the generator runs.
  commSetEnvironmentOverlay({{L"VKT_STUB_PROGRAM", kept}, {L"VKT_STUB_KEEP", dir.file(L"kept")}});
  ASSERT_EQ(build(L"LIST"), VKT_SUCCESS_REBUILT) << plat::toUtf8(errorText());
  EXPECT_EQ(dir.read(L"out/LIST.cus"), "const unsigned char vdf_list_Data[] = {0};\n");
  const std::string program = dir.read(L"kept/vdf_list.c");
  EXPECT_NE(program.find("#include \"" + plat::toUtf8(kept) + "\""), std::string::npos) << program;
  // The C data is a working file as well and has to be gone after the build.
  EXPECT_FALSE(plat::exists(kept));
}

// An installed program folder is read-only: the parser's copy, the generator
// and its script are made in the user's folder and removed from there, and
// the program folder stays as it was.
TEST_F(VddToolChain, AReadOnlyProgramFolderLeavesTheWorkingFilesToTheUsersFolder) {
  open(record("MAIN", "main.vdf"));
  const fs::path root = plat::toUtf8(dir.path());
  fs::create_directories(root / "program");
  for (const char* file : {"VKT.INI", "VddGen.c", "ViewDefinitionLanguage.dtd", "id.txt", "Quornel", "Template"})
    fs::copy(root / file, root / "program" / file, fs::copy_options::recursive);
  // Takes over from the fixture's scope until the test ends, so the program folder is now a
  // subfolder that can be compared as a whole.
  vkt_test::ProgramDirScope program(dir.file(L"program"));
  // Contents and not just names are compared, which catches a file rewritten in place too.
  const auto before = vkt_test::treeContents(dir.file(L"program"));
  vkt_test::ReadOnlyProgramDir readOnly(dir.file(L"home"));
  ASSERT_EQ(build(L"MAIN"), VKT_SUCCESS_REBUILT) << plat::toUtf8(errorText());
  EXPECT_EQ(dir.read(L"out/MAIN.cus"), "VIEWDATA");
  const auto ran = calls();
  ASSERT_EQ(ran.size(), 2u);
  // The parser gets the copy from the user's folder but id.txt from the program folder, as that
  // one is only read.
  EXPECT_EQ(ran[0], (std::vector<std::wstring>{dir.file(L"home/vkt/main.vdf"), dir.file(L"program/id.txt")}));
  EXPECT_NE(std::find(ran[1].begin(), ran[1].end(), dir.file(L"program/VddGen.c")), ran[1].end());
  EXPECT_EQ(ran[1].back(), dir.file(L"home/vkt/VddGen.exe"));
  for (const wchar_t* left : {L"main.vdf", L"main.c", L"main.log", L"main.xml", L"vs.sh", L"VddGen.exe"})
    EXPECT_FALSE(plat::exists(dir.file(L"home/vkt/") + left)) << plat::toUtf8(left);
  EXPECT_EQ(vkt_test::treeContents(dir.file(L"program")), before);
}

TEST_F(VddToolChain, TheParserReadsACopyNamingTheProgramsDtd) {
  // With no C data written the chain stops after the parser and leaves the copy lying there to be
  // read; a build that succeeds would have removed it. The build's answer is not of interest here.
  open(record("MAIN", "main.vdf"), {{L"VKT_STUB_NOOUT", L"1"}});
  build(L"MAIN");
  // The comment marks around the DOCTYPE are gone and v.dtd has become the full path of the
  // program's own DTD.
  EXPECT_EQ(dir.read(L"main.vdf"), "<!DOCTYPE App SYSTEM \"" + plat::toUtf8(dir.file(L"ViewDefinitionLanguage.dtd")) +
                                       "\">\n<App/>\n");
}

struct FailureCase;
void PrintTo(const FailureCase& c, std::ostream* out);

// One way for the chain to fail. The temporary folder is known only at run time, so the texts
// carry the marks C and P in angle brackets, which the test replaces by the path of the C data and
// by the folder.
struct FailureCase {
  const char* name;
  std::string file;
  CommEnvironment environment;
  std::vector<std::pair<const wchar_t*, const wchar_t*>> ini;
  std::wstring errorText;   // the first text reported (logged and made the build error text)
  std::wstring posted;      // a posted line, "" when none is asked
  bool compiled;            // the compiler stand-in ran
};

// gtest calls this to show a parameter; without it a failing case would be printed as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class VddToolChainFailure : public VddToolChain, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(VddToolChainFailure, AFailedStepAnswersUnsuccessfulWithItsTextAndLeavesNoCus) {
  const FailureCase& c = GetParam();
  open(record("MAIN", c.file), c.environment);
  for (const auto& [key, value] : c.ini) CXResBase::WriteIniValue(nullptr, L"TOOL", key, value);
  // An old record data file from an earlier build goes with the failure.
  vkt_test::makeOld(dir.write(L"out/MAIN.cus", "old"));
  EXPECT_EQ(build(L"MAIN"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_FALSE(plat::exists(dir.file(L"out/MAIN.cus")));
  std::wstring expected = c.errorText;
  const std::wstring cData = dir.file(L"main.c");
  // The mark is 3 characters long, brackets included, and a text without it is left as it is.
  if (const std::size_t at = expected.find(L"<C>"); at != std::wstring::npos) expected.replace(at, 3, cData);
  if (!expected.empty()) {
    EXPECT_TRUE(logged(expected)) << plat::toUtf8(expected);
  }
  // The build error text names what failed.
  EXPECT_NE(errorText().find(L"[VDF]"), std::wstring::npos) << plat::toUtf8(errorText());
  std::wstring posted = c.posted;
  if (const std::size_t at = posted.find(L"<P>"); at != std::wstring::npos) posted.replace(at, 3, dir.path());
  if (!posted.empty()) {
    EXPECT_TRUE(messages.Has(posted)) << plat::toUtf8(posted);
  }
  // Only the compiler is called with -o, so that argument tells its call from those of the other
  // tools.
  bool compiled = false;
  for (const auto& call : calls())
    if (std::find(call.begin(), call.end(), L"-o") != call.end()) compiled = true;
  EXPECT_EQ(compiled, c.compiled);
}

// Each case breaks the chain at another place. A name without extension is refused before the
// compiler runs, as are both parser failures, while the missing zip program shows only after
// compiling. The text of the failing parser stops at "Command: ", as the comparison is by part,
// and an empty text means that it is not compared. The last argument supplies the test names.
INSTANTIATE_TEST_SUITE_P(
    Steps, VddToolChainFailure,
    ::testing::Values(
        FailureCase{"ParserWritesNoData", "main.vdf", {{L"VKT_STUB_NOOUT", L"1"}}, {},
                    L"[VDF]: [MAIN]: Quornel parse fail! File <C> not exist.\r\n", L"", false},
        FailureCase{"ParserFails", "main.vdf", {{L"VKT_STUB_FAIL", L"1"}}, {},
                    L"[VDF]: [MAIN]: Quornel parse fail! Command: ", L"parse error in <P>/main.vdf", false},
        FailureCase{"FileWithoutExtension", "main", {}, {}, L"[VDF]: [MAIN]: Invalid VDF file.", L"", false},
        FailureCase{"MissingZipProgram", "main.vdf", {}, {{L"ZIP_EXE", L"nozip.exe"}}, L"",
                    L"[VDF]: Cann't find zip file <P>/nozip.exe\r\n", true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(VddToolChain, TheZipToolGetsItsSplitArgumentsAndTheZippedFileBecomesTheCus) {
  open(record("MAIN", "main.vdf"), {{L"VKT_STUB_ZIP_EXT", L".z"}});
  // SetUp copied the tool under the name "zipper", so it can only run if the .exe of the setting
  // is dropped when the program is looked for.
  CXResBase::WriteIniValue(nullptr, L"TOOL", L"ZIP_EXE", L"zipper.exe");
  CXResBase::WriteIniValue(nullptr, L"TOOL", L"ZIP_ARGS", L"-9 -q");
  ASSERT_EQ(build(L"MAIN"), VKT_SUCCESS_REBUILT);
  const auto ran = calls();
  ASSERT_EQ(ran.size(), 3u);
  // The one setting "-9 -q" arrives as two arguments, with the VDD file added as the last.
  EXPECT_EQ(ran[2], (std::vector<std::wstring>{L"-9", L"-q", dir.file(L"out/VDF/main.vdd")}));
  // Without ZIP_EXT the VDD file itself is copied.
  EXPECT_EQ(dir.read(L"out/MAIN.cus"), "VIEWDATA");
  EXPECT_TRUE(plat::exists(dir.file(L"out/VDF/main.vdd.z")));
}

TEST_F(VddToolChain, TheRealCompilerBuildsAGeneratorThatWritesTheParsedBytes) {
  open(record("MAIN", "main.vdf"), {{L"VKT_STUB_DATA", L"1, 2, 3, 250"}});
  CXResBase::WriteIniValue(nullptr, L"TOOL", L"CL", L"");
  // Only the parser's data is set now: the bytes have to come from a generator that was really
  // compiled and run, not from view.bin.
  commSetEnvironmentOverlay({{L"VKT_STUB_DATA", L"1, 2, 3, 250"}});
  commSetTargetRunnerForTesting(nullptr);
  ASSERT_EQ(build(L"MAIN"), VKT_SUCCESS_REBUILT) << plat::toUtf8(errorText());
  // The numbers of the C data come out as single bytes, 250 as FA. The length is given so that the
  // whole file is compared with exactly 4 bytes.
  EXPECT_EQ(dir.read(L"out/VDF/main.vdd"), std::string("\x01\x02\x03\xFA", 4));
  EXPECT_EQ(dir.read(L"out/MAIN.cus"), std::string("\x01\x02\x03\xFA", 4));
}

// The generated program includes the kept C data beside it by its name
// alone: an output folder whose name holds a double quote or a line break
// builds as any other.
TEST_F(VddToolChain, TheRealCompilerBuildsInAnOutputFolderOfAnyName) {
  open(record("MAIN", "main.vdf"));
  CXResBase::WriteIniValue(nullptr, L"TOOL", L"CL", L"");
  commSetEnvironmentOverlay({{L"VKT_STUB_DATA", L"7, 8"}});
  commSetTargetRunnerForTesting(nullptr);
  for (const std::wstring out : {L"out \"quoted\"", L"out of\ntwo lines"}) {
    SCOPED_TRACE(plat::toUtf8(out));
    // The second round builds again although the source is the same, because its own output folder
    // holds no record data yet.
    plat::copyToField(context->projectCusFolder, 512, dir.file(out));
    ASSERT_EQ(build(L"MAIN"), VKT_SUCCESS_REBUILT) << plat::toUtf8(errorText());
    EXPECT_EQ(dir.read(out + L"/MAIN.cus"), "\x07\x08");
  }
}

// ----- the item build through its category ------------------------------------------------------

std::string le32(std::uint32_t value) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// Builds through the category instead of one record, so the header, the records and the link run
// together.
class VddItemBuild : public VddToolChain {
 protected:
  CXResBase* category() { return CXSolution::GetCategory(L"\\Solution\\default\\Common\\vdd"); }
};

TEST_F(VddItemBuild, TheExampleBuildsWithItsGuardedRecordLeftOutOfTheCountAndTheData) {
  // The example is opened with its own item file, so open(), which would replace it, is not used.
  solution = Solution_createRoot();
  ASSERT_EQ(Solution_open(solution, dir.file(L"demo/demo.xml")), VKT_SUCCESS);
  commSetEnvironmentOverlay({{L"VKT_STUB_LOG", dir.file(L"stub.log")}});
  ASSERT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT) << plat::toUtf8(errorText());
  // The item data is the count alone, while the header still lists the ID under its guard: a
  // guarded record counts as absent in the numbers but keeps its name in the text.
  EXPECT_EQ(dir.read(L"out/VDF.CUS"), le32(0));
  const std::string header = dir.read(L"data/vdf_data.h");
  EXPECT_NE(header.find("#define VKT_VDD_DATA_NUM 0\n"), std::string::npos) << header;
  EXPECT_NE(header.find("#if defined(VKT_DEMO_VDF_PARSER)\r\nVDD_DEMO_MAIN, \r\n#endif\r\n"), std::string::npos)
      << header;
  EXPECT_TRUE(messages.Has(L"[VDD_DEMO_MAIN]: : Skip Generate cus file. Compile option not match.\r\n"));
  // The option is checked before the chain starts, so not even the parser runs.
  EXPECT_TRUE(calls().empty());
}

TEST_F(VddItemBuild, IncludedRecordsAreLinkedInIdOrderAndASecondBuildRunsNothing) {
  open(record("B", "b.vdf") + guarded("C", "c.vdf", "NOT_DEFINED") + record("A", "a.vdf"));
  ASSERT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT) << plat::toUtf8(errorText());
  // Count, one offset for each record, then the data. The offsets count from the start of the data
  // and not of the file: A lies at 0 and B at 8, the length of VIEWDATA, in a file of 12 + 16 = 28
  // bytes.
  EXPECT_EQ(dir.read(L"out/VDF.CUS"), le32(2) + le32(0) + le32(8) + "VIEWDATAVIEWDATA");
  const std::string header = dir.read(L"data/vdf_data.h");
  EXPECT_NE(header.find("#define VKT_VDD_DATA_NUM 2\n"), std::string::npos) << header;
  // IDs are in order although the file gives B, C, A, and C stands under its guard without being
  // part of the 2 above.
  EXPECT_NE(header.find("A, \r\nB, \r\n#if defined(NOT_DEFINED)\r\nC, \r\n#endif\r\n"), std::string::npos) << header;
  EXPECT_FALSE(plat::exists(dir.file(L"out/C.cus")));
  EXPECT_TRUE(messages.Has(L": Generate cus file " + dir.file(L"out/VDF.CUS") + L".\r\n"));
  EXPECT_EQ(calls().size(), 4u);  // parser and compiler for A and B

  const auto stamp = fs::last_write_time(plat::toUtf8(dir.file(L"out/vdf_data.h")));
  EXPECT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS);
  EXPECT_TRUE(calls().empty());
  // An unchanged header must keep its time stamp, or whatever depends on it would be built again.
  EXPECT_EQ(fs::last_write_time(plat::toUtf8(dir.file(L"out/vdf_data.h"))), stamp);

  // A final header deleted by hand comes back with its path posted.
  plat::removeFile(dir.file(L"data/vdf_data.h"));
  // The first build may have posted this path already, so only lines from the next one are to be
  // searched.
  messages.lines.clear();
  // Restoring the header alone does not count as a rebuild.
  EXPECT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS);
  EXPECT_TRUE(plat::exists(dir.file(L"data/vdf_data.h")));
  EXPECT_TRUE(messages.Has(dir.file(L"data/vdf_data.h") + L"\r\n"));
}

TEST_F(VddItemBuild, TouchingTheItemFileRebuildsEveryRecord) {
  open(record("A", "a.vdf") + record("B", "b.vdf"));
  ASSERT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT);
  // Empties the log, so that the count below is that of the second build.
  calls();
  vkt_test::makeNewerThan(dir.file(L"demo/default/Common/project/vdd/vdf_list.xml"), {dir.path()});
  EXPECT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT);
  // Two records with a parser and a compiler call each.
  EXPECT_EQ(calls().size(), 4u);
}

// In studio mode a record names a studio project: the converter stand-in
// turns it into the studio VDF below the output folder, which the parser
// reads; the project's folder, with a C file of the project's name, stays as it was.
TEST_F(VddItemBuild, InStudioModeTheProjectIsConvertedOnceAndItsVdfBuilt) {
  open(record("P", "p.dproj"));
  std::wstring project;
  item()->GetMediaFullFileName(Side::Active, L"P", project);
  // open() wrote a VDF text into this file, so it is replaced by a project that includes one frame
  // file.
  plat::writeFileAtomic(project, "<Project>\n<ItemGroup>\n<Compile Include=\"frames\\main.dlt\" />\n"
                                 "</ItemGroup>\n</Project>\n");
  dir.write(L"demo/system/global_Res/vdf/v/frames/main.dlt", "frame");
  // This is the name the parser's C data would take if it were written beside the project, so a
  // build working there would overwrite it or remove it.
  dir.write(L"demo/system/global_Res/vdf/v/p.c", "a user's file");
  const fs::path root = plat::toUtf8(dir.path());
  fs::create_directories(root / "PAVOStudio");
  fs::copy_file(plat::toUtf8(vkt_test::toolsDir() + L"/wendrak.sh"), root / "PAVOStudio" / "Wendrak");
  // Set after open(), which needs no studio, and before the build, which reads it.
  CXResBase::WriteIniValue(nullptr, L"PAVOSTUDIO", L"ENABLE_PAVOSTUIDO_BUILD", L"1");
  const auto before = vkt_test::treeContents(sourceFolder);

  ASSERT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT) << plat::toUtf8(errorText());
  const auto ran = calls();
  // Asserted before the first two calls are looked at by index; the compiler's call after them is
  // not examined.
  ASSERT_GE(ran.size(), 2u);
  // The converter writes to a temporary name in the program folder, and the parser then works on a
  // copy under the project's name.
  EXPECT_EQ(ran[0], (std::vector<std::wstring>{L"-p", project, L"-f", dir.file(L"TmpDorletVdf.vdf")}));
  EXPECT_EQ(ran[1], (std::vector<std::wstring>{dir.file(L"p.vdf"), dir.file(L"id.txt")}));
  EXPECT_EQ(dir.read(L"out/VDF/p.vdf"), "<App/>\n");
  EXPECT_EQ(dir.read(L"out/P.cus"), "VIEWDATA");
  EXPECT_EQ(vkt_test::treeContents(sourceFolder), before);

  // The second build finds the kept VDF up to date and does not start the converter either.
  EXPECT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS);
  EXPECT_TRUE(calls().empty());
  // The clean of the studio build takes the studio VDF too.
  EXPECT_EQ(item()->CleanCus(context.get()), VKT_SUCCESS);
  EXPECT_FALSE(plat::exists(dir.file(L"out/VDF/p.vdf")));
}

TEST_F(VddItemBuild, AOneRecordBuildTakesTheIdInOtherLettersAndDoesNotLink) {
  open(record("A", "a.vdf") + record("B", "b.vdf"));
  // The record is B; the ID is given in lower case on purpose.
  plat::copyToField(context->oneResourceId, 768, L"b");
  EXPECT_EQ(item()->GenOneCus(context.get(), nullptr), VKT_SUCCESS_REBUILT);
  EXPECT_TRUE(plat::exists(dir.file(L"out/B.cus")));
  EXPECT_FALSE(plat::exists(dir.file(L"out/A.cus")));
  EXPECT_FALSE(plat::exists(dir.file(L"out/VDF.CUS")));
}

TEST_F(VddItemBuild, GuardsOfOptionsWithNotOrAndParenthesesCompile) {
  // Four forms of option text: a negation, an or, parentheses and an and, the last escaped because
  // it goes through XML.
  open(guarded("A", "a.vdf", "!X") + guarded("B", "b.vdf", "A||B") + guarded("C", "c.vdf", "(A)") +
       guarded("D", "d.vdf", "Y&amp;&amp;Z"));
  // Accepts both kinds of success, as only a failure matters here.
  ASSERT_FALSE(VKT_FAILED(item()->GenHeader(context.get())));
  const std::string header = dir.read(L"data/vdf_data.h");
  EXPECT_NE(header.find("#if (defined(Y) && defined(Z))\r\n"), std::string::npos) << header;
  // X is left undefined and then defined, so the record guarded by !X is in the list once and out
  // of it once.
  for (const char* define : {"", "-DX"}) {
    // The compiler only checks the syntax and treats the .h as C source. The path is in single
    // quotes for the shell.
    const std::string command = "gcc -fsyntax-only -x c " + std::string(define) + " '" +
                                plat::toUtf8(dir.file(L"data/vdf_data.h")) + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << header;
  }
}

TEST_F(VddItemBuild, ACleanRemovesTheRecordFilesTheHeadersAndTheItemData) {
  open(record("A", "a.vdf"));
  ASSERT_EQ(category()->BuildAll(context.get(), nullptr), VKT_SUCCESS_REBUILT);
  // The clean takes the files of every stage: the record data, the kept VDD, the linked file and
  // the header in both folders.
  EXPECT_EQ(item()->CleanCus(context.get()), VKT_SUCCESS);
  for (const wchar_t* file : {L"out/A.cus", L"out/VDF/a.vdd", L"out/VDF.CUS", L"out/vdf_data.h", L"data/vdf_data.h"})
    EXPECT_FALSE(plat::exists(dir.file(file))) << plat::toUtf8(file);
}

TEST_F(VddItemBuild, TheReportListsEnabledRecordsWithEscapedLinksAndTheSizeLinesShowZeroForMissingData) {
  // The ID is A&B once read. The page has to escape it again, while the size lines below show it
  // plain.
  open(record("A&amp;B", "a.vdf") + record("C", "c.vdf"));
  std::wstring report;
  ASSERT_EQ(item()->GenReport(report), VKT_SUCCESS);
  EXPECT_EQ(report, dir.file(L"demo/default/Common/vdd.html"));
  const std::string page = dir.read(L"demo/default/Common/vdd.html");
  // A search from the end limited to position 0 asks whether the page starts with this text.
  EXPECT_EQ(page.rfind("<html>\r\n", 0), 0u);
  EXPECT_NE(page.find("<td>A&amp;B</td>\r\n"), std::string::npos) << page;
  EXPECT_NE(page.find("<a href=\"file://" + plat::toUtf8(dir.file(L"demo/default/Common/vddh/view_ids.h")) + "\">"),
            std::string::npos)
      << page;

  // Only C gets a data file, so its line shows 6 and that of A&B shows 0 instead of being left out
  // or failing.
  dir.write(L"out/C.cus", "123456");
  std::ostringstream lines;
  ASSERT_EQ(item()->GenReportCusSize(lines, dir.file(L"out")), VKT_SUCCESS);
  EXPECT_EQ(lines.str(), "default,Common,vdf,A&B,0\ndefault,Common,vdf,C,6\n");
}

}  // namespace
