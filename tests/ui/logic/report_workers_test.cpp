// Code under test: the workers of the reports, font encryption, exports and
// the translation exchange (src/ui/logic/report_workers.cpp), run with the
// stand-ins of tests/tools and either a scripted root or the example.
#include "ui/logic/report_workers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "client/client.h"
#include "demo_solution.h"
#include "libcommon/comm_paths.h"
#include "libcommon/comm_process.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/recording_root.h"
#include "support/temp_dir.h"
#include "ui/logic/solution_handle.h"
#include "ui/logic/workers.h"

namespace {

namespace fs = std::filesystem;
using vkt::ui::ProgressThreadParam;

// Serves as both the message pane and the progress window, so one list keeps the order between
// pane lines and the closing "done". Cancel and plain text posts are dropped.
struct Recorder : vkt::ui::IMessageTarget, vkt::ui::IProgressTarget {
  std::vector<std::wstring> lines;  // pane texts; "done N" for the progress window
  void postClear() override { lines.push_back(L"clear"); }
  void postAppend(const std::wstring& t, bool) override { lines.push_back(t); }
  void postText(const std::optional<std::wstring>&) override {}
  void postDone(int s) override { lines.push_back(L"done " + std::to_wstring(s)); }
  void postCancel() override {}
  // Joins the posts for checks on the text as a whole, where it does not matter how a worker split
  // it into posts.
  std::wstring joined() const {
    std::wstring all;
    for (const auto& l : lines) all += l;
    return all;
  }
};

// Fills a reply with string records (the form of text lists and file names).
VKT_RESULT replyTexts(std::uint8_t* reply, const std::vector<std::wstring>& texts) {
  auto* header = vktReplyHeader(reply);
  header->recordCount = static_cast<std::uint32_t>(texts.size());
  // Each record is a field of 1024 two-byte characters, so 2048 bytes.
  header->bytesNeeded = static_cast<std::uint32_t>(vktReplyBytesNeeded(texts.size(), 2048));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Starts as zeros, so nothing stale follows a short text in its record.
    std::vector<WCHAR> field(1024, 0);
    plat::copyToField(field.data(), 1024, texts[i]);
    std::memcpy(vktReplyRecords(reply) + i * 2048, field.data(), 2048);
  }
  return VKT_SUCCESS;
}

// Drops the upper half of the command word, so the tests compare codes without regard to the kind
// of object addressed.
std::uint32_t code(const _VKT_CMD_REQUEST& r) { return r.command & 0xFFFF; }
// The offset counts bytes, not arguments: the second text argument starts at 2048.
std::wstring argText(const _VKT_CMD_REQUEST& r, std::size_t at = 0) {
  return plat::fromField(reinterpret_cast<const WCHAR*>(r.args + at), 1024);
}

class ReportWorkersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Removes the pause of the callback, so that posting lines does not slow the tests.
    vkt::ui::SetUICallbackPauseMs(0);
    param.progress = &rec;
    param.message = &rec;
    vkt_test::copyProgramFiles(fs::path(plat::toUtf8(dir.path())));
    place(L"vkt_ef.sh", L"vkt_ef");
    place(L"jestrin.sh", L"ExcelConverter/Jestrin");
    place(L"nopral.sh", L"ExcelConverter/Nopral");
    stub({});
    // Catches the reports instead of opening them on the desktop. The lambda holds this fixture,
    // so TearDown must take it out again.
    vkt::ui::SetReportOpener([this](const std::wstring& f) {
      opened.push_back(f);
      return std::wstring();
    });
  }
  void TearDown() override {
    vkt::ui::ReleaseSolutionHandle();
    commSetEnvironmentOverlay({});
    vkt::ui::SetReportOpener({});
  }
  void place(const std::wstring& tool, const std::wstring& as) {
    const fs::path to = fs::path(plat::toUtf8(dir.file(as)));
    fs::create_directories(to.parent_path());
    fs::copy_file(fs::path(plat::toUtf8(vkt_test::toolsDir())) / plat::toUtf8(tool), to,
                  fs::copy_options::overwrite_existing);
    ::chmod(to.c_str(), 0755);
  }
  // Builds the overlay afresh with the log path always in it, so a test passes only its extra
  // switches and the calls are still recorded.
  void stub(CommEnvironment more) {
    CommEnvironment env = {{L"VKT_STUB_LOG", dir.file(L"stub.log")}};
    env.insert(env.end(), more.begin(), more.end());
    commSetEnvironmentOverlay(env);
  }
  // The stand-ins' calls, each its argument vector.
  std::vector<std::vector<std::wstring>> calls() const {
    // Reads a log with one argument per line and an empty line after each call. The log "a", "b",
    // "" gives one call {a, b}: the empty line opens a second vector, which the final pop_back
    // drops. An empty log therefore gives no calls.
    std::vector<std::vector<std::wstring>> out(1);
    const std::wstring text = plat::fromUtf8(dir.read(L"stub.log"));
    std::size_t from = 0;
    for (std::size_t at = text.find(L'\n'); at != std::wstring::npos; from = at + 1, at = text.find(L'\n', from)) {
      if (at == from) out.emplace_back();
      else out.back().push_back(text.substr(from, at - from));
    }
    out.pop_back();
    return out;
  }
  // Puts a scripted root behind the solution handle for the workers to find. It is not deleted
  // here: TearDown gives the handle up, and the returned pointer is only for looking at.
  vkt_test::RecordingRoot* script(vkt_test::RecordingRoot::Script s) {
    auto* root = new vkt_test::RecordingRoot;
    root->script = std::move(s);
    vkt::ui::AdoptSolutionHandle(root);
    return root;
  }

  // Must stay above programDir, which is initialised from its path and, being destroyed first,
  // lets go of the folder before it is removed.
  vkt_test::TempDir dir;
  vkt_test::ProgramDirScope programDir{dir.path()};
  Recorder rec;
  ProgressThreadParam param;
  std::vector<std::wstring> opened;
};

// ----- font encryption ----------------------------------------------------------------------

TEST(EncryptFiles, SourceAndTargetFollowTheFileNameOnly) {
  // A .bdf font in any case is encrypted from the .bmp of the same name, other fonts from
  // themselves. A dot in a folder name is no extension: "/p.v/f/plain" just gains ".enc".
  struct Case {
    const wchar_t* font;
    const wchar_t* source;
    const wchar_t* target;
  } cases[] = {
      {L"/p/f/a.bdf", L"/p/f/a.bmp", L"/p/f/a.enc"},
      {L"/p/f/b.BDF", L"/p/f/b.bmp", L"/p/f/b.enc"},
      {L"/p/f/c.fnt", L"/p/f/c.fnt", L"/p/f/c.enc"},
      {L"/p/x.bdf/d.fnt", L"/p/x.bdf/d.fnt", L"/p/x.bdf/d.enc"},
      {L"/p/x.bdf/e.bdf", L"/p/x.bdf/e.bmp", L"/p/x.bdf/e.enc"},
      {L"/p.v/f/plain", L"/p.v/f/plain", L"/p.v/f/plain.enc"},
      {L"C:\\p.v\\f\\g.bdf", L"C:\\p.v\\f\\g.bmp", L"C:\\p.v\\f\\g.enc"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vkt::ui::encryptSourceFile(c.font), c.source) << c.font;
    // The target is derived from the source found above, not from the font.
    EXPECT_EQ(vkt::ui::encryptTargetFile(c.source), c.target) << c.font;
  }
}

TEST_F(ReportWorkersTest, TheMainMenuEncryptsTheGlobalProjectsFonts) {
  // An empty category is what the main menu passes; a given one is used as it is.
  EXPECT_EQ(vkt::ui::encryptionCategory(L""), L"\\Solution\\system\\global\\font");
  EXPECT_EQ(vkt::ui::encryptionCategory(L"\\Solution\\Gold\\Common\\font"), L"\\Solution\\Gold\\Common\\font");
  // The key comes from the settings file in the program folder, so this check needs the fixture; a
  // later test blanks that entry.
  EXPECT_EQ(vkt::ui::fontEncryptionKey(), L"TBNV_WOSH_DALK_5");
}

// Adds a scripted font category to the fixture, so a test states just the names and files of its
// fonts.
class EncryptTest : public ReportWorkersTest {
 protected:
  // A font category whose items are `fonts` (name to file; an empty file: the
  // model cannot give the item's path).
  void fonts(std::vector<std::pair<std::wstring, std::wstring>> list) {
    // Kept in the fixture because the script reads it with each request, long after this call has
    // returned.
    list_ = std::move(list);
    script([this](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) -> VKT_RESULT {
      const std::wstring path = plat::fromField(r.nodePath, 260);
      // This code lists the item names, the next one gives the file of a single item.
      if (code(r) == 0x0002) {
        std::vector<std::wstring> names;
        for (const auto& f : list_) names.push_back(f.first);
        return replyTexts(reply, names);
      }
      if (code(r) == 0x000C) {
        // An item without a file is refused, which is how a test makes the model fail for one font
        // only.
        for (const auto& f : list_)
          if (path == kCate + L"\\" + f.first) return f.second.empty() ? VKT_ERR_UNSUCCESSFUL : replyTexts(reply, {f.second});
      }
      return VKT_ERR_UNSUCCESSFUL;
    });
  }
  const std::wstring kCate = L"\\Solution\\system\\global\\font";
  std::vector<std::pair<std::wstring, std::wstring>> list_;
};

TEST_F(EncryptTest, EachFontRunsTheEncrypterWithItsFilesAndTheKeyOfTheSettings) {
  // The .bmp files are written for the .bdf fonts, since those are what the encrypter gets to
  // read.
  for (const wchar_t* f : {L"f/a.bmp", L"f/b.bmp", L"f/c.fnt", L"x.bdf/d.fnt"}) dir.write(f, "font");
  fonts({{L"a", dir.file(L"f/a.bdf")},
         {L"b", dir.file(L"f/b.BDF")},
         {L"c", dir.file(L"f/c.fnt")},
         {L"d", dir.file(L"x.bdf/d.fnt")}});
  EXPECT_EQ(vkt::ui::EncryptFontsWorker(&param, kCate), 0);
  const std::wstring key = L"TBNV_WOSH_DALK_5";
  const std::vector<std::vector<std::wstring>> expected = {
      {dir.file(L"f/a.bmp"), dir.file(L"f/a.enc"), key},
      {dir.file(L"f/b.bmp"), dir.file(L"f/b.enc"), key},
      {dir.file(L"f/c.fnt"), dir.file(L"f/c.enc"), key},
      {dir.file(L"x.bdf/d.fnt"), dir.file(L"x.bdf/d.enc"), key},
  };
  // One call per font in list order, each with source, target and key.
  EXPECT_EQ(calls(), expected);
  EXPECT_EQ(rec.joined(), L"Generating a ...OK\r\nGenerating b ...OK\r\nGenerating c ...OK\r\nGenerating d ...OK\r\n"
                          L"....Finish\r\ndone 1");
  EXPECT_TRUE(plat::exists(dir.file(L"x.bdf/d.enc")));
  EXPECT_EQ(rec.joined().find(key), std::wstring::npos);  // the key never reaches the pane
}

TEST_F(EncryptTest, TheFirstFailureEndsTheEncryption) {
  for (const wchar_t* f : {L"f/a.bmp", L"f/b.bmp", L"f/c.bmp"}) dir.write(f, "font");
  fonts({{L"a", dir.file(L"f/a.bdf")}, {L"b", dir.file(L"f/b.bdf")}, {L"c", dir.file(L"f/c.bdf")}});
  stub({{L"VKT_STUB_FAIL", L"b.bmp"}});
  EXPECT_EQ(vkt::ui::EncryptFontsWorker(&param, kCate), -1);
  // The encrypter's own words follow its failure, with the key masked.
  EXPECT_EQ(rec.joined(), L"Generating a ...OK\r\nGenerating b ...Fail!\r\nvkt_ef: cannot encrypt " +
                              dir.file(L"f/b.bmp") + L" with key ***\ndone 1");
  // The third font is not tried after the second has failed.
  EXPECT_EQ(calls().size(), 2u);
}

TEST_F(EncryptTest, AMissingEncrypterIsNamedWithThePathLookedFor) {
  dir.write(L"f/a.bmp", "font");
  plat::removeFile(dir.file(L"vkt_ef"));
  fonts({{L"a", dir.file(L"f/a.bdf")}});
  EXPECT_EQ(vkt::ui::EncryptFontsWorker(&param, kCate), -1);
  EXPECT_EQ(rec.joined(), L"Generating a ...Fail!\r\n[Error]: The outside program vkt_ef is not in " + dir.path() +
                              L".\r\ndone 1");
}

TEST_F(EncryptTest, AFontWithoutAPathFailsWithoutRunningTheEncrypter) {
  // The second font has a path, but the first one's refusal ends the run, so no call may be
  // logged.
  fonts({{L"a", L""}, {L"b", dir.file(L"f/b.bdf")}});
  EXPECT_EQ(vkt::ui::EncryptFontsWorker(&param, kCate), -1);
  EXPECT_EQ(rec.joined(), L"Generating a ...Fail!\r\ndone 1");
  EXPECT_TRUE(calls().empty());
}

TEST_F(EncryptTest, AnEmptyCategoryOnlyFinishes) {
  fonts({});
  // No fonts is not a failure: the result is 0 and only the closing line appears.
  EXPECT_EQ(vkt::ui::EncryptFontsWorker(&param, kCate), 0);
  EXPECT_EQ(rec.joined(), L"....Finish\r\ndone 1");
}

TEST_F(EncryptTest, AMissingKeyRunsNothing) {
  // Replaces the copied settings with a blank key. The font file is there, so the key is the only
  // thing lacking.
  dir.write(L"VKT.INI", "[ENCRYPT]\r\nFONT_KEY=\r\n");
  dir.write(L"f/a.bmp", "font");
  fonts({{L"a", dir.file(L"f/a.bdf")}});
  EXPECT_EQ(vkt::ui::EncryptFontsWorker(&param, kCate), -1);
  EXPECT_TRUE(calls().empty());
  // The progress window must be released on this early way out as well.
  EXPECT_EQ(rec.lines.back(), L"done 1");
}

// ----- reports ------------------------------------------------------------------------------

TEST_F(ReportWorkersTest, ReportsPostTheirLinesAndOpenOnlyWhatTheyShould) {
  // Each row states what sets a report apart: its request code, whether the finished file is
  // opened, and whether the model's own lines are passed on while it works.
  struct Case {
    const char* name;
    int (*worker)(ProgressThreadParam*);
    const wchar_t* banner;
    std::uint32_t code;
    bool opens;
    bool callback;  // the model's lines reach the pane
  } cases[] = {
      {"summary", vkt::ui::ReportSummaryWorker, L"====== Generate report (summary) started ======\r\n", 0x801A, true, true},
      {"cus size", vkt::ui::ReportCusSizeWorker, L"====== Generate report (CUS size) started ======\r\n", 0x801B, false, true},
      {"string table", vkt::ui::VerifyStringTableWorker,
       L"====== Generate report (verify string table) started ======\r\n", 0x0023, true, false},
      {"string length", vkt::ui::VerifyStringLengthWorker,
       L"====== Generate report (verify string length) started ======\r\n", 0x0024, true, true},
  };
  for (const Case& c : cases) {
    for (bool refuse : {false, true}) {
      rec.lines.clear();
      opened.clear();
      // Notes for each request whether a callback was installed at that very moment, which cannot
      // be seen once the worker has returned.
      std::vector<bool> registered;
      script([&](const _VKT_CMD_REQUEST& r, std::uint8_t* reply, std::uint32_t) -> VKT_RESULT {
        registered.push_back(Client_getUICallback() != nullptr);
        // A request with any other code is refused too, so a worker that asks for the wrong report
        // fails its successful round.
        if (code(r) != c.code || refuse) return VKT_ERR_UNSUCCESSFUL;
        return replyTexts(reply, {L"/r/report.htm"});
      });
      EXPECT_EQ(c.worker(&param), refuse ? -1 : 0) << c.name;
      std::vector<std::wstring> lines = {c.banner, L"Generating ...\r\n"};
      if (refuse) {
        lines.push_back(L"Generate report failed !\r\n");
      } else {
        lines.push_back(L"Generate report succeeded !\r\n");  // no line names the report's file
      }
      lines.push_back(L"done 1");
      EXPECT_EQ(rec.lines, lines) << c.name;
      // A refused report opens nothing, and the CUS size report opens nothing even when it
      // succeeds.
      EXPECT_EQ(opened, c.opens && !refuse ? std::vector<std::wstring>{L"/r/report.htm"} : std::vector<std::wstring>{})
          << c.name;
      // Exactly one request per report; the index below depends on it.
      ASSERT_EQ(registered.size(), 1u) << c.name;
      EXPECT_EQ(registered[0], c.callback) << c.name;
      // The callback has to be gone after success and failure alike, or the model would go on
      // calling into a finished run.
      EXPECT_EQ(Client_getUICallback(), nullptr) << c.name;
    }
  }
}

// ----- exports ------------------------------------------------------------------------------

TEST_F(ReportWorkersTest, TheBaseExportNamesTheNewProjectFileAfterItsResult) {
  for (bool refuse : {false, true}) {
    rec.lines.clear();
    std::wstring sent;
    script([&](const _VKT_CMD_REQUEST& r, std::uint8_t*, std::uint32_t) {
      if (sent.empty()) sent = argText(r);  // the export; then the group file is asked for
      // A refusal covers the export and whatever follows it, so the failing round cannot produce
      // the text about the new project.
      return refuse ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
    });
    EXPECT_EQ(vkt::ui::ExportBaseProjectWorker(&param, L"/p/NewBase"), refuse ? -1 : 0);
    // The last part of the target also names the project and its file: "/p/NewBase" gives
    // "/p/NewBase/NewBase.xml".
    EXPECT_EQ(sent, L"/p/NewBase");
    // Only a finished export names its project file (the scripted model has
    // no group that holds it).
    const std::vector<std::wstring> lines =
        refuse ? std::vector<std::wstring>{L"====== Export Base project started ======\r\n", L"Exporting ...\r\n",
                                           L"Export Base project failed !\r\n",
                                           L"====== Export Base project end ======\r\n", L"done 1"}
               : std::vector<std::wstring>{L"====== Export Base project started ======\r\n",
                                           L"Exporting ...\r\n",
                                           L"Export Base project succeeded !\r\n",
                                           L"Your new project's file is at the link below. It is a project, "
                                           L"not a solution: to work on it, add <ap name=\"NewBase\">.\\NewBase</ap> "
                                           L"to the ap_list of the resource group file of the folder that holds it "
                                           L"and open the solution again.\r\n/p/NewBase/NewBase.xml\r\n",
                                           L"====== Export Base project end ======\r\n",
                                           L"done 1"};
    EXPECT_EQ(rec.lines, lines);
  }
}

TEST_F(ReportWorkersTest, TheTW3ExportSendsTheTargetAndThePackSwitch) {
  std::vector<std::wstring> sent;
  script([&](const _VKT_CMD_REQUEST& r, std::uint8_t*, std::uint32_t) {
    // The target folder is the first text argument; the pack switch follows 2048 bytes later as
    // "1" or "0".
    sent = {argText(r), argText(r, 2048)};
    return VKT_SUCCESS;
  });
  EXPECT_EQ(vkt::ui::ExportTW3ProjectWorker(&param, L"/p/T", true), 0);
  EXPECT_EQ(sent, (std::vector<std::wstring>{L"/p/T", L"1"}));
  EXPECT_EQ(rec.lines[2], L"Export TW3 project success!\r\n");
  EXPECT_EQ(vkt::ui::ExportTW3ProjectWorker(&param, L"/p/T", false), 0);
  EXPECT_EQ(sent[1], L"0");
}

// Success needs every language; a list without languages exports nothing.
TEST_F(ReportWorkersTest, TheTranslationExportSucceedsOnlyWhenEveryLanguageDid) {
  // "BAD" stands first to show that a failed language does not stop the others, yet makes the
  // whole result -1.
  struct Case {
    std::vector<std::wstring> languages;
    int result;
    std::vector<std::wstring> resultLines;
  } cases[] = {
      {{L"BAD", L"FRENCH", L"GERMAN"},
       -1,
       {L"Export Translation Version fail!\r\n", L"Export Translation Version success!\r\n",
        L"Export Translation Version success!\r\n"}},
      {{L"FRENCH", L"GERMAN"},
       0,
       {L"Export Translation Version success!\r\n", L"Export Translation Version success!\r\n"}},
      {{}, -1, {}},
  };
  for (const Case& c : cases) {
    rec.lines.clear();
    std::vector<std::wstring> sent;
    script([&](const _VKT_CMD_REQUEST& r, std::uint8_t*, std::uint32_t) {
      sent.push_back(argText(r));
      return argText(r) == L"BAD" ? VKT_ERR_UNSUCCESSFUL : VKT_SUCCESS;
    });
    EXPECT_EQ(vkt::ui::ExportTranslationVersionWorker(&param, c.languages), c.result);
    // One request for each language, in the order given; the empty list sends none.
    EXPECT_EQ(sent, c.languages);
    std::vector<std::wstring> lines = {L"====== Export Translation Version started ======\r\n", L"Exporting ...\r\n"};
    lines.insert(lines.end(), c.resultLines.begin(), c.resultLines.end());
    lines.push_back(L"====== Export Translation Version end ======\r\n");
    lines.push_back(L"done 1");
    EXPECT_EQ(rec.lines, lines);
  }
}

// ----- translation exchange -----------------------------------------------------------------

TEST(ExcelNames, ATypedNameEndsInAWorkbookExtension) {
  // Both workbook extensions are kept in any case. Another extension stays and gets .xlsx added,
  // and the ".xls" of a folder does not count.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"/d/out", L"/d/out.xlsx"},          {L"/d/OUT.XLS", L"/d/OUT.XLS"},       {L"/d/out.Xls", L"/d/out.Xls"},
      {L"/d/out.xlsx", L"/d/out.xlsx"},     {L"/d/OUT.XLSX", L"/d/OUT.XLSX"},     {L"/d/out.csv", L"/d/out.csv.xlsx"},
      {L"/d.xls/out", L"/d.xls/out.xlsx"},
  };
  for (const auto& c : cases) EXPECT_EQ(vkt::ui::excelWorkbookName(c.first), c.second) << c.first;
}

TEST(ExcelImportRule, ACategoryTakesPartWhenAPathComponentIsTheGroup) {
  // The group must equal a whole path component, case included: "Golden" and "gold" do not match
  // "Gold". The file name counts as a component too, and one matching file is enough.
  struct Case {
    std::vector<std::wstring> files;
    const wchar_t* group;
    bool takes;
  } cases[] = {
      {{L"/s/system/global_Res/lang/ENGLISH.xml"}, L"system", true},
      {{L"C:\\s\\Gold\\Common_Res\\lang\\A.xml"}, L"Gold", true},
      {{L"/s/Golden/lang/A.xml"}, L"Gold", false},
      {{L"/s/system/lang/Gold.xml"}, L"Gold.xml", true},
      {{L"/s/x/A.xml", L"/s/Gold/B.xml"}, L"Gold", true},
      {{L"/s/gold/A.xml"}, L"Gold", false},
      {{}, L"Gold", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vkt::ui::importTakesCategory(c.files, c.group), c.takes) << c.group;
  }
}

// Runs on a copy of the example with a real client, since the exchange has to read and write
// actual string tables.
class ExcelTest : public ReportWorkersTest {
 protected:
  void SetUp() override {
    // Needed first: it sets up the program folder and the converters on which the rest depends.
    ReportWorkersTest::SetUp();
    solution = vkt_ui_test::copyDemo(dir);
    vkt::ui::CreateSolutionHandle();
    ASSERT_EQ(vkt::ui::LoadSolutionWorker(&param, solution), 0);
    // Drops the lines of loading, so that the tests see only what the exchange posts.
    rec.lines.clear();
  }
  // Encodes a table as the converters hand it over: the mark FF FE, then each unit with its low
  // byte first, so "A" becomes 41 00. A search inside a file cuts the mark off with substr(2),
  // since it stands only at the start.
  static std::string utf16(const std::wstring& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t u : plat::toUtf16(text)) {
      bytes += static_cast<char>(u & 0xFF);
      bytes += static_cast<char>(u >> 8);
    }
    return bytes;
  }
  // Reads the text from the model and not from the file, which matters where saving fails.
  std::wstring english(const std::wstring& id) {
    std::wstring base, delta;
    LangItem_getStringByID(Solution_rootNode(vkt::ui::GetSolutionHandle()),
                           L"\\Solution\\system\\global\\lang\\ENGLISH", id, base, delta);
    return base;
  }
  // Matches one whole post, line end included; for part of a line the tests search joined().
  bool has(const std::wstring& line) const {
    for (const auto& l : rec.lines)
      if (l == line) return true;
    return false;
  }
  std::wstring solution;
};

TEST_F(ExcelTest, TheExportWritesEachProjectsTableAndConvertsTheFile) {
  commCreateDirectoryW(vkt::ui::excelConverterFolder());
  const std::wstring csv = vkt::ui::excelExportCsv();
  const std::wstring xls = dir.file(L"out.xls");
  EXPECT_EQ(vkt::ui::ExportExcelWorker(&param, {L"ENGLISH"}, csv, xls), 0);
  // The converter writes to a pending file beside the workbook, not to the workbook itself. That
  // is what lets a failed conversion leave the old one alone.
  EXPECT_EQ(calls(), (std::vector<std::vector<std::wstring>>{{L"-o", vkt::ui::excelPendingWorkbook(xls), csv}}));
  EXPECT_TRUE(has(L"\\Solution\\system\\global\\lang export success.\r\n"));
  // A project without a string table is mentioned and passed over; the export still returns 0.
  EXPECT_TRUE(has(L"\\Solution\\default\\Phone\\lang no such object.\r\n"));
  EXPECT_EQ(rec.lines.front(), L"====== Export Language started ======\r\n");
  EXPECT_EQ(rec.lines.back(), L"done 1");
  std::string workbook;
  ASSERT_TRUE(plat::readFile(xls, workbook));
  EXPECT_NE(workbook.find(utf16(L"system,global,TXT_LIL_N_HELLO,Hello").substr(2)), std::string::npos);

  // A failed export keeps the workbook it would have replaced.
  for (const wchar_t* how : {L"VKT_STUB_FAIL", L"VKT_STUB_NOOUT"}) {
    stub({{how, L"1"}});
    EXPECT_EQ(vkt::ui::ExportExcelWorker(&param, {L"ENGLISH"}, csv, xls), -1) << how;
    std::string kept;
    ASSERT_TRUE(plat::readFile(xls, kept)) << how;
    EXPECT_EQ(kept, workbook) << how;
    // The pending file must not stay behind either.
    EXPECT_FALSE(plat::exists(vkt::ui::excelPendingWorkbook(xls))) << how;
  }
}

// The converters' folder beside the program may be missing (no converter
// installed): the tables still write their rows, and the failure names the
// converter looked for.
TEST_F(ExcelTest, WithoutTheConvertersFolderTheTablesExportAndTheMissingConverterIsNamed) {
  plat::removeTree(vkt::ui::excelConverterFolder());
  const std::wstring csv = vkt::ui::excelExportCsv();
  EXPECT_EQ(vkt::ui::ExportExcelWorker(&param, {L"ENGLISH"}, csv, dir.file(L"out.xls")), -1);
  EXPECT_TRUE(has(L"\\Solution\\system\\global\\lang export success.\r\n"));
  EXPECT_TRUE(has(L"[Error]: The outside program Jestrin is not in " + vkt::ui::excelConverterFolder() + L".\r\n"));
  std::string rows;
  // The rows are on disk although the result is -1: only the conversion was missed, not the export
  // of the tables.
  ASSERT_TRUE(plat::readFile(csv, rows));
  EXPECT_NE(rows.find(utf16(L"system,global,TXT_LIL_N_HELLO,Hello").substr(2)), std::string::npos);
  EXPECT_EQ(rec.lines.back(), L"done 1");
}

// The rows of a project's own labels are placed; a row whose label no table
// knows is reported at the end. A header column that names no language of
// the tables, a row whose group and project name no project of the
// solution (an unknown group, an unknown project of a known group), and a
// row of a project that has no string table would be dropped when the lines
// are narrowed: each is named with the workbook and why, in the pane and in
// the import log, and takes nothing.
TEST_F(ExcelTest, TheImportPlacesOwnRowsAndReportsWhatItCannotPlace) {
  const std::wstring xls = dir.write(L"Unicode/in.xls", utf16(L"Theme,AP,ID,ENGLISH,KLINGON\r\n"
                                                               L"system,global,TXT_LIL_N_HELLO,Howdy,nuqneH\r\n"
                                                               L"system,global,TXT_NOPE,x,x\r\n"
                                                               L"Nowhere,Common,TXT_LIL_N_OK,Fine,x\r\n"
                                                               L"system,Nowhere,TXT_LIL_N_OK,Fine,y\r\n"
                                                               L"default,Phone,TXT_LIL_N_OK,Fine,w\r\n"
                                                               L"system,global,TXT_GONE,y,y\r\n"
                                                               L"Nowhere,Common,TXT_NOPE,z,z\r\n"));
  // Rows and columns that find no place are reported but do not fail the import.
  EXPECT_EQ(vkt::ui::ImportExcelWorker(&param, xls), 0);
  EXPECT_EQ(calls(), (std::vector<std::vector<std::wstring>>{{L"-o", vkt::ui::excelImportCsv(), xls}}));
  // The model answers strings in its escape text.
  EXPECT_EQ(english(L"TXT_LIL_N_HELLO"), LR"(\x90\x00\x05\x00\x48\x00\x6F\x00\x77\x00\x64\x00\x79)");
  // Three rows offer "Fine" for this label, but none names a project with a string table, so the
  // old text must survive.
  EXPECT_EQ(english(L"TXT_LIL_N_OK"), LR"(\x90\x00\x02\x00\x4F\x00\x4B)");
  const std::vector<std::wstring> untaken = {
      L"[Fail] " + xls +
          L": the column \"KLINGON\" is not imported: it names no language of the string tables the import "
          L"reaches.\r\n",
      L"[Fail] " + xls +
          L": the row \"Nowhere,Common,TXT_LIL_N_OK,Fine,x\" is not imported: no group of the solution holds its "
          L"project Nowhere\\Common.\r\n",
      L"[Fail] " + xls +
          L": the row \"system,Nowhere,TXT_LIL_N_OK,Fine,y\" is not imported: no group of the solution holds its "
          L"project system\\Nowhere.\r\n",
      L"[Fail] " + xls +
          L": the row \"default,Phone,TXT_LIL_N_OK,Fine,w\" is not imported: its project default\\Phone has no "
          L"string table of its own.\r\n",
  };
  const std::wstring gone = L"\"system,global,TXT_GONE,y,y\" is not a valid string label.\r\n";
  const std::wstring nope = L"\"system,global,TXT_NOPE,x,x\" is not a valid string label.\r\n";
  // A row of no project whose label a project's row carries on to every
  // table is not dropped with the rows of no project: it ends as its label.
  const std::wstring carried = L"\"Nowhere,Common,TXT_NOPE,z,z\" is not a valid string label.\r\n";
  // One string makes the order of the posts comparable by position.
  const std::wstring all = rec.joined();
  const std::wstring placed = L"\\Solution\\system\\global\\lang import success.\r\n";
  const std::size_t placedAt = all.find(placed);
  EXPECT_LT(all.find(L"====== Import Language Rule1 Start ======\r\n"), placedAt);
  std::size_t last = placedAt;
  for (const std::wstring& line : untaken) {
    EXPECT_TRUE(has(line)) << plat::toUtf8(line);
    EXPECT_LT(last, all.find(line)) << plat::toUtf8(line);
    // Each line must come after the one before it, so the reports follow the order of the list:
    // the column first, then the rows as they stand in the workbook.
    last = all.find(line);
  }
  EXPECT_LT(last, all.find(L"====== Import Language Rule1 End ======\r\n"));
  EXPECT_LT(all.find(L"====== Import Language Rule1 End ======\r\n"), all.find(carried));
  // Unknown labels come out in reverse: the workbook has TXT_NOPE, TXT_GONE and then the row of
  // Nowhere, and the pane names the last one first.
  EXPECT_LT(all.find(carried), all.find(gone));
  EXPECT_LT(all.find(gone), all.find(nope));
  EXPECT_LT(all.find(nope), all.find(L"====== Import Language Rule2 End ======\r\n"));
  EXPECT_EQ(rec.lines.back(), L"done 1");
  // The log holds just the complaints between its two rules, in the order of the pane; success
  // lines stay out of it.
  EXPECT_EQ(dir.read(L"ImportLog.log"), "===================  Import Language Start   ==================\r\n" +
                                            plat::toUtf8(untaken[0] + untaken[1] + untaken[2] + untaken[3] + carried +
                                                         gone + nope) +
                                            std::string(61, '=') + "\r\n");
  EXPECT_TRUE(g_ImportMatchThemeAP);
}

TEST_F(ExcelTest, AFailingConverterImportsNothing) {
  const std::wstring xls =
      dir.write(L"Unicode/in.xls", utf16(L"Theme,AP,ID,ENGLISH\r\nsystem,global,TXT_LIL_N_HELLO,Howdy\r\n"));
  // A converter that reports failure and one that leaves no file must both stop the import before
  // the model is touched.
  for (const wchar_t* how : {L"VKT_STUB_FAIL", L"VKT_STUB_NOOUT"}) {
    rec.lines.clear();
    stub({{how, L"1"}});
    EXPECT_EQ(vkt::ui::ImportExcelWorker(&param, xls), -1) << how;
    // Still the text of the example, not "Howdy".
    EXPECT_EQ(english(L"TXT_LIL_N_HELLO"), LR"(\x90\x00\x05\x00\x48\x00\x65\x00\x6C\x00\x6C\x00\x6F)") << how;
    EXPECT_EQ(rec.lines.back(), L"done 1") << how;
    // The log belongs to an import that has begun, so none may appear here.
    EXPECT_FALSE(plat::exists(dir.file(L"ImportLog.log"))) << how;
  }
}

// A table that takes its rows but cannot be written: the import fails, the
// pane names the file and says the table's import failed (the table is
// there, so not "no such object."), and the text stays in the model for a
// later save. What no table takes is still told.
TEST_F(ExcelTest, ATableThatCannotBeWrittenFailsTheImportNamingTheFile) {
  const std::wstring xls = dir.write(L"Unicode/in.xls", utf16(L"Theme,AP,ID,ENGLISH\r\n"
                                                              L"system,global,TXT_LIL_N_HELLO,Howdy\r\n"
                                                              L"system,global,TXT_NOPE,x\r\n"));
  // The table's file lies beside the solution file, so its path is built from that folder.
  const std::wstring file = solution.substr(0, solution.rfind(L'/')) + L"/system/global_Res/lang/ENGLISH.xml";
  std::string before;
  ASSERT_TRUE(plat::readFile(file, before));
  // Only this one file refuses to be written; the converted table and the other files are written
  // as usual.
  plat::setWriteFaultForTesting([file](std::wstring_view path) { return plat::isSamePath(path, file); });
  const int r = vkt::ui::ImportExcelWorker(&param, xls);
  // Lifted before the first check, because a failing ASSERT leaves the test at once and the fault
  // would stay for the tests after it.
  plat::setWriteFaultForTesting({});
  EXPECT_EQ(r, -1);
  const std::wstring all = rec.joined();
  const std::wstring cate = L"\\Solution\\system\\global\\lang";
  // Searched in the joined text, as the file name is only part of the line.
  EXPECT_NE(all.find(L"Write file " + file), std::wstring::npos) << plat::toUtf8(all);
  EXPECT_TRUE(has(cate + L" import fail.\r\n")) << plat::toUtf8(all);
  EXPECT_FALSE(has(cate + L" no such object.\r\n"));
  EXPECT_FALSE(has(cate + L" import success.\r\n"));
  // The import goes on to the other projects after the failed write.
  EXPECT_TRUE(has(L"\\Solution\\default\\Phone\\lang no such object.\r\n"));
  EXPECT_NE(all.find(L"\"system,global,TXT_NOPE,x\" is not a valid string label.\r\n"), std::wstring::npos);
  EXPECT_EQ(rec.lines.back(), L"done 1");
  // The model has the new text while the file below is unchanged byte for byte, so a later save
  // can still store it.
  EXPECT_EQ(english(L"TXT_LIL_N_HELLO"), LR"(\x90\x00\x05\x00\x48\x00\x6F\x00\x77\x00\x64\x00\x79)");
  std::string after;
  ASSERT_TRUE(plat::readFile(file, after));
  EXPECT_EQ(after, before);
}

}  // namespace
