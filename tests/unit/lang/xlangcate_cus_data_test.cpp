// The String Table .cus data: the item files and the linked String Table
// file byte by byte, the active-values flag of the build context, NULL_RES,
// the compress console, the exact names the link looks languages up by, the
// refusals of counts and offsets that do not fit, and the clean.
#include <gtest/gtest.h>

#include <algorithm>

#include "libcommon/commlog.h"
#include "xlangcate_build_fixture.h"

namespace {

using namespace strbuild_test;

std::string ntItemBytes() { return Bytes().u16(0).u16(0).u16(1).str(L"").str(L"V1").b; }
std::string englishBytes() {
  return Bytes().u16(0x0409).u16(0).u16(8).u16(9).str(L"Title\nA").str(L"").str(L"Hi").b;
}
std::string chineseBytes() {
  return Bytes().u16(0x0804).u16(0).u16(3).u16(4).str(L"\u6807\u9898").str(L"").str(L"\u4F60\u597D").b;
}
std::string stringTableBytes() {
  const std::string nt = ntItemBytes(), en = englishBytes(), zh = chineseBytes();
  return Bytes()
      .u8(3)       // languages
      .u8(2)       // no-translation labels + 1
      .u16(3)      // common labels
      .u16(0x0409) // default language
      .u16(0).u16(1).u16(0).u16(0)                        // LANGUAGE_NT: code, L, "", index
      .u16(0x0409).u16(8).str(L"English").u16(1)          // ENGLISH
      .u16(0x0804).u16(3).str(L"\u4E2D\u6587").u16(2)     // CHINESE
      .u32(0).u32(static_cast<unsigned>(nt.size())).u32(static_cast<unsigned>(nt.size() + en.size()))
      .raw(nt).raw(en).raw(zh)
      .b;
}

std::wstring buildError() {
  std::wstring text;
  CXResBase::GetBuildErrorText(text);
  return text;
}

TEST(CusData, ItemFilesAndStringTableFollowTheLayout) {
  StringTable table;
  ASSERT_TRUE(table.Load(TwoLanguages()));
  Posted posted;
  ASSERT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_SUCCESS_REBUILT);
  EXPECT_EQ(table.Read(table.Section(L"LANGUAGE_NT.cus")), ntItemBytes());
  EXPECT_EQ(table.Read(table.Section(L"ENGLISH.cus")), englishBytes());
  EXPECT_EQ(table.Read(table.Section(L"CHINESE.cus")), chineseBytes());
  EXPECT_EQ(table.Read(table.Section(L"LANGUAGE.CUS")), stringTableBytes());
  EXPECT_TRUE(posted.Has(L": Generate cus " + table.Section(L"LANGUAGE.CUS") + L" file.\r\n"));
}

std::vector<std::wstring> g_log;
int acceptAll(unsigned) { return 1; }
void collect(unsigned, const wchar_t*, const wchar_t*, int, const wchar_t*, unsigned, const wchar_t* message) {
  g_log.push_back(message ? message : L"");
}

// The build collects its languages without regard to case, but the link
// takes the display names and the default language from the items named
// exactly so: a pack that names a language in another case fails the link.
TEST(CusData, TheLinkTakesEachLanguageAndTheDefaultByItsExactName) {
  StringTable table;
  ASSERT_TRUE(table.Load(TwoLanguages()));
  g_log.clear();
  commLog_setCallbacks(acceptAll, collect);
  commLog_setPrintEnabled(true);
  CXResBase::SetBuildErrorText(nullptr);
  const std::vector<std::wstring> names = {L"LANGUAGE_NT", L"English", L"CHINESE"};
  const VKT_RESULT other = table.cate->BuildAll(table.Context(), &names, L"ENGLISH");
  commLog_setPrintEnabled(false);
  commLog_setCallbacks(nullptr, nullptr);
  EXPECT_EQ(other, VKT_ERR_UNSUCCESSFUL);
  EXPECT_NE(std::find(g_log.begin(), g_log.end(), L"[String Table]: [lang] Get display name size failed."),
            g_log.end());
  // The link says which name it did not find.
  EXPECT_EQ(buildError(),
            L"[String Table]: [lang] The language pack lists the string table English, which the project does not "
            L"have.");
  EXPECT_EQ(table.Read(table.Section(L"ENGLISH.cus")), englishBytes()) << "collected in spite of the case";
  EXPECT_FALSE(plat::exists(table.Section(L"LANGUAGE.CUS")));

  // The default language named in another case has no item.
  Posted posted;
  EXPECT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"english"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(posted.Has(L"Get default language code fail!"));
  EXPECT_FALSE(plat::exists(table.Section(L"LANGUAGE.CUS")));

  // Named exactly, the same pack links.
  ASSERT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_SUCCESS_REBUILT) << buildError();
  EXPECT_EQ(table.Read(table.Section(L"LANGUAGE.CUS")), stringTableBytes());
}

TEST(CusData, ActiveValuesFlagAndCustomerGroups) {
  // Items of a customer group: without the flag a label without customize
  // data gives no text; with it, its active text.
  StringTable table;
  ASSERT_TRUE(table.Load(TwoLanguages(), L"\\Solution\\Gold\\Common\\lang"));
  const std::string withoutFlag = Bytes().u16(0x0409).u16(0).u16(1).u16(2).str(L"").str(L"").str(L"").b;
  for (const auto& [flag, expected] :
       std::vector<std::pair<unsigned, std::string>>{{0, withoutFlag}, {1, englishBytes()}, {0, withoutFlag}}) {
    table.Context()->defaultProjects = flag;
    ASSERT_TRUE(VKT_SUCCEEDED(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"))) << buildError();
    EXPECT_EQ(table.Read(table.Section(L"ENGLISH.cus")), expected) << "flag " << flag;
    const std::string linked = table.Read(table.Section(L"LANGUAGE.CUS"));
    EXPECT_NE(linked.find(expected), std::string::npos) << "flag " << flag;
  }
}

TEST(CusData, NullResIsOnUnlessItsValueBeginsWithZero) {
  const std::string on = englishBytes();
  const std::string off = Bytes().u16(0x0409).u16(0).u16(8).u16(8).str(L"Title\nA").str(L"Hi").b;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[BUILD]\r\nNULL_RES=0\r\n", off}, {"[BUILD]\r\nNULL_RES=0ff\r\n", off}, {"[BUILD]\r\nNULL_RES=1\r\n", on},
      {"[BUILD]\r\nNULL_RES=\r\n", on},   {"[BUILD]\r\nNULL_RES=no\r\n", on},   {"", on}};
  for (const auto& [section, expected] : cases) {
    StringTable table(std::string("[LANG]\r\nWCCODE=1\r\n") + section);
    ASSERT_TRUE(table.Load(TwoLanguages()));
    ASSERT_TRUE(VKT_SUCCEEDED(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"))) << section;
    EXPECT_EQ(table.Read(table.Section(L"ENGLISH.cus")), expected) << section;
  }
}

TEST(CusData, UnchangedItemKeepsItsFileAndTheTableIsRelinked) {
  StringTable table;
  ASSERT_TRUE(table.Load(TwoLanguages()));
  ASSERT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_SUCCESS_REBUILT);
  const auto itemTime = fs::last_write_time(plat::toUtf8(table.Section(L"ENGLISH.cus")));
  ASSERT_TRUE(plat::removeFile(table.Section(L"LANGUAGE.CUS")));
  // The missing String Table is out of date and rebuilt from the kept items.
  ASSERT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_SUCCESS_REBUILT);
  EXPECT_EQ(fs::last_write_time(plat::toUtf8(table.Section(L"ENGLISH.cus"))), itemTime);
  EXPECT_EQ(table.Read(table.Section(L"LANGUAGE.CUS")), stringTableBytes());
  EXPECT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_SUCCESS);
}

// The item files are written side by side; the items still answer in
// their order, and one whose file cannot be written stops the build there.
TEST(CusData, AnItemFileThatCannotBeWrittenStopsTheBuildAfterTheItemsBeforeIt) {
  StringTable table;
  ASSERT_TRUE(table.Load(TwoLanguages()));
  const auto statuses = [&](const Posted& posted) {
    std::vector<std::wstring> out;
    for (std::wstring line : posted.lines) {
      while (!line.empty() && (line.back() == L'\n' || line.back() == L'\r')) line.pop_back();
      for (const wchar_t* name : {L"LANGUAGE_NT", L"ENGLISH", L"CHINESE"})
        if (line.ends_with(table.Section(name) + L".cus")) out.push_back(name);
    }
    return out;
  };
  {
    Posted posted;
    ASSERT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_SUCCESS_REBUILT);
    EXPECT_EQ(statuses(posted), (std::vector<std::wstring>{L"LANGUAGE_NT", L"ENGLISH", L"CHINESE"}));
  }
  for (const wchar_t* name : {L"LANGUAGE_NT.cus", L"ENGLISH.cus", L"CHINESE.cus", L"LANGUAGE.CUS"})
    ASSERT_TRUE(plat::removeFile(table.Section(name)));
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"ENGLISH.cus"); });
  CXResBase::SetBuildErrorText(nullptr);
  Posted posted;
  EXPECT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_ERR_UNSUCCESSFUL);
  plat::setWriteFaultForTesting(nullptr);
  EXPECT_EQ(statuses(posted), std::vector<std::wstring>{L"LANGUAGE_NT"});
  EXPECT_EQ(buildError(), L"[String Table]: [ENGLISH] Can't write " + table.Section(L"ENGLISH.cus") + L" file.");
  EXPECT_EQ(table.Read(table.Section(L"LANGUAGE_NT.cus")), ntItemBytes());
  EXPECT_FALSE(plat::exists(table.Section(L"ENGLISH.cus")));
  EXPECT_FALSE(plat::exists(table.Section(L"LANGUAGE.CUS")));
}

class Compress : public ::testing::Test {
 protected:
  void Build(const char* script, const char* console = ".\\tools\\compress.sh") {
    table.reset();  // one program folder at a time
    table = std::make_unique<StringTable>(std::string(kIni) + "[COMPRESS]\r\nLANGUAGE_CO=!NO_COMPRESSION\r\nCONSOLE=" +
                                          console + "\r\n");
    if (script) {
      const fs::path tools = plat::toUtf8(table->dir().file(L"tools"));
      fs::create_directories(tools);
      fs::copy_file(fs::path(plat::toUtf8(vkt_test::toolsDir())) / script, tools / "compress.sh",
                    fs::copy_options::overwrite_existing);
    }
    ASSERT_TRUE(table->Load(TwoLanguages()));
    result = table->cate->BuildAll(table->Context(), &kPackNames, L"ENGLISH");
    source = table->Section(L"LANGUAGE_NC.CUS");
    target = table->Section(L"LANGUAGE.CUS");
    command = table->dir().file(L"tools/compress.sh") + L" -f" + source + L" -o" + target + L" -a1";
  }
  std::unique_ptr<StringTable> table;
  Posted posted;
  VKT_RESULT result = 0;
  std::wstring source, target, command;
};

TEST_F(Compress, ConsoleGetsItsArgumentsAndWritesTheTarget) {
  Build("compress_console.sh");
  ASSERT_EQ(result, VKT_SUCCESS_REBUILT) << buildError();
  EXPECT_EQ(table->Read(source), stringTableBytes());
  EXPECT_EQ(table->Read(target), "CMP1" + stringTableBytes());
  // Each argument arrived whole although the folder holds a blank.
  EXPECT_TRUE(posted.Has(L"[-f" + source + L"]"));
  EXPECT_TRUE(posted.Has(L": Generate cus " + source + L" file."));
}

TEST_F(Compress, FailingConsoleLeavesAByteCopyAndAWarning) {
  Build("compress_fail.sh");
  ASSERT_EQ(result, VKT_SUCCESS_REBUILT) << buildError();
  EXPECT_EQ(table->Read(target), table->Read(source));
  EXPECT_EQ(table->Read(target), stringTableBytes());
  EXPECT_TRUE(posted.Has(L"[Warning]: Compress file failed. (Command: " + command + L")\r\n"));
}

TEST_F(Compress, ConsoleWithoutOutputOrMissingConsoleCopiesToo) {
  Build("compress_no_output.sh");
  ASSERT_EQ(result, VKT_SUCCESS_REBUILT);
  EXPECT_EQ(table->Read(target), stringTableBytes());
  EXPECT_TRUE(posted.Has(L"[Warning]: Can not find compressed target. (Command: " + command + L")\r\n"));

  posted.lines.clear();
  Build(nullptr, ".\\tools\\missing.sh");
  ASSERT_EQ(result, VKT_SUCCESS_REBUILT);
  EXPECT_EQ(table->Read(target), stringTableBytes());
  EXPECT_TRUE(posted.Has(L"[Warning]: Can not find compress file console (" + table->dir().file(L"tools/missing.sh") +
                         L")\r\n"));
}

TEST(CusData, CountsAndOffsetsThatDoNotFitAreRefused) {
  // 254 no-translation labels fill the one-byte count (254 + 1); 255 do not.
  for (const auto& [labels, ok] : std::vector<std::pair<int, bool>>{{254, true}, {255, false}}) {
    StringTable table;
    CateDef def = TwoLanguages();
    def.nt.clear();
    def.items[0].strings.clear();
    for (int i = 0; i < labels; ++i) {
      def.nt.push_back({L"TXT_NT_" + std::to_wstring(i), L"n", L"", L""});
      def.items[0].strings.push_back({L"TXT_NT_" + std::to_wstring(i), L"x"});
    }
    ASSERT_TRUE(table.Load(def));
    CXResBase::SetBuildErrorText(nullptr);
    const VKT_RESULT r = table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH");
    if (ok) {
      EXPECT_EQ(r, VKT_SUCCESS_REBUILT) << buildError();
      EXPECT_EQ(static_cast<unsigned char>(table.Read(table.Section(L"LANGUAGE.CUS"))[1]), 255u);
    } else {
      EXPECT_EQ(r, VKT_ERR_UNSUCCESSFUL);
      EXPECT_NE(buildError().find(L"255 no-translation labels do not fit"), std::wstring::npos) << buildError();
      EXPECT_FALSE(plat::exists(table.Section(L"LANGUAGE.CUS")));
    }
  }

  // Strings whose offsets pass unit 65,535, in the second and the third
  // item: the items' data are made side by side, yet the build stops at the
  // second with its text, after the first item's file, as in turn.
  StringTable table;
  CateDef def = TwoLanguages();
  const std::wstring big(33000, L'a');  // cut to 32,780 units: the third starts at 65,562
  def.items[1].strings = {{L"TXT_MAIN_TITLE", big}, {L"TXT_MAIN_OK", big}, {L"TXT_HELLO_X", big}};
  def.items[2].strings = def.items[1].strings;
  def.common[1].option.clear();
  ASSERT_TRUE(table.Load(def));
  CXResBase::SetBuildErrorText(nullptr);
  EXPECT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_EQ(buildError(), L"[String Table]: [ENGLISH] The strings outgrow the 16-bit offsets of the item data.");
  EXPECT_TRUE(plat::exists(table.Section(L"LANGUAGE_NT.cus")));
  EXPECT_FALSE(plat::exists(table.Section(L"ENGLISH.cus")));
  EXPECT_FALSE(plat::exists(table.Section(L"CHINESE.cus")));
}

// An escape text's data form is read straight from the packed bytes the
// item holds; it must be what the decoding of the text gives in every case:
// "\n", pairs and lone surrogates, a 0 unit, a group left over, the longest
// string cut before a pair, and the texts that are not held packed.
TEST(CusData, EscapeTextsTakeTheDataFormOfTheirDecodedText) {
  const std::vector<std::wstring> texts = {
      L"\\x90\\x00\\x02\\x00\\x5C\\x00\\x6E",
      L"\\x90\\x00\\x02\\xD8\\x3D\\xDE\\x00",
      L"\\x90\\x00\\x02\\xD8\\x3D\\x00\\x41",
      L"\\x90\\x00\\x01\\xDE\\x00",
      L"\\x90\\x00\\x01\\xD8\\x3D",
      L"\\x90\\x00\\x03\\x00\\x41\\x00\\x00\\x00\\x42",
      L"\\x90\\x00\\x01\\x00\\x41\\x00",
      L"\\x90\\x00\\x00",
      LangText_encode(std::wstring(32779, L'A') + L"\U0001F600B"),
      L"\\x90\\x00\\x01\\x00\\x4d",
      L"Plain \\n text",
      L"\\x90\\x00\\x01\\x00\\x41",
  };
  const std::vector<std::wstring> ids = {L"TXT_MAIN_TITLE", L"TXT_MAIN_OK", L"TXT_HELLO_X"};
  for (std::size_t first = 0; first < texts.size(); first += ids.size()) {
    SCOPED_TRACE(first);
    StringTable table;
    CateDef def = TwoLanguages();
    for (Label& label : def.common) label.option.clear();
    ASSERT_TRUE(table.Load(def));
    CXLangItem* english = table.Item(L"ENGLISH");
    ASSERT_NE(english, nullptr);
    Bytes expected;
    expected.u16(0x0409);
    std::u16string area;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      ASSERT_TRUE(english->SetLabelString(Side::Base, ids[i], texts[first + i]));
      expected.u16(static_cast<unsigned>(area.size()));
      std::u16string data;
      std::size_t units = 0;
      CXLangItem::_getDataString(texts[first + i], units, &data);
      area += data;
      area.push_back(u'\0');
    }
    for (char16_t unit : area) expected.u16(unit);
    CXResBase::SetBuildErrorText(nullptr);
    ASSERT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_SUCCESS_REBUILT) << buildError();
    EXPECT_EQ(table.Read(table.Section(L"ENGLISH.cus")), expected.b);
  }
}

TEST(CusData, DefaultLanguageAndLanguageCodeFailures) {
  StringTable table;
  ASSERT_TRUE(table.Load(TwoLanguages()));
  Posted posted;
  EXPECT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"GERMAN"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(posted.Has(L"Get default language code fail!"));
  EXPECT_FALSE(plat::exists(table.Section(L"LANGUAGE.CUS")));

  // A language named in the pack without an item fails the link.
  const std::vector<std::wstring> names = {L"LANGUAGE_NT", L"ENGLISH", L"GERMAN"};
  EXPECT_EQ(table.cate->BuildAll(table.Context(), &names, L"ENGLISH"), VKT_ERR_UNSUCCESSFUL);
  EXPECT_TRUE(posted.Has(L": GERMAN not found.\r\n"));
}

TEST(CusData, CleanRemovesWhatTheBuildWrote) {
  StringTable table;
  ASSERT_TRUE(table.Load(TwoLanguages()));
  ASSERT_EQ(table.cate->BuildAll(table.Context(), &kPackNames, L"ENGLISH"), VKT_SUCCESS_REBUILT);
  table.dir().write(L"out cus/sec/LANGUAGE_NC.CUS", "nc");
  EXPECT_EQ(table.cate->CleanCus(table.Context()), VKT_SUCCESS);
  for (const wchar_t* name : {L"LANGUAGE_NT.cus", L"ENGLISH.cus", L"CHINESE.cus", L"LANGUAGE.CUS",
                              L"global_textlabel.h", L"global_all_lang_data.c"})
    EXPECT_FALSE(plat::exists(table.Section(name))) << plat::toUtf8(name);
  EXPECT_FALSE(plat::exists(table.Data(L"global_textlabel.h")));
  EXPECT_FALSE(plat::exists(table.Data(L"global_all_lang_data.c")));
  EXPECT_TRUE(plat::exists(table.Section(L"LANGUAGE_NC.CUS")));
}

}  // namespace
