#include "libcommon/comm_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <string>
#include <vector>

#include "libcommon/commlog.h"
#include "platform/fs.h"
#include "platform/text.h"
#include "support/temp_dir.h"

namespace {

// Sets the modification time of a file to `seconds` since 1970.
void setMTime(const std::wstring& file, std::int64_t seconds) {
  struct utimbuf times {};
  times.actime = static_cast<time_t>(seconds);
  times.modtime = static_cast<time_t>(seconds);
  ASSERT_EQ(::utime(plat::narrowPath(file).c_str(), &times), 0);
}

// --- log capture ---------------------------------------------------------------

struct LogLine {
  unsigned level;
  std::wstring function;
  std::wstring message;
};
std::vector<LogLine> g_lines;

int acceptAll(unsigned) { return 1; }
void collect(unsigned level, const wchar_t* function, const wchar_t*, int, const wchar_t*, unsigned,
             const wchar_t* message) {
  g_lines.push_back({level, function ? function : L"", message ? message : L""});
}

class CommFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    g_lines.clear();
    commLog_setCallbacks(acceptAll, collect);
    commLog_setPrintEnabled(true);
  }
  void TearDown() override {
    commLog_setPrintEnabled(false);
    commLog_setCallbacks(nullptr, nullptr);
  }
  vkt_test::TempDir dir;
};

// --- times and up-to-date tests ----------------------------------------------------

TEST_F(CommFiles, FileTimeOfMissingFileIsTheLargestValue) {
  const std::wstring file = dir.write(L"a.txt", "x");
  setMTime(file, 1'000'000'000);
  EXPECT_EQ(commGetFileMTimeW(file), 1'000'000'000);
  EXPECT_EQ(commGetFileMTimeW(dir.file(L"missing.txt")), 0x7FFFFFFFFFFFFFFF);
  EXPECT_TRUE(commIsFileExistW(dir.path()));
  EXPECT_TRUE(commIsFileExistW(dir.file(L"A.TXT")));  // solutions from Windows mix cases
  EXPECT_FALSE(commIsFileExistW(dir.file(L"missing.txt")));
}

TEST_F(CommFiles, IsFileNewer) {
  const std::wstring src = dir.write(L"src.c", "source");
  const std::wstring dst = dir.write(L"dst.cus", "target");
  const std::wstring empty = dir.write(L"empty.cus", "");
  const std::wstring missing = dir.file(L"missing");
  setMTime(src, 2000);
  setMTime(empty, 5000);

  const struct {
    std::int64_t targetTime;
    const std::wstring* source;
    const std::wstring* target;
    bool expected;
    const char* what;
  } cases[] = {
      {1000, &src, &missing, true, "target missing"},
      {1000, &missing, &dst, false, "source missing"},
      {1000, &missing, &missing, true, "both missing"},
      {1000, &src, &empty, true, "empty target, whatever its age"},
      {2000, &src, &dst, false, "equal times"},
      {1999, &src, &dst, true, "source later"},
      {3000, &src, &dst, false, "target later"},
  };
  for (const auto& c : cases) {
    setMTime(dst, c.targetTime);
    EXPECT_EQ(commIsFileNewerW(*c.source, *c.target), c.expected) << c.what;
  }
}

TEST_F(CommFiles, IsFileDifferent) {
  const std::wstring a = dir.write(L"a.bin", std::string("abc\0d", 5));
  const std::wstring same = dir.write(L"same.bin", std::string("abc\0d", 5));
  const std::wstring oneByte = dir.write(L"one.bin", std::string("abc\0e", 5));
  const std::wstring longer = dir.write(L"longer.bin", "abcdef");
  const std::wstring missing = dir.file(L"missing.bin");

  EXPECT_FALSE(commIsFileDifferentW(a, same));
  EXPECT_TRUE(commIsFileDifferentW(a, oneByte));  // a byte behind a zero byte counts
  EXPECT_TRUE(commIsFileDifferentW(a, longer));
  EXPECT_TRUE(commIsFileDifferentW(missing, a));
  EXPECT_FALSE(commIsFileDifferentW(a, missing));
}

// --- templates -------------------------------------------------------------------

TEST_F(CommFiles, TemplateDirFollowsTheProgramFolder) {
  vkt_test::TempDir other;
  {
    vkt_test::ProgramDirScope scope(dir.path());
    EXPECT_EQ(commGetTemplateDirW(), dir.path() + L"/Template");
  }
  vkt_test::ProgramDirScope scope(other.path());
  EXPECT_EQ(commGetTemplateDirW(), other.path() + L"/Template");
}

TEST_F(CommFiles, ReadTemplateHeader) {
  const std::wstring file = dir.write(L"Template/t.h", "#ifndef ####NAME####\r\n");
  std::string text = "unchanged";
  EXPECT_FALSE(commReadTemplateHeaderW(dir.file(L"Template/none.h"), text));
  EXPECT_EQ(text, "unchanged");
  ASSERT_TRUE(commReadTemplateHeaderW(file, text));
  EXPECT_EQ(text, "#ifndef ####NAME####\r\n");
  ASSERT_TRUE(commReadTemplateHeaderW(dir.write(L"z.h", std::string("ab\0cd", 5)), text));
  EXPECT_EQ(text, "ab");
}

TEST(CommReplaceString, LastOccurrenceOrAllFromTheEnd) {
  const std::string tmpl = "<##N##>,<##N##>,<##N##>";
  const struct {
    std::string text;
    std::string placeholder;
    std::string replacement;
    bool all;
    std::string expected;
  } cases[] = {
      {tmpl, "##N##", "x", false, "<##N##>,<##N##>,<x>"},
      {tmpl, "##N##", "x", true, "<x>,<x>,<x>"},
      {tmpl, "##M##", "x", true, tmpl},
      {tmpl, "", "x", true, tmpl},
      {"", "##N##", "x", true, ""},
      {tmpl, "##N##", "", true, "<>,<>,<>"},
      // A replacement that forms the placeholder with the text before it is not replaced again.
      {"####N##", "##N##", "##N", true, "####N"},
      {"aaaa", "aa", "b", true, "bb"},
  };
  for (const auto& c : cases) {
    std::string narrow = c.text;
    commReplaceStringA(narrow, c.placeholder, c.replacement, c.all);
    EXPECT_EQ(narrow, c.expected) << c.text << " / " << c.placeholder;

    std::wstring wide = plat::fromUtf8(c.text);
    commReplaceStringW(wide, plat::fromUtf8(c.placeholder), plat::fromUtf8(c.replacement), c.all);
    EXPECT_EQ(wide, plat::fromUtf8(c.expected)) << c.text << " / " << c.placeholder;
  }
}

TEST(CommAppendTabs, AppendsTheCount) {
  std::string text = "x";
  EXPECT_TRUE(commAppendTabs(text, 3));
  EXPECT_TRUE(commAppendTabs(text, -1));
  EXPECT_EQ(text, "x\t\t\t");
}

// --- writing -------------------------------------------------------------------

TEST_F(CommFiles, WriteFileAnsiLeavesNoStaleTail) {
  const std::wstring file = dir.file(L"out.xml");
  for (bool overwrite : {true, false}) {
    ASSERT_TRUE(commWriteFileAnsiStrW(file, "a much longer first text\r\n", overwrite));
    ASSERT_TRUE(commWriteFileAnsiStrW(file, "short", overwrite));
    EXPECT_EQ(dir.read(L"out.xml"), "short") << overwrite;
  }
  EXPECT_FALSE(commWriteFileAnsiStrW(dir.file(L"no/such/folder.txt"), "x", true));
}

TEST_F(CommFiles, WriteFileWWritesBomAndUtf16LE) {
  ASSERT_TRUE(commWriteFileW(dir.file(L"empty.txt"), L"", true));
  EXPECT_EQ(dir.read(L"empty.txt"), std::string("\xFF\xFE", 2));

  ASSERT_TRUE(commWriteFileW(dir.file(L"t.txt"), L"A\u4E2D\U0001F600\r\n", false));
  EXPECT_EQ(dir.read(L"t.txt"), std::string("\xFF\xFE"
                                            "A\0\x2D\x4E\x3D\xD8\x00\xDE\r\0\n\0",
                                            14));
}

TEST_F(CommFiles, WriteCusToFile) {
  const std::string data("\x01\x00\x02", 3);
  const std::wstring file = dir.file(L"a.cus");
  EXPECT_EQ(commWriteCusToFile(file, data.data(), data.size()), VKT_SUCCESS);
  EXPECT_EQ(dir.read(L"a.cus"), data);
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(CommFiles, WriteCusToFileFailuresAreLogged) {
  const std::string data = "xyz";
  const std::wstring noData = dir.file(L"empty.cus");
  const std::wstring noFolder = dir.file(L"missing/b.cus");
  const struct {
    std::wstring file;
    const void* buffer;
    std::size_t size;
    std::wstring message;
  } cases[] = {
      {noData, data.data(), 0, noData + L" no data or size=0"},
      {noData, nullptr, 3, noData + L" no data or size=0"},
      {noFolder, data.data(), data.size(), L"Can't open " + noFolder + L" file"},
      {dir.path(), data.data(), data.size(), L"Can't open " + dir.path() + L" file"},
  };
  for (const auto& c : cases) {
    g_lines.clear();
    EXPECT_EQ(commWriteCusToFile(c.file, c.buffer, c.size), VKT_ERR_UNSUCCESSFUL) << c.message;
    ASSERT_EQ(g_lines.size(), 1u) << c.message;
    EXPECT_EQ(g_lines[0].level, VKT_LOG_DEBUG);
    EXPECT_EQ(g_lines[0].function, L"commWriteCusToFile");
    EXPECT_EQ(g_lines[0].message, c.message);
  }
  EXPECT_FALSE(plat::exists(noData));
  EXPECT_FALSE(plat::exists(noFolder));
}

TEST_F(CommFiles, WriteCusToFileThatCannotWriteKeepsTheOldFile) {
  const std::wstring file = dir.write(L"c.cus", "old");
  plat::setWriteFaultForTesting([](std::wstring_view path) { return path.ends_with(L"c.cus"); });
  const std::string data = "new";
  EXPECT_EQ(commWriteCusToFile(file, data.data(), data.size()), VKT_ERR_UNSUCCESSFUL);
  plat::setWriteFaultForTesting(nullptr);
  ASSERT_EQ(g_lines.size(), 1u);
  EXPECT_EQ(g_lines[0].message, L"Can't write " + file + L" file");
  EXPECT_EQ(dir.read(L"c.cus"), "old");
}

// --- dummy IDs and escape texts -------------------------------------------------------

TEST(CommDummyIDs, Modes) {
  std::vector<std::wstring> list{L"kept"};
  EXPECT_TRUE(commGetDummyIDList(L"P_", 0, list));
  ASSERT_EQ(list.size(), 27u);
  EXPECT_EQ(list[1], L"A000000DUMMY_ID");
  EXPECT_EQ(list[26], L"Z000000DUMMY_ID");

  list.clear();
  EXPECT_TRUE(commGetDummyIDList(L"P_", 1, list));
  ASSERT_EQ(list.size(), 26u);
  EXPECT_EQ(list.front(), L"P_A000000DUMMY_ID");
  EXPECT_EQ(list.back(), L"P_Z000000DUMMY_ID");

  list.clear();
  EXPECT_TRUE(commGetDummyIDList(L"_S", 2, list));
  ASSERT_EQ(list.size(), 26u);
  EXPECT_EQ(list[2], L"C000000DUMMY_ID_S");

  list.clear();
  EXPECT_TRUE(commGetDummyIDList(L"P_", 5, list));
  EXPECT_TRUE(list.empty());

  EXPECT_TRUE(commIsDummyID(L"IMG_Q000000DUMMY_ID"));
  EXPECT_FALSE(commIsDummyID(L"000000DUMMY"));
}

TEST(CommEscapeString, EncodesLengthAndUtf16UnitsHighByteFirst) {
  const struct {
    std::wstring text;
    std::wstring expected;
  } cases[] = {
      {L"", L"\\x90\\x00\\x00"},
      {L"abc", L"\\x90\\x00\\x03\\x00\\x61\\x00\\x62\\x00\\x63"},
      {L"\u4E2D", L"\\x90\\x00\\x01\\x4E\\x2D"},
      {L"\U0001F600", L"\\x90\\x00\\x02\\xD8\\x3D\\xDE\\x00"},
  };
  for (const auto& c : cases) {
    std::wstring out = L"old";
    EXPECT_EQ(commEncodeEscapeStringW(c.text, out), static_cast<int>(c.expected.size() + 1));
    EXPECT_EQ(out, c.expected);
  }
}

TEST(CommEscapeString, LongTextsAreNotLimitedToTheOldWorkArea) {
  std::wstring out;
  const std::wstring text(5000, L'x');
  EXPECT_EQ(commEncodeEscapeStringW(text, out), 12 + 5000 * 8 + 1);
  EXPECT_EQ(out.substr(0, 12), L"\\x90\\x13\\x88");

  // The two length bytes count 65,535 units at most; a pair is never split.
  std::wstring huge(65534, L'y');
  huge += L"\U0001F600";
  EXPECT_EQ(commEncodeEscapeStringW(huge, out), 12 + 65534 * 8 + 1);
  EXPECT_EQ(out.substr(0, 12), L"\\x90\\xFF\\xFE");
}

}  // namespace

TEST(EscapeTextCodec, DecodesWhatTheEncoderWrites) {
  const std::wstring texts[] = {L"", L"AB", L"\u4e2d\u6587 & \"<q>\"", L"\U0001F600x", std::wstring(5000, L'\u00e9')};
  for (const auto& text : texts) {
    std::wstring escaped, back;
    commEncodeEscapeStringW(text, escaped);
    EXPECT_TRUE(commIsEscapeStringW(escaped));
    commDecodeEscapeStringW(escaped, back);
    EXPECT_EQ(back, text);
  }
  std::wstring out = L"stale";
  commDecodeEscapeStringW(L"\\x90\\x00\\x02\\x00\\x41\\x00", out);  // cut short: stops
  EXPECT_EQ(out, L"A");
  EXPECT_FALSE(commIsEscapeStringW(L"\\X90\\x00\\x00"));
}
